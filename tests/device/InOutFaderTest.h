/*
 * Declares the Qt test class for cInOutFader. Each test slot gets its own sUnitFixture, held in
 * mFixture.
 */
#pragma once

#include <QObject>

#include <memory>

struct sUnitFixture;

class cInOutFaderTest : public QObject {
    Q_OBJECT
public:
    cInOutFaderTest();
    ~cInOutFaderTest() override;

private slots:
    void init();
    void cleanup();

    void construction_stripsNamedInChannelOrder_data();
    void construction_stripsNamedInChannelOrder();
    void construction_outputsInvertPolarity();
    void store_blocksInChannelOrder();
    void destruction_removesEveryStrip();

private:
    std::unique_ptr<sUnitFixture> mFixture;
};
