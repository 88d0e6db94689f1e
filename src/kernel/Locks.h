#pragma once

#include <QMutex>
#include <QWaitCondition>

#include <atomic>
#include <climits>

#if defined(NARLO_TSAN)
#include <sanitizer/tsan_interface.h>
#endif

/// Lock helpers for every Qt mutex the program takes. Debian's Qt is not built
/// with ThreadSanitizer, so its mutexes are invisible to it; in a TSan build the
/// helpers announce each acquire and release, which makes a report a real race.
/// Threading: any thread.
namespace nLocks {

inline void AnnounceAcquire([[maybe_unused]] void* mutex)
{
#if defined(NARLO_TSAN)
    __tsan_acquire(mutex);
#endif
}

inline void AnnounceRelease([[maybe_unused]] void* mutex)
{
#if defined(NARLO_TSAN)
    __tsan_release(mutex);
#endif
}

} // namespace nLocks

inline void LockMutex(QMutex& mutex)
{
    mutex.lock();
    nLocks::AnnounceAcquire(&mutex);
}

inline void UnlockMutex(QMutex& mutex)
{
    nLocks::AnnounceRelease(&mutex);
    mutex.unlock();
}

inline void LockMutex(QRecursiveMutex& mutex)
{
    mutex.lock();
    nLocks::AnnounceAcquire(&mutex);
}

inline void UnlockMutex(QRecursiveMutex& mutex)
{
    nLocks::AnnounceRelease(&mutex);
    mutex.unlock();
}

/// Waits on `condition` with `mutex` held by the caller; the mutex is released
/// while waiting and held again on return, and TSan is told both.
inline bool WaitOnCondition(QWaitCondition& condition, QMutex& mutex, unsigned long timeoutMs = ULONG_MAX)
{
    nLocks::AnnounceRelease(&mutex);
    const bool woken = condition.wait(&mutex, timeoutMs);
    nLocks::AnnounceAcquire(&mutex);
    return woken;
}

/// Scoped lock over LockMutex/UnlockMutex, for QMutex and QRecursiveMutex.
template <typename tMutex>
class cScopedLock {
public:
    explicit cScopedLock(tMutex& mutex) : mMutex(mutex) { LockMutex(mMutex); }
    ~cScopedLock() { UnlockMutex(mMutex); }
    cScopedLock(const cScopedLock&) = delete;
    cScopedLock& operator=(const cScopedLock&) = delete;

private:
    tMutex& mMutex;
};

using cMutexLocker = cScopedLock<QMutex>;
using cRecursiveLocker = cScopedLock<QRecursiveMutex>;

/// A scoped lock for short sections that several threads enter at a high
/// rate (a link's frame queue, a batch handed to the registry). A thread that
/// finds the mutex held spins a little before it sleeps: sleeping and being
/// woken cost it and the releasing thread a system call each, far longer than
/// such a section holds the mutex. Where two threads take a mutex in turn
/// for every message, spinning makes them trade it message by message while a
/// sleeper lets the other run on with a warm cache: `worthSpinning`, when
/// given, says whether the holder is in such a short section now.
class cSpinningLocker {
public:
    explicit cSpinningLocker(QMutex& mutex, const std::atomic<bool>* worthSpinning = nullptr) : mMutex(mutex)
    {
        for (int spin = 0; spin < kSpins; ++spin) {
            if (worthSpinning != nullptr && !worthSpinning->load(std::memory_order_relaxed)) {
                break;
            }
            if (mMutex.tryLock()) {
                nLocks::AnnounceAcquire(&mMutex);
                return;
            }
            PauseSpin();
        }
        LockMutex(mMutex);
    }
    ~cSpinningLocker() { UnlockMutex(mMutex); }
    cSpinningLocker(const cSpinningLocker&) = delete;
    cSpinningLocker& operator=(const cSpinningLocker&) = delete;

private:
    // A few microseconds at most: about what the sections last when another
    // thread is in the middle of one; a longer wait sleeps.
    static constexpr int kSpins = 200;

    static void PauseSpin()
    {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#elif defined(__aarch64__)
        asm volatile("yield");
#endif
    }

    QMutex& mMutex;
};
