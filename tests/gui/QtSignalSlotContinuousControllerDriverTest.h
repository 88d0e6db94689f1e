/*
 * Declares the Qt Test slots for the continuous controller driver. Each _data slot feeds rows to
 * the slot named after it, and a kernel fixture is made and dropped around each test. The cases
 * cover conversion between network value and position, signal order, links and ticks, the range
 * message and the delta law.
 */
#pragma once

#include "support/KernelFixture.h"

#include <QObject>

#include <memory>

class cQtSignalSlotContinuousControllerDriverTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void construction_fromQmlCoversTheWholeRange();
    void setValue_storesCodeOfPosition_data();
    void setValue_storesCodeOfPosition();
    void setValue_notANumberChangesNothing();
    void setNetworkValue_levelTypeStoresOffAsZero_data();
    void setNetworkValue_levelTypeStoresOffAsZero();
    void setters_emitThreeSignalsInOrderOnlyOnChange();
    void network_valueNotifiesEveryTime();
    void network_valueIsNotEchoed();
    void qmlChange_sentOnNextTickInNetworkForm();
    void setRange_upsideDownGivesEmptyRangeWithoutClamping();
    void rangeMessage_notifiesAndHandsClampedValue();
    void valueFromNetworkValue_usesLow16Bits();
    void fineLaw_encoderStepsPerValueStep_data();
    void fineLaw_encoderStepsPerValueStep();
    void deltaLaw_data();
    void deltaLaw();
    void delta_stepsTheValue_data();
    void delta_stepsTheValue();
    void delta_atMaxHandsValueUnchanged();
    void delta_emptyRangeIgnored();
    void delta_levelTypeUpFromOffLandsAboveMin();
    void readSignal_countsControllerReads();
    void unbound_linksDoNothing();

private:
    /* Owned per test; cleanup resets it so each test starts from a fresh kernel. */
    std::unique_ptr<cKernelFixture> mKernel;
};
