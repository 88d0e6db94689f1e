#include "graphics/GraphicsFactoryInterfaceIntegrationTest.h"

#include "graphics/RecordingPainters.h"
#include "graphics/factory/GraphicsFactoryInterface.h"
#include "graphics/factory/ImageRequest.h"
#include "graphics/painters/BasicGraphicsFactory.h"
#include "support/CountLatch.h"

#include <QStringList>
#include <QTest>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace {

using tRecordingFactory = cGraphicsFactoryInterface<cRecordingPainters>;

constexpr int kThreads = 8;
constexpr int kRequestsPerThread = 400;
constexpr int kKeys = 64;
// A failure bound for the start, never a pace.
constexpr int kWaitMs = 30000;

// Runs `request(thread, index)` kRequestsPerThread times on each of kThreads
// threads that start together; returns the number of failed requests.
// Standard threads, not QThreads: ThreadSanitizer leaves unchecked the
// threads that Qt's own (uninstrumented) library starts, and would miss a
// race here.
int RunTogether(const std::function<bool(int, int)>& request)
{
    cCountLatch ready(kThreads);
    std::atomic<int> failures {0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            ready.CountDown();
            if (!ready.Wait(kWaitMs)) {
                ++failures;
                return;
            }
            for (int i = 0; i < kRequestsPerThread; ++i) {
                failures += request(t, i) ? 0 : 1;
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    return failures;
}

QSize KeySize(int key)
{
    return QSize(4 + key % 8, 4 + key / 8);
}

} // namespace

void cGraphicsFactoryInterfaceIntegrationTest::init()
{
    tRecordingFactory::DeleteInstance();
    cRecordingPainters::Reset();
}

void cGraphicsFactoryInterfaceIntegrationTest::cleanup()
{
    tRecordingFactory::DeleteInstance();
}

void cGraphicsFactoryInterfaceIntegrationTest::concurrentGetters_createOneInstanceAndPaintEachKeyAtMostOncePerThread()
{
    std::atomic<tRecordingFactory*> seen[kThreads] = {};
    const int failures = RunTogether([&seen](int thread, int index) {
        tRecordingFactory* factory = tRecordingFactory::Instance();
        seen[thread].store(factory);
        const int key = index % kKeys;
        const QImage image = factory->GetPanel(KeySize(key), QStringLiteral("PANEL %1").arg(key));
        return factory != nullptr && image.size() == KeySize(key);
    });
    QCOMPARE(failures, 0);
    for (const auto& factory : seen) {
        QCOMPARE(factory.load(), tRecordingFactory::Instance());
    }
    // A thread paints a key only while it misses: at most once, since its own
    // store (or another's) is there for its next request.
    const int calls = cRecordingPainters::Calls().size();
    QVERIFY2(calls >= kKeys && calls <= kKeys * kThreads, qPrintable(QString::number(calls)));
}

void cGraphicsFactoryInterfaceIntegrationTest::concurrentRequests_throughTheDispatchTable_areAllServed()
{
    const QStringList identifiers = {QStringLiteral("ICON"), QStringLiteral("BUTTON_ICON"), QStringLiteral("SLIDER"),
                                     QStringLiteral("METER_BORDERED_BACKGROUND"), QStringLiteral("PANEL MAIN"),
                                     QStringLiteral("CELL_STEREO"), QStringLiteral("METER_STYLE_DEFAULT TINY_METER"),
                                     QStringLiteral("GEQ_RTA PEAK")};
    const int failures = RunTogether([&identifiers](int thread, int index) {
        const QString& identifier = identifiers.at((thread + index) % identifiers.size());
        QSize size;
        const QImage image = cImageRequest<cRecordingPainters>::Request(identifier, &size, QSize(12, 8));
        return !image.isNull() && image.size() == size;
    });
    QCOMPARE(failures, 0);
}

void cGraphicsFactoryInterfaceIntegrationTest::concurrentRequests_toTheProgramsPainters_areAllServed()
{
    // The program's own instance, published to threads that race for it.
    const int failures = RunTogether([](int, int index) {
        QSize size;
        const QSize requested(8 + index % 5, 8);
        const QImage image = cImageRequest<cBasicGraphicsFactory>::Request(QStringLiteral("ICON"), &size, requested);
        return image.size() == requested && size == requested;
    });
    QCOMPARE(failures, 0);
}
