#include "common/platform/SerialPort.h"
#include "common/platform/SerialPortEnumerator.h"
#include "device/link/SerialInterface.h"

#include <QByteArray>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>

namespace {

// An in-memory port that answers the version request and counts every byte
// written; what the link costs shows without a line's pace.
class cCountingPort : public cSerialPort {
public:
    bool open(const sSerialSettings&) override { return mOpen = true; }
    void close() override { mOpen = false; }
    bool isOpen() const override { return mOpen; }
    qint64 write(const char* data, qint64 length) override
    {
        if (length >= 4 && data[3] == 0) {
            mInput = QByteArray::fromHex("a5a50000020000000100");
        }
        mWritten += length;
        return length;
    }
    bool waitForBytesWritten(int) override { return true; }
    bool flush() override { return true; }
    qint64 read(char* data, qint64 maxLength) override
    {
        const int count = int(std::min<qint64>(maxLength, mInput.size()));
        std::memcpy(data, mInput.constData(), size_t(count));
        mInput.remove(0, count);
        return count;
    }
    qint64 bytesAvailable() const override { return mInput.size(); }
    bool clear() override { return true; }
    eSerialError error() const override { return SERIAL_NO_ERROR; }
    QString errorString() const override { return {}; }
    void clearError() override {}

    qint64 mWritten = 0;

private:
    bool mOpen = false;
    QByteArray mInput;
};

class cOnePortEnumerator : public cSerialPortEnumerator {
public:
    QList<sSerialPortInfo> availablePorts() const override
    {
        sSerialPortInfo port;
        port.portName = QStringLiteral("bench0");
        port.systemLocation = QStringLiteral("/dev/bench0");
        port.description = QStringLiteral("Quenvar Audio - Narlo");
        port.hasVendorId = true;
        port.vendorId = 0x0483;
        port.hasProductId = true;
        port.productId = 0x5740;
        return {port};
    }
};

// The link writing with all three queues full: each Process writes one
// coefficient, one parameter and one pair frame, as every tick does while
// units send. Reported beside the line's own limit, 921600 baud 8N1 =
// 92,160 bytes/s: "unpaced" runs ticks back to back (each write still waits
// for the port and pauses 1 ms), "at 20 ms tick" is what the product's tick
// rate allows.
void BM_SerialLinkAllQueuesFull(benchmark::State& state)
{
    constexpr double kLinkLimitBytesPerSecond = 921600.0 / 10.0;
    constexpr double kTicksPerSecond = 50.0;
    cCountingPort* port = nullptr;
    const tSerialPortFactory factory = [&port] {
        auto made = std::make_unique<cCountingPort>();
        port = made.get();
        return made;
    };
    cSerialInterface serial(nullptr, factory, std::make_shared<cOnePortEnumerator>());
    serial.RequestConnection(true, "bench0");
    serial.Process();
    serial.Process();
    if (serial.GetState() != CONNECTED) {
        state.SkipWithError("the link did not connect");
        return;
    }
    const SLONG record[5] = {0x40000000, 1, 2, 3, 4};
    const qint64 before = port->mWritten;
    SLONG round = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        ++round;
        serial.QueueCoefficients((round % 8) << 8, record, sizeof record, 1, 2, 3, 4, 5, 6);
        serial.QueueParameter(round % 8, round, 0x8000, 0, 0);
        serial.QueuePair(round % 6, round);
        serial.Process();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double bytes = double(port->mWritten - before);
    const double bytesPerTick = bytes / double(state.iterations());
    state.SetBytesProcessed(int64_t(bytes));
    state.counters["bytes_per_tick"] = bytesPerTick;
    state.counters["unpaced_to_link"] = bytes / seconds / kLinkLimitBytesPerSecond;
    state.counters["tick_paced_bytes_per_s"] = bytesPerTick * kTicksPerSecond;
    state.counters["tick_paced_to_link"] = bytesPerTick * kTicksPerSecond / kLinkLimitBytesPerSecond;
    state.counters["link_limit_bytes_per_s"] = kLinkLimitBytesPerSecond;
}
BENCHMARK(BM_SerialLinkAllQueuesFull)->UseRealTime();

} // namespace
