/*
 * Declares the delay driver test class, holding a fresh sUnitFixture per test. The out-of-line
 * constructor and destructor let the unique_ptr to the forward-declared fixture be destroyed where
 * its type is complete.
 */
#pragma once

#include <QObject>

#include <memory>

struct sUnitFixture;

class cDelayDriverTest : public QObject {
    Q_OBJECT
public:
    cDelayDriverTest();
    ~cDelayDriverTest() override;

private slots:
    void init();
    void cleanup();

    void delaySamples_roundedAndSaturated_data();
    void delaySamples_roundedAndSaturated();
    void sendDelay_pairOnChannelBasePlusSide_data();
    void sendDelay_pairOnChannelBasePlusSide();
    void syncData_noneUntilDeviceSentDelays();
    void restoreDefaults_clearsDelaysAndLink();

private:
    std::unique_ptr<sUnitFixture> mFixture;
};
