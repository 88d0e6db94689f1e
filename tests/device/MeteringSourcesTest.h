/*
 * Declares the Qt test class for cMeteringSources, with one sUnitFixture per test held in
 * mFixture.
 */
#pragma once

#include <QObject>

#include <memory>

struct sUnitFixture;

class cMeteringSourcesTest : public QObject {
    Q_OBJECT
public:
    cMeteringSourcesTest();
    ~cMeteringSourcesTest() override;

private slots:
    void init();
    void cleanup();

    void peakToGain_readsDbOfFullScale_data();
    void peakToGain_readsDbOfFullScale();
    void construction_namedTickedAtFloor();
    void tick_informsEveryMeterEveryTick();
    void tick_portClosedFallsToFloor();
    void enable_offStopsInformsKeepsReadings();
    void enable_shortPayloadDropped();
    void meterObject_linkedToSourceShowsLevel();

private:
    std::unique_ptr<sUnitFixture> mFixture;
};
