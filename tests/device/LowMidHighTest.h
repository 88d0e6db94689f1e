/*
 * Declares the Qt test class for cLowMidHigh. The _data slots feed the matching tests row by row,
 * and mFixture holds the per-test sUnitFixture.
 */
#pragma once

#include <QObject>

#include <memory>

struct sUnitFixture;

class cLowMidHighTest : public QObject {
    Q_OBJECT
public:
    cLowMidHighTest();
    ~cLowMidHighTest() override;

private slots:
    void init();
    void cleanup();

    void construction_unitsNamedInOrder_data();
    void construction_unitsNamedInOrder();
    void construction_layoutOfPanelType_data();
    void construction_layoutOfPanelType();
    void construction_invalidTypeBuiltAsHigh();
    void frames_slotsOfPanel_data();
    void frames_slotsOfPanel();
    void high_lowPassStoresButNeverSends();
    void destruction_removesEveryUnit();

private:
    std::unique_ptr<sUnitFixture> mFixture;
};
