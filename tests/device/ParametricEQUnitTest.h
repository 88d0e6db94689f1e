/*
 * A Qt Test class for the parametric equaliser unit and driver. QtTest runs each private slot as a
 * test, and a slot ending in _data fills the table its like-named test reads with QFETCH. init and
 * cleanup wrap every test, so each test works on a fresh sUnitFixture held in mUnits.
 */
#pragma once

#include <QObject>

#include <memory>

// Only declared here, so the header needs no fixture include; the pointer below is to an
// incomplete type.
struct sUnitFixture;

/// The parametric equaliser unit and driver (cParametricEQUnit,
/// cParametricEQDriver).
class cParametricEQUnitTest : public QObject {
    Q_OBJECT
public:
    cParametricEQUnitTest();
    // Declared and defined out of line because destroying a std::unique_ptr needs sUnitFixture
    // complete at the point where the destructor is defined.
    ~cParametricEQUnitTest() override;

private slots:
    // QtTest calls init before each test function and cleanup after it, so no state carries from
    // one test to the next.
    void init();
    void cleanup();

    void pinnedFrames_matchTheirResponses_data();
    void pinnedFrames_matchTheirResponses();
    void frames_matchThePinnedFrames_data();
    void frames_matchThePinnedFrames();
    void defaults_onAClearedStore_data();
    void defaults_onAClearedStore();
    void frequencyRanges_byBandCount_data();
    void frequencyRanges_byBandCount();
    void block_holdsTheLayout();
    void restore_fromAValidBlock();
    void restore_forceDefaultsIgnoresTheBlock();
    void restoreDefaults_sendsTheDefaults();
    void bandValue_redesignsOnlyItsBand_data();
    void bandValue_redesignsOnlyItsBand();
    void outerTypes_areParameters_data();
    void outerTypes_areParameters();
    void presentValue_informsOthersButSendsNothing_data();
    void presentValue_informsOthersButSendsNothing();
    void rangeParameter_isReadOnly_data();
    void rangeParameter_isReadOnly();
    void bypass_sendsPassThroughForEveryBand();
    void bandBypass_sendsAFlatSection();
    void gang_marksEveryBandFrame();
    void hostileValues_neverLeaveTheTables_data();
    void hostileValues_neverLeaveTheTables();
    void newListener_getsTheCurrentValues();
    void save_writesTheRecord();
    void recall_informsChangesAndSendsEveryBand_data();
    void recall_informsChangesAndSendsEveryBand();
    void sync_takesTheDevicesBands();
    void sync_bypassChangeRedesignsEveryBand();
    void unsupportedRecordFormat_isLogged();

private:
    // Created by init and released by cleanup; tests reach the store, serial link and simulated
    // device through it.
    std::unique_ptr<sUnitFixture> mUnits;
};
