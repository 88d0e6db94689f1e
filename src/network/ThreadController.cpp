/*
 * Hosts one worker on its own QThread: StartWorker moves and wires the worker, then starts the
 * thread, and destruction quits the thread, then waits for it.
 */
#include "network/ThreadController.h"

#include "network/ThreadWorker.h"

cThreadController::cThreadController(QThread::Priority priority)
    : mPriority(priority)
{
}

cThreadController::~cThreadController()
{
    QuitThread();
    WaitThread();
}

void cThreadController::StartWorker(cThreadWorker* worker)
{
    worker->moveToThread(&mThread);
    // Connected before start() so the thread's started signal cannot fire before anything is
    // listening.
    connect(&mThread, &QThread::started, worker, &cThreadWorker::InitOnThread);
    connect(&mThread, &QThread::finished, worker, &QObject::deleteLater);
    mThread.start(mPriority);
}

void cThreadController::QuitThread()
{
    mThread.quit();
}

void cThreadController::WaitThread()
{
    mThread.wait();
}
