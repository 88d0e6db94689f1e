#pragma once

#include <QObject>

/// QML files bound through the drivers to a linked net object, with the real
/// delivery thread between them: a QML write reaches the linked object once on
/// the next tick, and a value from the network reaches the QML property once,
/// with no echo either way.
class cQmlDriverBindingTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void booleanSwitch_eachWayOnceWithoutEcho();
    void integerSwitch_eachWayOnceWithoutEcho();
    void controller_eachWayOnceWithoutEcho();
    void meter_readingsAndQmlStepReachEachOther();
};
