// playerdemo FILE [--seconds N] [--capture OUT.bmp]
// playerdemo --generate OUT [--h265] [--size WxH] [--frames N]
//
// Plays a raw H.264/H.265 file or a file of private frames in a window
// through the player core; with --seconds it quits by itself, with
// --capture it writes the last picture. --generate writes a marked test
// stream to look at.

#include "PlayerCore.h"
#include "PrivateFrameReader.h"
#include "StreamGenerator.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

// Returns the process exit code. A size that does not split into exactly two parts at the 'x'
// leaves the defaults of SStreamSettings in place, while a part that is no number becomes 0.
int Generate(const QCommandLineParser& args) {
    SStreamSettings s;
    s.codec = args.isSet("h265") ? EVideoCodec::H265 : EVideoCodec::H264;
    const QStringList size = args.value("size").split('x');
    if (size.size() == 2) {
        s.width = size[0].toInt();
        s.height = size[1].toInt();
    }
    s.frameCount = args.value("frames").toInt();
    s.marker = {1, 2, 0, 0};
    std::vector<SAccessUnit> units;
    std::string error;
    if (!CStreamGenerator::Encode(s, units, &error)) {
        std::fprintf(stderr, "playerdemo: %s\n", error.c_str());
        return 1;
    }
    const std::vector<uint8_t> bytes = CStreamGenerator::Concatenate(units);
    QFile out(args.value("generate"));
    if (!out.open(QIODevice::WriteOnly) ||
        out.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())) != qint64(bytes.size())) {
        std::fprintf(stderr, "playerdemo: cannot write %s\n", qPrintable(out.fileName()));
        return 1;
    }
    return 0;
}

// The whole file is read first, because its leading bytes decide the route: a raw stream is opened
// by the port from its path, a private one is taken apart here and handed over as payloads with
// their times. False means that the file could not be read or the port refused it.
bool OpenInPort(CPlayerPort& port, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray data = file.readAll();
    const std::vector<uint8_t> bytes(data.begin(), data.end());
    if (!CPrivateFrameReader::LooksPrivate(bytes)) return port.OpenFile(path.toStdString());
    const SPrivateVideo video = CPrivateFrameReader::Read(bytes);
    return port.OpenUnits(path.toStdString(), video.payloads, video.timesMs, video.frameRate);
}

// The last string of an option is what value() returns when it is absent, so Generate works with
// 704x576 and 250 pictures unless told otherwise, and "0" seconds sets no timer.
void AddOptions(QCommandLineParser& args) {
    args.addHelpOption();
    args.addPositionalArgument("file", "raw H.264/H.265 or private-format file");
    args.addOption({"seconds", "quit after N seconds", "N", "0"});
    args.addOption({"capture", "write the last picture to a .bmp", "OUT"});
    args.addOption({"generate", "write a marked test stream and quit", "OUT"});
    args.addOption({"h265", "generate H.265"});
    args.addOption({"size", "generated picture size", "WxH", "704x576"});
    args.addOption({"frames", "generated pictures", "N", "250"});
}

// Looks at the raw arguments because the kind of application object must be chosen before the
// parser can process them. The prefix match also accepts the form --generate=OUT.
bool WantsGenerate(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (QByteArray(argv[i]).startsWith("--generate")) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    QCommandLineParser args;
    AddOptions(args);
    // Generating needs no display.
    if (WantsGenerate(argc, argv)) {
        QCoreApplication app(argc, argv);
        args.process(app);
        return Generate(args);
    }
    QApplication app(argc, argv);
    args.process(app);
    // showHelp ends the process with code 2, so exactly one file name is left for the code below.
    if (args.positionalArguments().size() != 1) args.showHelp(2);

    CPlayerPort* port = CPlayerCore::Instance().Port(0);
    const QString path = args.positionalArguments().first();
    if (!OpenInPort(*port, path)) {
        std::fprintf(stderr, "playerdemo: cannot open %s\n", qPrintable(path));
        return 1;
    }
    QWidget window;
    window.setWindowTitle(QStringLiteral("playerdemo - %1").arg(path));
    window.resize(704, 576);
    window.show();
    // Set before Play so that the end of a very short file is not missed. The quit is queued to
    // the application object, so it runs in the main event loop whichever thread makes the
    // callback, and waits there if exec has not started yet.
    port->SetFileEndCallback([] { QMetaObject::invokeMethod(qApp, [] { qApp->quit(); }, Qt::QueuedConnection); });
    port->Play(window.winId());
    if (const int seconds = args.value("seconds").toInt(); seconds > 0)
        QTimer::singleShot(seconds * 1000, &app, &QCoreApplication::quit);
    const int rc = app.exec();
    // Playback ends before the picture is captured and the counters are read; the file is closed
    // only after both.
    port->Stop();
    if (args.isSet("capture") && !port->CapturePicture(args.value("capture").toStdString())) {
        std::fprintf(stderr, "playerdemo: no picture to capture\n");
        return 1;
    }
    const SPortCounters c = port->Counters();
    std::printf("pictures decoded %llu, shown %llu\n", static_cast<unsigned long long>(c.picturesDecoded),
                static_cast<unsigned long long>(c.picturesShown));
    port->CloseFile();
    return rc;
}
