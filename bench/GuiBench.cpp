/*
 * Compares delivering continuous-controller values from the kernel network into a QML-bound driver
 * with a plain Qt queued-signal update of a QObject property. Both benchmarks push batches of 1000
 * updates from a thread other than the benchmark's, then block on cBatchDone until that thread
 * reports the batch finished. They drain the GUI thread's event queue with timing paused. The
 * network benchmark ends each batch with a message to cBatchEnd posted after the updates, while
 * the baseline's worker signals right after emitting. Real time is used because the timed work
 * runs on another thread.
 */
#include "gui/drivers/QtSignalSlotContinuousControllerDriver.h"
#include "kernel/ContinuousController.h"
#include "kernel/Message.h"
#include "kernel/NetObject.h"
#include "kernel/Syscall.h"
#include "kernel/SyscallThread.h"

#include <QCoreApplication>
#include <QObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QThread>
#include <QtQml>

#include <benchmark/benchmark.h>

#include <condition_variable>
#include <memory>
#include <mutex>

namespace {

constexpr int kBatch = 1000;
constexpr ZV_NET_DATA_SCALE kDoneMethod = NON_PARAMETER_BASE + 1;

// Lets the benchmark thread wait until the other thread has finished a batch.
class cBatchDone {
public:
    void Signal()
    {
        const std::lock_guard<std::mutex> lock(mMutex);
        // The flag is set while the mutex is held, so a waiter that is checking it cannot miss the
        // notification.
        mDone = true;
        mCondition.notify_all();
    }
    void Wait()
    {
        std::unique_lock<std::mutex> lock(mMutex);
        // The predicate covers spurious wakeups and the case where Signal ran before Wait began.
        mCondition.wait(lock, [this] { return mDone; });
        // Clearing the flag makes the next batch wait again. Two Signals with no Wait between them
        // collapse into one.
        mDone = false;
    }

private:
    std::mutex mMutex;
    std::condition_variable mCondition;
    bool mDone = false;
};

// Receives the message that closes a batch, behind every update of it.
class cBatchEnd : public cNetObject {
public:
    explicit cBatchEnd(cBatchDone& done)
        : cNetObject("Bench Batch End", 0, false, false)
        , mDone(done)
    {
    }
    ~cBatchEnd() override { RemoveFromNetwork(); }
    // Runs on the delivery thread whatever the message's method. Waking the benchmark thread here
    // ends the timed part of a batch.
    void EntrypointMessage(cZVNetMessage&) override { mDone.Signal(); }

private:
    cBatchDone& mDone;
};

cZVNetMessage LocalMessage(ZV_NET_DATA_SCALE destination, ZV_NET_DATA_SCALE method)
{
    return MakeZVNetMessage(LOCAL_CONNECTION_ID, destination, INVALID_HANDLE, method);
}

void RegisterControllerType()
{
    // The static initialiser runs once, so repeated benchmark runs never register the QML type
    // twice.
    static const bool registered = [] {
        qRegisterMetaType<UWORD>("UWORD");
        qmlRegisterType<cQtSignalSlotContinuousControllerDriver>("ZVDrivers", 1, 0,
                                                                 "QtSignalSlotContinuousControllerDriver");
        return true;
    }();
    (void)registered;
}

// A controller that QML shows: a value from the network, then a tick, per
// update, as a remote fader moving at the tick rate would arrive; timed on
// the delivery thread, the QML side served between batches.
void BM_QmlControllerUpdate(benchmark::State& state)
{
    RegisterControllerType();
    // From here on, every exit path, including the skip below, calls ShutdownZVNet.
    InitialiseZVNet(0, false);
    cBatchDone done;
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // `shown` binds to networkValue, so processing GUI events re-evaluates the binding with the
    // latest delivered value.
    component.setData("import QtQml 2.15\nimport ZVDrivers 1.0\n"
                      "QtObject {\n"
                      "    property QtObject controller: QtSignalSlotContinuousControllerDriver {\n"
                      "        netObjectName: \"Bench Controller\" }\n"
                      "    property int shown: controller.networkValue\n"
                      "}\n",
                      QUrl(QStringLiteral("qrc:/BenchController.qml")));
    std::unique_ptr<QObject> root(component.create());
    // The net object is created, and later destroyed, with the registry locked.
    LockRegistry();
    auto end = std::make_unique<cBatchEnd>(done);
    UnlockRegistry();
    // root is null if the QML failed to build, and driver is null if the property does not hold a
    // driver.
    auto* driver = root ? root->property("controller").value<cQtSignalSlotContinuousControllerDriver*>() : nullptr;
    if (!driver || !driver->GetAudioObject()) {
        state.SkipWithError("the QML controller did not load");
        ShutdownZVNet();
        return;
    }
    cSyscallThread thread;
    thread.Start();
    // One reusable message whose single UWORD is rewritten with the loop counter before each post.
    cZVNetMessage value = LocalMessage(driver->GetAudioObject()->GetHandle(), M_CONTINUOUS_CONTROLLER_VALUE);
    value.AppendUWORD(0);
    cZVNetMessage tick = LocalMessage(REGISTRY_HANDLE, M_REG_TICK);
    cZVNetMessage closing = LocalMessage(end->GetHandle(), kDoneMethod);
    // Posts 1000 values, each followed by a tick, then the closing message, and blocks until
    // cBatchEnd signals.
    const auto runBatch = [&] {
        for (int i = 0; i < kBatch; ++i) {
            value.SetUWORD(UWORD(i), 0);
            PostZVNetMessage(value);
            PostZVNetMessage(tick);
        }
        PostZVNetMessage(closing);
        done.Wait();
    };
    for (auto _ : state) {
        runBatch();
        state.PauseTiming();
        // Serves the queued GUI-side work outside the timed region. Without this, events would
        // pile up across iterations.
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    // The delivery thread stops before root and end are destroyed, so no message reaches a freed
    // object.
    thread.Stop();
    benchmark::DoNotOptimize(root->property("shown").toInt());
    root.reset();
    LockRegistry();
    end.reset();
    UnlockRegistry();
    ShutdownZVNet();
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_QmlControllerUpdate)->UseRealTime();

} // namespace

// Baseline: a worker thread updates a GUI-thread QObject property through a
// plain queued signal, once per update.
class cValueHolder : public QObject {
    Q_OBJECT
    Q_PROPERTY(int value READ value WRITE setValue NOTIFY valueChanged)

public:
    int value() const { return mValue; }

public slots:
    void setValue(int value)
    {
        // Emits only on a change. Successive values 0 to 999 always differ, so every update emits.
        if (value != mValue) {
            mValue = value;
            emit valueChanged();
        }
    }

signals:
    void valueChanged();

private:
    // Starts at -1 so that the first update, 0, counts as a change.
    int mValue = -1;
};

class cValueEmitter : public QObject {
    Q_OBJECT

public:
    explicit cValueEmitter(cBatchDone& done) : mDone(done) {}

public slots:
    void RunBatch()
    {
        for (int i = 0; i < kBatch; ++i) {
            emit Value(i);
        }
        mDone.Signal();
    }

signals:
    void Value(int value);

private:
    cBatchDone& mDone;
};

namespace {

void BM_QueuedPropertyUpdate(benchmark::State& state)
{
    cBatchDone done;
    cValueHolder holder;
    cValueEmitter emitter(done);
    QThread worker;
    // Moving the emitter to the worker makes the queued RunBatch call run on the worker thread,
    // and each emitted Value then posts an event to the holder's thread.
    emitter.moveToThread(&worker);
    QObject::connect(&emitter, &cValueEmitter::Value, &holder, &cValueHolder::setValue, Qt::QueuedConnection);
    worker.start();
    for (auto _ : state) {
        QMetaObject::invokeMethod(&emitter, "RunBatch", Qt::QueuedConnection);
        done.Wait();
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    // The worker is stopped and joined before the holder and emitter go out of scope.
    worker.quit();
    worker.wait();
    benchmark::DoNotOptimize(holder.value());
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_QueuedPropertyUpdate)->UseRealTime();

} // namespace

#include "GuiBench.moc"
