/*
 * Declares the Qt Test cases for the delay unit. The test runner calls init before each private
 * slot and cleanup after it, and each _data slot supplies the rows for the case of the same name
 * without that suffix.
 */
#pragma once

#include <QObject>

#include <memory>

struct sUnitFixture;

class cDelayUnitTest : public QObject {
    Q_OBJECT
public:
    cDelayUnitTest();
    /* Defined out of line because unique_ptr can only delete sUnitFixture where that struct is
       complete. */
    ~cDelayUnitTest() override;

private slots:
    void init();
    void cleanup();

    void construction_sendsBothDelaysOnSecondTick();
    void construction_defaultsAndGuardsInStore();
    void construction_restoresBlockOfEarlierBuild();
    void construction_forceDefaultsIgnoresStore();
    void delay_burstSendsLastValueOnSecondTickAfterIt();
    void delay_informsEvenWhenUnchanged();
    void link_settingOneSideSetsOther_data();
    void link_settingOneSideSetsOther();
    void link_turningOnCopiesLeftToRight();
    void newListener_answeredWithCurrentValue_data();
    void newListener_answeredWithCurrentValue();
    void saveData_writesSixBytes();
    void recallData_sendsBothDelaysInformsChanges();
    void recallData_linkOnWithDifferentDelaysTakesLeft();
    void syncData_takesDeviceDelaysWithoutSending();
    void syncData_differentDelaysTurnLinkOff();
    void syncData_negativeCountIgnored();

private:
    std::unique_ptr<sUnitFixture> mFixture;
};
