// The real boxes, answered with Enter as a hasty user would.

#include "app/dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <optional>

namespace irx::app {
namespace {

// What the box that came up looked like.
struct Seen {
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString text;
    QMessageBox::StandardButtons buttons;
};

// Presses Enter on the next modal box once it is up, and notes what it showed. A box that never
// comes up within five seconds is not waited for further.
class EnterOnNextBox {
  public:
    EnterOnNextBox() {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) {
                if (++polls_ == 1000)
                    timer_.stop();
                return;
            }
            timer_.stop();
            seen_ = Seen{box->windowTitle(), box->icon(), box->text(), box->standardButtons()};
            QTest::keyClick(box, Qt::Key_Return);
        });
        timer_.start();
    }

    const std::optional<Seen>& seen() const { return seen_; }

  private:
    QTimer timer_;
    int polls_ = 0;
    std::optional<Seen> seen_;
};

TEST(QtDialogs, EnterAnswersNoWhereRecordsWouldBeThrownAwayAndYesWhereTheyAreKept) {
    struct Case {
        const char* what;
        std::function<bool(QtDialogs&, const QString&)> show;
        const char* title;
        QMessageBox::Icon icon;
        bool enterAnswers;
    } const cases[] = {
        {"confirm", [](QtDialogs& d, const QString& t) { return d.confirm(t); }, "Confirm",
         QMessageBox::Question, false},
        {"ask", [](QtDialogs& d, const QString& t) { return d.ask(t); }, "Information",
         QMessageBox::Information, true},
    };
    QWidget owner;
    owner.show();
    QtDialogs dialogs(&owner);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString text = QStringLiteral("Question %1?").arg(c.what);
        EnterOnNextBox enter;
        const bool answer = c.show(dialogs, text);
        ASSERT_TRUE(enter.seen()) << "no box came up";
        EXPECT_EQ(answer, c.enterAnswers);
        EXPECT_EQ(enter.seen()->title, c.title);
        EXPECT_EQ(enter.seen()->icon, c.icon);
        EXPECT_EQ(enter.seen()->text, text);
        EXPECT_EQ(enter.seen()->buttons, QMessageBox::Yes | QMessageBox::No);
    }
}

// Before the program ends with readings never saved, Enter neither loses them nor leaves.
TEST(QtDialogs, EnterAnswersCancelToSaveOrDiscard) {
    QWidget owner;
    owner.show();
    QtDialogs dialogs(&owner);
    const QString text = QStringLiteral("3 recorded readings have not been saved.");
    EnterOnNextBox enter;
    const SaveOrDiscard answer = dialogs.askSaveOrDiscard(text);
    ASSERT_TRUE(enter.seen()) << "no box came up";
    EXPECT_EQ(answer, SaveOrDiscard::Cancel);
    EXPECT_EQ(enter.seen()->title, "Confirm");
    EXPECT_EQ(enter.seen()->icon, QMessageBox::Question);
    EXPECT_EQ(enter.seen()->text, text);
    EXPECT_EQ(enter.seen()->buttons,
              QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
}

}  // namespace
}  // namespace irx::app
