// narlo-device-sim: a simulated Narlo device on a pseudo-terminal. The first
// line on standard output is the terminal's path (open it as the serial
// port, or export it as NARLO_SIM_PORT); every frame received then follows
// as one "rx ..." line.

#include "device-sim/DeviceSim.h"
#include "device-sim/DeviceSimServer.h"
#include "common/platform/InputEndWatcher.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <map>
#include <memory>
#include <optional>

namespace {

// The defaults match cDeviceSim's own, so an unset option leaves the device as constructed.
struct sOptions {
    quint8 major = 1;
    quint8 minor = 0;
    cDeviceSim::eMisbehaviour misbehaviour = cDeviceSim::BEHAVE;
    quint32 oversizedLength = cDeviceSim::kDefaultOversizedLength;
    int filterRecordsPerFrame = 6;
    bool exitOnInputEnd = false;
};

std::optional<quint8> ParseByte(const QString& text)
{
    bool ok = false;
    // Parses decimal only; text that is not a number, or a value above 255 such as "256", gives
    // nothing.
    const uint value = text.toUInt(&ok);
    return ok && value <= 0xFF ? std::optional<quint8>(quint8(value)) : std::nullopt;
}

bool ParseVersion(const QString& text, sOptions& options)
{
    // Needs exactly one dot: "2.5" sets 2 and 5, while "2" or "1.2.3" fails. A failure leaves
    // options unchanged.
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 2) {
        return false;
    }
    const std::optional<quint8> major = ParseByte(parts[0]);
    const std::optional<quint8> minor = ParseByte(parts[1]);
    if (!major || !minor) {
        return false;
    }
    options.major = *major;
    options.minor = *minor;
    return true;
}

bool ParseMisbehaviour(const QString& text, sOptions& options)
{
    // Mode names map onto eMisbehaviour, and lookup is exact, so case must match.
    static const std::map<QString, cDeviceSim::eMisbehaviour> kModes = {
        {QStringLiteral("none"), cDeviceSim::BEHAVE},
        {QStringLiteral("silent"), cDeviceSim::SILENT},
        {QStringLiteral("garbage"), cDeviceSim::GARBAGE},
        {QStringLiteral("unsolicited"), cDeviceSim::UNSOLICITED},
        {QStringLiteral("split"), cDeviceSim::SPLIT_REPLIES},
        {QStringLiteral("oversized"), cDeviceSim::OVERSIZED_LENGTH}};
    const auto found = kModes.find(text);
    if (found == kModes.end()) {
        return false;
    }
    options.misbehaviour = found->second;
    return true;
}

std::optional<sOptions> ParseOptions(const QCoreApplication& app)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Simulated Narlo device on a pseudo-terminal."));
    parser.addHelpOption();
    const QCommandLineOption version(QStringLiteral("device-version"),
        QStringLiteral("Version the device reports, MAJOR.MINOR (default 1.0)."), QStringLiteral("major.minor"));
    const QCommandLineOption misbehave(QStringLiteral("misbehave"),
        QStringLiteral("none, silent, garbage, unsolicited, split or oversized (default none)."), QStringLiteral("mode"));
    const QCommandLineOption oversized(QStringLiteral("oversized-length"),
        QStringLiteral("Length field of replies in oversized mode (default 65536)."), QStringLiteral("bytes"));
    const QCommandLineOption perFrame(QStringLiteral("filter-records-per-frame"),
        QStringLiteral("Filter records in each filter-sync reply frame, 1 to 36 (default 6)."), QStringLiteral("count"));
    const QCommandLineOption inputEnd(QStringLiteral("exit-on-input-end"),
        QStringLiteral("Exit when standard input closes, so the simulator never outlives the test that started it."));
    parser.addOptions({version, misbehave, oversized, perFrame, inputEnd});
    // process() handles --help and unknown options itself and ends the program before any value is
    // checked.
    parser.process(app);

    sOptions options;
    options.exitOnInputEnd = parser.isSet(inputEnd);
    // Once ok is false it stays false, and ParseVersion and ParseMisbehaviour are skipped after an
    // earlier failure. Any one bad value rejects the whole command line.
    bool ok = true;
    if (parser.isSet(version)) {
        ok = ok && ParseVersion(parser.value(version), options);
    }
    if (parser.isSet(misbehave)) {
        ok = ok && ParseMisbehaviour(parser.value(misbehave), options);
    }
    if (parser.isSet(oversized)) {
        bool parsed = false;
        // Base 0 accepts decimal, 0x-prefixed hex and 0-prefixed octal, so "65536" and "0x10000"
        // give the same length.
        options.oversizedLength = parser.value(oversized).toUInt(&parsed, 0);
        ok = ok && parsed;
    }
    if (parser.isSet(perFrame)) {
        bool parsed = false;
        options.filterRecordsPerFrame = parser.value(perFrame).toInt(&parsed);
        // The range is checked here too, so an out-of-range count is reported as an error instead
        // of being clamped by the device.
        ok = ok && parsed && options.filterRecordsPerFrame >= 1 && options.filterRecordsPerFrame <= cDeviceSim::kFilterRecords;
    }
    if (!ok) {
        std::fputs("narlo-device-sim: invalid option value (see --help)\n", stderr);
        return std::nullopt;
    }
    return options;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const std::optional<sOptions> options = ParseOptions(app);
    if (!options) {
        // Exit code 2 means a bad option value, while 1 means the terminal could not be opened.
        return 2;
    }
    cDeviceSim device;
    device.setVersion(options->major, options->minor);
    device.setMisbehaviour(options->misbehaviour);
    device.setOversizedLength(options->oversizedLength);
    device.setFilterRecordsPerFrame(options->filterRecordsPerFrame);

    // device is declared first, so it outlives the server that holds a reference to it.
    cDeviceSimServer server(device);
    if (!server.start()) {
        std::fprintf(stderr, "narlo-device-sim: cannot open a pseudo-terminal: %s\n", qPrintable(server.errorString()));
        return 1;
    }
    // The path is printed and flushed before the event loop starts, so it is the first stdout
    // line, ahead of any rx line.
    std::printf("%s\n", qPrintable(server.slavePath()));
    std::fflush(stdout);
    // Held here so the watcher lives through exec(); without the option none is created and
    // standard input is not watched.
    std::unique_ptr<cInputEndWatcher> inputEndWatcher;
    if (options->exitOnInputEnd) {
        inputEndWatcher = std::make_unique<cInputEndWatcher>();
        QObject::connect(inputEndWatcher.get(), &cInputEndWatcher::ended, &app, &QCoreApplication::quit);
    }
    return app.exec();
}
