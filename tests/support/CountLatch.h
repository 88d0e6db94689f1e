#pragma once

#include <QMutex>
#include <QWaitCondition>

/// Counts down from a number; a test thread waits, with a bound, until it
/// reaches zero. The bound is a failure limit, never pacing.
/// Threading: any thread; guarded by mMutex.
class cCountLatch {
public:
    explicit cCountLatch(int count);

    void CountDown();
    /// True when the count reached zero within timeoutMs.
    [[nodiscard]] bool Wait(int timeoutMs);
    int Remaining();

private:
    QMutex mMutex;
    QWaitCondition mCondition;
    int mCount = 0; // guarded by mMutex
};
