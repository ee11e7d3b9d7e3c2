#include "app/status_line.h"

#include <QCoreApplication>
#include <QLabel>
#include <QRegularExpression>

#include "app/ui_language.h"

namespace irx::app {
namespace {

// The session's words, with %1, %2... for their numbers, for lupdate to carry into the catalogs.
[[maybe_unused]] constexpr const char* kSessionTexts[] = {
    QT_TRANSLATE_NOOP("irx::session", "No cable"),
    QT_TRANSLATE_NOOP("irx::session", "Not connected"),
    QT_TRANSLATE_NOOP("irx::session", "Connected, waiting for frames"),
    QT_TRANSLATE_NOOP("irx::session", "Live"),
    QT_TRANSLATE_NOOP("irx::session", "Live, %1 frames/s"),
    QT_TRANSLATE_NOOP("irx::session", "No frames since %1"),
    QT_TRANSLATE_NOOP("irx::session", "%1 of %2"),
    QT_TRANSLATE_NOOP("irx::session", "%1 of %2, limit reached"),
    QT_TRANSLATE_NOOP("irx::session", "%1 record, next No. %2, limit %3"),
    QT_TRANSLATE_NOOP("irx::session", "%1 records, next No. %2, limit %3"),
    QT_TRANSLATE_NOOP("irx::session", "%1 record, next No. %2, limit %3 reached"),
    QT_TRANSLATE_NOOP("irx::session", "%1 records, next No. %2, limit %3 reached"),
    QT_TRANSLATE_NOOP("irx::session", "Next sample in %1 s"),
    QT_TRANSLATE_NOOP("irx::session", "Sampling held: interval below %1"),
    QT_TRANSLATE_NOOP("irx::session", "Next sample due"),
    QT_TRANSLATE_NOOP("irx::session", "%1 unsaved"),
};

// The running test's line: only its leading "Test N" is words, the rest figures and names.
QString shownTestText(const std::string& english) {
    const QString text = QString::fromUtf8(english.data(), static_cast<qsizetype>(english.size()));
    static const QRegularExpression leading(QStringLiteral("^Test (\\d+)"));
    const QRegularExpressionMatch m = leading.match(text);
    if (!m.hasMatch())
        return text;
    return QCoreApplication::translate("irx::session", "Test %1").arg(m.captured(1)) +
           text.mid(m.capturedEnd());
}

}  // namespace

StatusLine::StatusLine(Poll poll, QWidget* parent) : QStatusBar(parent), poll_(std::move(poll)) {
    setObjectName(QStringLiteral("StatusLine"));
    // The window has a fixed size: a grip would promise a resize that never comes.
    setSizeGripEnabled(false);
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("StatusField%1").arg(i));
        label->hide();
        fields_[i] = label;
    }
    // The link's state takes the free room on the left; the counts stand at the right.
    addWidget(fields_[static_cast<std::size_t>(Field::Link)], 1);
    // The running test's figures beside it, while a test runs.
    QLabel* test = fields_[static_cast<std::size_t>(Field::Test)];
    test->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    test->setContentsMargins(3, 0, 3, 0);
    addWidget(test);
    // Each count in a sunken box of its own, so that "10 000" and "Next sample in 9 s" never run
    // together into one number.
    for (Field f : {Field::Records, Field::Interval, Field::Unsaved}) {
        QLabel* label = fields_[static_cast<std::size_t>(f)];
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setContentsMargins(3, 0, 3, 0);
        addPermanentWidget(label);
    }

    timer_.setInterval(kRefreshMs);
    connect(&timer_, &QTimer::timeout, this, &StatusLine::refresh);
    timer_.start();
}

void StatusLine::refresh() {
    const session::StatusTexts texts = poll_();
    showField(Field::Link, shownText("irx::session", texts.link));
    showField(Field::Test, shownTestText(texts.test));
    showField(Field::Records, shownText("irx::session", texts.records));
    showField(Field::Interval, shownText("irx::session", texts.interval));
    showField(Field::Unsaved, shownText("irx::session", texts.unsaved));
}

QString StatusLine::text(Field f) const {
    const QLabel* label = field(f);
    return label->isHidden() ? QString() : label->text();
}

void StatusLine::showField(Field f, const QString& shown) {
    QLabel* label = fields_[static_cast<std::size_t>(f)];
    // Only a change is set: a label relays out its line on every setText.
    if (label->text() != shown)
        label->setText(shown);
    label->setHidden(shown.isEmpty());
}

}  // namespace irx::app
