/*
 * Declares the Qt Test slots for the PEQ block back end: construction per band count, driver
 * ranges, invalid size, band and in/out linking, net object deletion and deferred destruction.
 */
#pragma once

#include <QObject>

class cPEQBlockBackendTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void construction_makesTheBandsAndDriversOfItsSize_data();
    void construction_makesTheBandsAndDriversOfItsSize();
    void bandDrivers_spanTheirRanges();
    void invalidSize_isLoggedAndLeavesOnlyTheInOutSwitch();
    void linkBandDriver_linksTheGivenParametersOnly_data();
    void linkBandDriver_linksTheGivenParametersOnly();
    void linkBandDriver_bandOutsideTheListLinksNothing();
    void linkInOutSwitch_followsTheUnitsBypass();
    void deleteNetObjects_takesEveryNetObjectOffTheNetwork();
    void destruction_defersTheListAndTheSwitch();
};
