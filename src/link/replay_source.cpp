/*
 * Feeds recorded reports to a callback from a single-shot timer, and loads such reports from a
 * capture. The timer is armed again only after the callback returns, so slow handling delays the
 * next report instead of piling reports up.
 */
#include "link/replay_source.h"

#include <fstream>
#include <iostream>
#include <stdexcept>

#include "link/capture_file.h"
#include "link/capture_input.h"

namespace irx::link {

ReplaySource::ReplaySource(std::vector<InputReport> reports, Deliver deliver, QObject* parent)
    : QObject(parent), reports_(std::move(reports)), deliver_(std::move(deliver)) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &ReplaySource::deliverNext);
}

// Goes on from the report after the last one delivered; with none left it does nothing, and
// finished() is not emitted.
void ReplaySource::start() {
    if (next_ < reports_.size())
        timer_.start(0);
}

void ReplaySource::stop() {
    timer_.stop();
}

void ReplaySource::deliverNext() {
    if (next_ >= reports_.size())
        return;
    // Cleared before the callback, which may set it through holdAfterFrame() and so choose 500 ms
    // over 8.
    holdRequested_ = false;
    deliver_(reports_[next_++]);
    if (next_ >= reports_.size()) {
        emit finished();
        return;
    }
    timer_.start(holdRequested_ ? kFramePauseMs : kReportIntervalMs);
}

std::vector<InputReport> readCaptureFile(const std::string& path) {
    std::ifstream file;
    if (path != kStandardInputName) {
        file.open(path, std::ios::binary);
        if (!file)
            throw std::runtime_error("Cannot open capture file \"" + path + "\"");
    }
    CaptureReader reader(file.is_open() ? file : std::cin);
    std::vector<InputReport> reports;
    try {
        while (auto report = reader.next())
            reports.push_back(std::move(*report));
    } catch (const CaptureError& e) {
        // Puts the source's name before the reader's message; the reports read so far are dropped.
        throw std::runtime_error(captureSourceName(path) + ", " + e.what());
    }
    return reports;
}

}  // namespace irx::link
