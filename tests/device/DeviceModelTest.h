#pragma once

#include <QObject>

#include <memory>

struct sUnitFixture;

/// The whole device model as the application builds it: the fader group,
/// then the LOW, MID and HIGH panels.
class cDeviceModelTest : public QObject {
    Q_OBJECT
public:
    cDeviceModelTest();
    ~cDeviceModelTest() override;

private slots:
    void init();
    void cleanup();

    void store_blocksOfEveryUnit_data();
    void store_blocksOfEveryUnit();
    void store_wholeModelTakes1090Bytes();
    void file_recordsInModelOrder();
    void recall_afterChangingEveryUnitRestoresModelAndDevice();
    void recall_ofUnchangedModelRestoresDivergedDevice();
    void rebuild_onUnclearedStoreRestoresEveryUnit();

private:
    std::unique_ptr<sUnitFixture> mFixture;
};
