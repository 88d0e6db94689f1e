#pragma once

#include <QObject>
#include <QThread>

class cThreadWorker;

/// Owns one thread and the priority it runs at; the worker handed to
/// StartWorker lives on that thread and is destroyed there as it ends.
/// Destroying the controller quits the thread and waits for it.
/// Threading: the thread that created it (the thread it lives on).
class cThreadController : public QObject {
    Q_OBJECT
public:
    explicit cThreadController(QThread::Priority priority);
    ~cThreadController() override;

    /// Moves worker onto the thread, runs its InitOnThread there once the
    /// thread starts, and deletes it there once the thread finishes.
    void StartWorker(cThreadWorker* worker);
    /// Asks the thread's event loop to end; does not wait.
    void QuitThread();
    /// Blocks until the thread has ended; at once when it never started.
    void WaitThread();

private:
    QThread mThread;
    QThread::Priority mPriority;
};
