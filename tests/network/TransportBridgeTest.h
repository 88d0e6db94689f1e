#pragma once

#include <QObject>

/// The kernel's calls into the transport before the manager exists, while it
/// exists and after it is deleted.
class cTransportBridgeTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void withoutManager_everyCallIsNeutral();
    void ensure_createsTheManagerThatTheBridgeReaches();
};
