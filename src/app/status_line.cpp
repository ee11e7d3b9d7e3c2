#include "app/status_line.h"

#include <QLabel>

namespace irx::app {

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
    showField(Field::Link, texts.link);
    showField(Field::Test, texts.test);
    showField(Field::Records, texts.records);
    showField(Field::Interval, texts.interval);
    showField(Field::Unsaved, texts.unsaved);
}

QString StatusLine::text(Field f) const {
    const QLabel* label = field(f);
    return label->isHidden() ? QString() : label->text();
}

void StatusLine::showField(Field f, const std::string& text) {
    QLabel* label = fields_[static_cast<std::size_t>(f)];
    const QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // Only a change is set: a label relays out its line on every setText.
    if (label->text() != shown)
        label->setText(shown);
    label->setHidden(shown.isEmpty());
}

}  // namespace irx::app
