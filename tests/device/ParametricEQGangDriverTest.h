/*
 * Declares the Qt test class for the equaliser gang driver. QTest runs its private slots as test
 * functions, calling init before each one and cleanup after it, and they share the fixture held
 * through mUnits.
 */
#pragma once

#include <QObject>

#include <memory>

struct sUnitFixture;

/// The equaliser gang (cParametricEQGangDriver).
class cParametricEQGangDriverTest : public QObject {
    Q_OBJECT
public:
    cParametricEQGangDriverTest();
    // Declared here and defaulted out of line, because unique_ptr can only destroy sUnitFixture
    // where that type is complete.
    ~cParametricEQGangDriverTest() override;

private slots:
    void init();
    void cleanup();

    void defaults_notGangedInItsBlock();
    void gang_copiesTheLeftSideAndMarksTheFrames();
    void gang_linksRunOneWay();
    void ungang_leavesBothSidesAsTheyAre();
    void presentValue_reissuesTheLinksAndInformsNobody();
    void change_informsTheOtherListeners();
    void newListener_getsTheGang();
    void save_writesOneByte();
    void recall_appliesOnlyAChange();
    void recall_ofAChangeResendsBothSidesWithTheGangBit();
    void restore_fromAValidBlock();
    void sync_followsTheDevicesGangBits_data();
    void sync_followsTheDevicesGangBits();

private:
    // Held by pointer to the forward-declared fixture, so this header needs no fixture include.
    std::unique_ptr<sUnitFixture> mUnits;
};
