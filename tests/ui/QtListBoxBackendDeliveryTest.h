#pragma once

#include <QObject>

/// The list-box back end with its real driver and the real delivery thread.
class cQtListBoxBackendDeliveryTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void deviceValue_reachesTheBackEndOnceWithoutEcho();
    void itemsChangeWhileTheDeliveryThreadSteps();
};
