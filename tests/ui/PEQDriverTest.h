/*
 * Declares the Qt Test slots for cPEQDriver: construction with several band counts, with zero
 * bands and with a taken name, starting values, silent writes, out-of-range band indices and
 * repeated net object deletion.
 */
#pragma once

#include <QObject>

class cPEQDriverTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void construction_makesANetObjectOf7nPlus3Parameters_data();
    void construction_makesANetObjectOf7nPlus3Parameters();
    void construction_withoutBandsMakesNoNetObject();
    void construction_withATakenNameMakesNoNetObject();
    void initialValues_areZeroButTheBandPassFrequency();
    void writes_storeWithoutSignalOrMessage();
    void bandsTheDriverLacks_readZeroAndIgnoreWrites_data();
    void bandsTheDriverLacks_readZeroAndIgnoreWrites();
    void deleteNetObject_takesItOffTheNetworkOnce();
};
