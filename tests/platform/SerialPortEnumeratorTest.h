#pragma once

#include <QObject>

class cSerialPortEnumeratorTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void isNarloDevice_acceptsOnlyTheNarloIdentity_data();
    void isNarloDevice_acceptsOnlyTheNarloIdentity();
    void narloPorts_keepsTheSystemOrder();
    void qtEnumerator_listsSimulatedPortUnderShortAlias();
    void qtEnumerator_ignoresUnsetOrStaleSimulatedPort_data();
    void qtEnumerator_ignoresUnsetOrStaleSimulatedPort();
};
