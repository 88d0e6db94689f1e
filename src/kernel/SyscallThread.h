#pragma once

#include <QThread>

#include <atomic>

/// The delivery thread: delivers every buffered message (and with them every
/// tick handler) and sleeps while nothing can be delivered.
/// Threading: Start, Stop and the destructor on the owning (main) thread.
class cSyscallThread : public QThread {
    Q_OBJECT
public:
    cSyscallThread();
    ~cSyscallThread() override;

    /// Enables delivery and starts the thread; a second call does nothing.
    void Start();
    /// Disables delivery, wakes the thread and joins it, then clears the
    /// system builder's link commands. Messages still buffered stay buffered.
    void Stop();

protected:
    void run() override;

private:
    std::atomic<bool> mRunning{false};
};
