/*
 * Joins a ReportReader to the thread that owns `signals_`. The reader's wake-ups become queued
 * signals, so deliver() and the error callback run from that thread's event loop and not on the
 * reading thread.
 */
#include "link/device_reader.h"

#include <utility>

namespace irx::link {

DeviceReader::DeviceReader(ReportSource& source,
                           std::function<void(int, const std::string&)> onReadError,
                           LinkClock& clock)
    : reader_(source, signals_, clock) {
    QObject::connect(
        &signals_, &ReaderSignals::reportFetched, &signals_, [this] { reader_.deliver(); },
        Qt::QueuedConnection);
    QObject::connect(
        &signals_, &ReaderSignals::readError, &signals_,
        [onReadError = std::move(onReadError)](int code, const QString& message) {
            if (onReadError)
                onReadError(code, message.toStdString());
        },
        Qt::QueuedConnection);
}

// Stopped here while both `reader_` and the `signals_` it refers to are still whole.
DeviceReader::~DeviceReader() {
    reader_.stop();
}

void DeviceReader::setDataHandler(DataHandler handler) {
    if (handler) {
        // Installed before the start, so the first report already finds its handler.
        reader_.setHandler(std::move(handler));
        reader_.start();
    } else {
        // The old handler still receives a report fetched before the stop.
        reader_.stop();
        reader_.setHandler({});
    }
}

std::function<void(int, const std::string&)> readErrorNotice(std::shared_ptr<NoticeTarget> target,
                                                             HidDeviceInfo device) {
    // Holds its own copy of the device and a share of the target; `events` is looked up at each
    // call, so clearing it silences notices from then on.
    return [target = std::move(target), device = std::move(device)](int code,
                                                                    const std::string& text) {
        if (target->events)
            target->events->HidCtlDeviceDataError(device, code, text);
    };
}

}  // namespace irx::link
