#pragma once

#include <QString>

class QWidget;

namespace irx::app {

// Every box and dialog the window shows, behind one interface so that tests answer them.
class Dialogs {
  public:
    virtual ~Dialogs() = default;

    // The confirmation box before something is thrown away: title "Confirm", question icon, Yes
    // and No, Enter answers No; true for Yes.
    virtual bool confirm(const QString& text) = 0;
    // A question whose Yes keeps something: title "Information", information icon, Yes and No,
    // Enter answers Yes; true for Yes.
    virtual bool ask(const QString& text) = 0;
    // A plain message box: no icon, OK, the application's title.
    virtual void message(const QString& text) = 0;
    // An information box: title "Information", information icon, OK.
    virtual void information(const QString& text) = 0;
    // The system error box: title "Error", error icon, OK, owned by no window.
    virtual void systemError(const QString& text) = 0;
    // The standard error box for an error that escaped a handler.
    virtual void standardError(const QString& text) = 0;
    // A warning that names what went wrong (e.g. a help file that could not be opened).
    virtual void warning(const QString& text) = 0;
    // The program's About box: its title and rich text.
    virtual void about(const QString& title, const QString& text) = 0;

    // SaveDialog2: an empty name every time, asks before overwriting; empty when cancelled.
    // Both file dialogs start in the folder of the last file chosen in this run (home at first).
    virtual QString saveTableFileName() = 0;
    // OpenDialog1: offers the name chosen last time when it is in that folder; empty when
    // cancelled.
    virtual QString openTableFileName() = 0;
};

// The real boxes and file dialogs.
class QtDialogs final : public Dialogs {
  public:
    explicit QtDialogs(QWidget* owner) : owner_(owner) {}

    bool confirm(const QString& text) override;
    bool ask(const QString& text) override;
    void message(const QString& text) override;
    void information(const QString& text) override;
    void systemError(const QString& text) override;
    void standardError(const QString& text) override;
    void warning(const QString& text) override;
    void about(const QString& title, const QString& text) override;
    QString saveTableFileName() override;
    QString openTableFileName() override;

  private:
    QWidget* owner_;
    QString lastOpened_;
};

}  // namespace irx::app
