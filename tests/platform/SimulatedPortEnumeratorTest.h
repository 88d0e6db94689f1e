/*
 * Declares the simulated enumerator slots: the simulator listed last as SIM0, and a data-driven
 * case where no simulator is present.
 */
#pragma once

#include <QObject>

class cSimulatedPortEnumeratorTest : public QObject {
    Q_OBJECT
private slots:
    void availablePorts_listsTheSimulatorLastUnderShortAlias();
    void availablePorts_withoutTheSimulatorListsTheOthersOnly_data();
    void availablePorts_withoutTheSimulatorListsTheOthersOnly();
};
