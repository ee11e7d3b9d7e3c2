// Renders the LCD replica in a few typical states to PNG files, to look at its layout without a
// meter: replica_snapshot [--zoom N] [OUTDIR]. Runs without a display (offscreen).

#include <QApplication>
#include <QDir>
#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "decode/display_builder.h"
#include "decode/frame_encoder.h"
#include "decode/frame_interpreter.h"
#include "replica/lcd_replica.h"

namespace {

using irx::decode::MeterDisplay;
using irx::replica::Element;
using irx::replica::ReplicaState;

// The replica after the meter sent the display, as the window would show it.
ReplicaState afterFrame(const MeterDisplay& display) {
    // The display goes through a full round trip, encoded to frame text and interpreted again, so
    // the picture shows what the interpreter makes of a frame. The reading is there for the
    // interpreter's constructor and is dropped on return.
    ReplicaState state;
    irx::decode::Reading reading;
    irx::decode::FrameInterpreter interpreter(state, reading, ".");
    interpreter.ShowDataZM70(irx::decode::FrameEncoder::encodeText(display));
    return state;
}

MeterDisplay resistanceReading() {
    MeterDisplay display;
    irx::decode::setMainReading(display, "1.234");
    display.light(Element::Labgo1);
    irx::decode::setTestVoltage(display, 1000);
    display.light(Element::danger);
    irx::decode::setTimer(display, 1, 30);
    display.light(Element::power);
    irx::decode::setBarLength(display, 16);
    for (Element e : {Element::IGPower, Element::powerV1, Element::powerv2, Element::powerv3,
                      Element::labTIME1}) {
        display.light(e);
    }
    return display;
}

MeterDisplay dcVoltage() {
    MeterDisplay display;
    irx::decode::setMainReading(display, "-230");
    display.light(Element::labdc);
    display.light(Element::Labv);
    irx::decode::setStoreCount(display, 12);
    display.light(Element::IGPower);
    display.light(Element::powerV1);
    return display;
}

// Draws at the replica's own size and enlarges afterwards, so zoom leaves the layout unchanged.
// The file format follows from the suffix of path; false means the image was not written.
bool save(irx::replica::LcdReplica& replica, const QString& path, int zoom) {
    QImage image(replica.size(), QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, so whatever the replica leaves unpainted would
    // otherwise be noise.
    image.fill(Qt::white);
    replica.render(&image);
    if (zoom > 1) {
        // Fast transformation repeats pixels without smoothing: at zoom 3 each one becomes a
        // hard-edged 3x3 block.
        image = image.scaled(image.size() * zoom, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    return image.save(path);
}

}  // namespace

int main(int argc, char** argv) {
    // Has to come before QApplication, whose constructor picks the platform plugin. A value
    // already set in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    int zoom = 1;
    QString outDir = QStringLiteral(".");
    const QStringList args = QApplication::arguments().mid(1);
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--zoom") && i + 1 < args.size()) {
            // The increment consumes the value, so it isn't taken for OUTDIR. toInt() gives 0 for
            // text that is no number, which the lower bound turns into 1, as it does -2.
            zoom = std::max(1, args[++i].toInt());
        } else {
            outDir = args[i];
        }
    }
    QDir().mkpath(outDir);

    const std::vector<std::pair<QString, ReplicaState>> states = {
        {QStringLiteral("startup"), ReplicaState{}},
        {QStringLiteral("reading"), afterFrame(resistanceReading())},
        {QStringLiteral("dc-voltage"), afterFrame(dcVoltage())},
    };
    irx::replica::LcdReplica replica;
    for (const auto& [name, state] : states) {
        replica.setState(state);
        const QString path = QDir(outDir).filePath(name + QStringLiteral(".png"));
        // The first failure ends the run, but images saved before it stay on disk.
        if (!save(replica, path, zoom)) {
            qWarning("cannot write %s", qPrintable(path));
            return EXIT_FAILURE;
        }
        std::printf("%s\n", qPrintable(path));
    }
    return EXIT_SUCCESS;
}
