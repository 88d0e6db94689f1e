#pragma once

#include <QObject>

/// The built program, started as a user would (without a display, with a
/// private home folder and an instance key of its own) and closed by ending
/// its input.
class cStartupTest : public QObject {
    Q_OBJECT
private slots:
    void run_shutsDownInOrderWhenClosed();
    void secondInstance_reportsAndExitsWithZero();
    void loaderWindowFails_exitsWithMinusOneAfterShutdown();
};
