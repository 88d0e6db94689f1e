/*
 * Declares the Qt Test slots that exercise cDeviceSim directly, without any process or port.
 * QtTest calls each slot ending in _data first to fill the rows that the slot of the same name
 * then fetches, so the paired names must keep matching.
 */
#pragma once

#include <QObject>

class cDeviceSimTest : public QObject {
    Q_OBJECT
private slots:
    void request_isAnsweredByteExact_data();
    void request_isAnsweredByteExact();
    void malformedFrame_isRefusedWithoutAnswer_data();
    void malformedFrame_isRefusedWithoutAnswer();
    void frames_keepTheLastValuesPerAddress();
    void addresses_areCappedAgainstFloods();
    void stripSync_reportsTheLastParameterFrames();
    void delaySync_reportsTheLastPairFrames();
    void filterRecordIndex_followsTheHostLayout_data();
    void filterRecordIndex_followsTheHostLayout();
    void filterSync_reportsRecordsFromCoefficientFrames();
    void filterSync_cutsRecordsIntoFrames_data();
    void filterSync_cutsRecordsIntoFrames();
    void hostBytes_splitAnywhere_areAnsweredOnce();
    void misbehaviour_shapesTheReply_data();
    void misbehaviour_shapesTheReply();
    void silent_stillKeepsWhatArrives();
    void describe_namesWhatArrived_data();
    void describe_namesWhatArrived();
};
