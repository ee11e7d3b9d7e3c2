/*
 * Builds a submenu of mutually exclusive record limits and turns a chosen item into a signal
 * carrying its limit. The enum value serves as the index throughout, for the captions, object
 * names and stored actions alike.
 */
#include "app/record_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>

#include "app/ui_language.h"

namespace irx::app {

using recording::RecordLimitItem;

namespace {
// The one limit that is a word; the others are numbers.
[[maybe_unused]] constexpr const char* kLimitWord =
    QT_TRANSLATE_NOOP("irx::recording", "Limitless");
}  // namespace

RecordMenu::RecordMenu(QWidget* parent) : QMenu(tr("&Record"), parent) {
    setObjectName(QStringLiteral("Record"));
    QMenu* recordSet = addMenu(tr(" RecordSet"));
    auto* group = new QActionGroup(this);
    group->setExclusive(true);
    // Must follow the order of RecordLimitItem and have an entry for each item: index 2 names its
    // action "set10k" and emits the limit whose value is 2.
    constexpr const char* kNames[] = {"set1k", "set5k", "set10k", "set50k", "set100k", "setlimit"};
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const auto limit = static_cast<RecordLimitItem>(i);
        QAction* action = recordSet->addAction(
            shownText("irx::recording", std::string(recording::captionOf(limit))));
        action->setObjectName(QString::fromLatin1(kNames[i]));
        action->setCheckable(true);
        group->addAction(action);
        // triggered, unlike toggled, stays silent when check() sets an item from code.
        connect(action, &QAction::triggered, this, [this, limit] { emit limitChosen(limit); });
        items_[i] = action;
    }
}

// Not const: checking an item changes the menu.
void RecordMenu::check(RecordLimitItem limit) {  // NOLINT(readability-make-member-function-const)
    // The exclusive group unchecks the previous item.
    item(limit)->setChecked(true);
}

}  // namespace irx::app
