#pragma once

#include "kernel/Message.h"
#include "kernel/NetObject.h"

#include <QThread>

#include <atomic>

class cActionTickParent;

/// The 20 ms heartbeat: on its own high-priority thread ("ActionTickThread") a
/// precise timer runs the parent's tick and then, while the kernel is marked
/// running, posts M_REG_TICK with flow control (at most two ticks in flight,
/// none while 5000 or more messages wait). Its net object ("Action Tick
/// Driver", on the tick list) counts the ticks delivered.
/// Threading: created and deleted on the main thread; the timer and the parent's
/// tick on its own thread; ActionTick on the delivery thread.
class cActionTickDriver : public QThread, public cNetObject {
    Q_OBJECT
public:
    static constexpr int kTickIntervalMs = 20;
    static constexpr ULONG kMaxBufferedForTick = 5000;
    static constexpr int kMaxOutstandingForTick = 1;

    /// Queues the first tick at once.
    explicit cActionTickDriver(cActionTickParent* parent);
    ~cActionTickDriver() override;

    void StartThread();
    /// One period: the parent's tick, then SendTick while the kernel runs.
    /// Called by the timer; tests call it to tick without real time.
    void Tick();
    /// Posts M_REG_TICK unless two are in flight or the buffer is backed up.
    void SendTick();
    /// A delivered tick: one fewer in flight, none fewer than none.
    void ActionTick() override;

    int GetOutstandingTicks() const { return mOutstandingTicks.load(std::memory_order_relaxed); }

protected:
    void run() override;
    void timerEvent(QTimerEvent* event) override;

private:
    cZVNetMessage mTickMessage;
    cActionTickParent* mParent = nullptr;
    std::atomic<int> mOutstandingTicks{0};
    // Set by the main thread in the destructor, read by the tick thread.
    std::atomic<bool> mStopping{false};
};
