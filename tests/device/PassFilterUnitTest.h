/*
 * Declares the Qt Test case for the pass-filter units. Each private slot is one test function.
 * Each slot ending in _data fills a table of rows, and Qt Test runs the slot of the same name,
 * without the suffix, once for each of those rows.
 */
#pragma once

#include <QObject>

#include <memory>

struct sUnitFixture;

/// The high-pass and low-pass filter units and drivers (cHPFDriver,
/// cLPFDriver over cPassFilterDriver and cPassFilterUnit).
class cPassFilterUnitTest : public QObject {
    Q_OBJECT
public:
    cPassFilterUnitTest();
    // The destructor is declared here so it can be defined where sUnitFixture is complete, because
    // destroying the std::unique_ptr member needs the full type.
    ~cPassFilterUnitTest() override;

private slots:
    // Qt Test calls init before each run of a test function and cleanup after it, so they run once
    // per data row.
    void init();
    void cleanup();

    void pinnedFrames_matchTheTextbook_data();
    void pinnedFrames_matchTheTextbook();
    void frames_matchThePinnedFrames_data();
    void frames_matchThePinnedFrames();
    void defaults_onAClearedStore_data();
    void defaults_onAClearedStore();
    void block_isLaidOutInConstructionOrder();
    void restore_fromAValidBlock_data();
    void restore_fromAValidBlock();
    void restore_brokenGuardLoadsDefaults();
    void restoreDefaults_sendsTheDefaults();
    void frequency_designsEverySectionForBothSides_data();
    void frequency_designsEverySectionForBothSides();
    void presentValue_sendsNothingAndInformsNobody_data();
    void presentValue_sendsNothingAndInformsNobody();
    void change_informsTheOtherListenersOnly_data();
    void change_informsTheOtherListenersOnly();
    void bypass_sendsPassThroughWithoutRedesign();
    void bypass_byteTwoCountsAsOn();
    void unknownSlope_passesTheSignalThrough();
    void newListener_getsTheCurrentValues();
    void noSections_keepsItsValuesAndQueuesNothing();
    void save_writesTheSevenByteRecord();
    void recall_informsChangesAndSendsEverySection_data();
    void recall_informsChangesAndSendsEverySection();
    void sync_takesTheDevicesRecord();
    void sync_takesBypassFromBitZero();
    void sync_withoutSectionsIsSkipped();
    void frames_neverCarryATornRecord();

private:
    // Owns the fixture the tests work on, held by pointer so this header needs only the forward
    // declaration above.
    std::unique_ptr<sUnitFixture> mUnits;
};
