/*
 * Declares the driver test class, which keeps one sUnitFixture per test in mFixture.
 */
#pragma once

#include <QObject>

#include <memory>

struct sUnitFixture;

class cControlStripDriverTest : public QObject {
    Q_OBJECT
public:
    /* These are defined out of line so that the unique_ptr to the forward-declared fixture is
       destroyed where its type is complete. */
    cControlStripDriverTest();
    ~cControlStripDriverTest() override;

private slots:
    void init();
    void cleanup();

    void gainToLinear_wholeDbStepsCappedAndSaturated_data();
    void gainToLinear_wholeDbStepsCappedAndSaturated();
    void setAll_sendsFrame_data();
    void setAll_sendsFrame();
    void mute_holdsGainAndUnmuteRestoresIt();
    void gain_changesOnlyInWholeDbSteps();
    void construction_sendsStateOnChannel();
    void syncData_noneUntilDeviceSentStrips();

private:
    std::unique_ptr<sUnitFixture> mFixture;
};
