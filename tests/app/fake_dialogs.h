#pragma once

#include <QString>
#include <QStringList>
#include <deque>

#include "app/dialogs.h"
#include "notice_names.h"

namespace irx::app {

// Answers the window's boxes from a script and remembers what they said.
class FakeDialogs final : public Dialogs {
  public:
    std::deque<bool> confirmAnswers;
    std::deque<bool> askAnswers;
    QString saveName;
    QString openName;
    QStringList shown;  // "kind: text" for every box, in order

    bool confirm(const QString& text) override {
        shown << "confirm: " + text;
        if (confirmAnswers.empty())
            return false;
        const bool answer = confirmAnswers.front();
        confirmAnswers.pop_front();
        return answer;
    }
    bool ask(const QString& text) override {
        shown << "ask: " + text;
        if (askAnswers.empty())
            return false;
        const bool answer = askAnswers.front();
        askAnswers.pop_front();
        return answer;
    }
    void tell(notice::Kind kind, std::string_view text) override {
        shown << test::toldLine(kind, text);
    }
    void about(const QString& title, const QString& text) override {
        shown << "about: " + title + ": " + text;
    }
    QString saveTableFileName() override { return saveName; }
    QString openTableFileName() override { return openName; }
};

}  // namespace irx::app
