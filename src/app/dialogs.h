#pragma once

#include <QString>
#include <string_view>

#include "notice/notices.h"

class QWidget;

namespace irx::app {

// The answers to the question before readings never saved would be lost.
enum class SaveOrDiscard { Save, Discard, Cancel };

// Every box and dialog the window shows, behind one interface so that tests answer them. What
// is only told goes through tell(), the channel every layer below uses too.
class Dialogs : public notice::Notices {
  public:
    // The confirmation box before something is thrown away: title "Confirm", question icon, Yes
    // and No, Enter answers No; true for Yes.
    virtual bool confirm(const QString& text) = 0;
    // The question before the program ends with readings never saved: title "Confirm", question
    // icon, Save, Discard and Cancel; Enter and Escape answer Cancel.
    virtual SaveOrDiscard askSaveOrDiscard(const QString& text) = 0;
    // A question whose Yes keeps something: title "Information", information icon, Yes and No,
    // Enter answers Yes; true for Yes.
    virtual bool ask(const QString& text) = 0;
    // The program's About box: its title and rich text.
    virtual void about(const QString& title, const QString& text) = 0;

    // SaveDialog2: an empty name every time, asks before overwriting; empty when cancelled.
    // Both file dialogs start in the folder of the last file chosen in this run (home at first).
    virtual QString saveTableFileName() = 0;
    // OpenDialog1: offers the name chosen last time when it is in that folder; empty when
    // cancelled.
    virtual QString openTableFileName() = 0;
};

// Tells a Qt text.
inline void tell(notice::Notices& notices, notice::Kind kind, const QString& text) {
    notices.tell(kind, text.toStdString());
}

// The real boxes and file dialogs.
class QtDialogs final : public Dialogs {
  public:
    explicit QtDialogs(QWidget* owner) : owner_(owner) {}

    // Each kind in its own box: Message plain under the application's title, Information under
    // "Information", Warning with its icon, SystemError under "Error" and owned by no window,
    // Failure in the standard error box.
    void tell(notice::Kind kind, std::string_view text) override;
    bool confirm(const QString& text) override;
    SaveOrDiscard askSaveOrDiscard(const QString& text) override;
    bool ask(const QString& text) override;
    void about(const QString& title, const QString& text) override;
    QString saveTableFileName() override;
    QString openTableFileName() override;

  private:
    QWidget* owner_;
    QString lastOpened_;
};

}  // namespace irx::app
