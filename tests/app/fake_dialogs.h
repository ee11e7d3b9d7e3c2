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
    // Cancel, as Enter answers, once the script has run out.
    std::deque<SaveOrDiscard> saveOrDiscardAnswers;
    QString saveName;
    QString openName;
    int saveNameAsked = 0;
    int openNameAsked = 0;
    QStringList shown;  // "kind: text" for every box, in order

    bool confirm(const QString& text) override {
        shown << "confirm: " + text;
        if (confirmAnswers.empty())
            return false;
        const bool answer = confirmAnswers.front();
        confirmAnswers.pop_front();
        return answer;
    }
    SaveOrDiscard askSaveOrDiscard(const QString& text) override {
        shown << "saveOrDiscard: " + text;
        if (saveOrDiscardAnswers.empty())
            return SaveOrDiscard::Cancel;
        const SaveOrDiscard answer = saveOrDiscardAnswers.front();
        saveOrDiscardAnswers.pop_front();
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
    QString saveTableFileName() override {
        ++saveNameAsked;
        return saveName;
    }
    QString openTableFileName() override {
        ++openNameAsked;
        return openName;
    }
};

}  // namespace irx::app
