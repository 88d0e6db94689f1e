#pragma once

#include <QObject>

/// The heartbeat sender's table of active links.
class cLostCommsSenderWorkerTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void start_activatesOnceAndLogsTheSecond();
    void close_deactivatesAndIgnoresInvalidIds();
    void tick_withoutLinks_sendsNothingAndKeepsState();
};
