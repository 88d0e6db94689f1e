#pragma once

#include <QObject>

#include <memory>

struct sUnitFixture;

/// What every device unit shares (cDeviceUnit: strips, delays, filters and
/// equalisers, and the equaliser gang beside them): the hostile cases run
/// over each unit type from one table, and a panel's filter units saved,
/// recalled and synced through the saves manager.
class cDeviceUnitTest : public QObject {
    Q_OBJECT
public:
    cDeviceUnitTest();
    ~cDeviceUnitTest() override;

private slots:
    void init();
    void cleanup();

    void saveAndRecall_restoresEveryUnitAndSendsEverySection();
    void recallOfAnUnchangedModel_sendsEverySectionAndInformsNobody();
    void sync_takesOverTheDevicesSettings();
    void newListener_ofAnUnknownParameterGetsNothing();
    void shortPayload_isDroppedAndLogged_data();
    void shortPayload_isDroppedAndLogged();
    void recall_cutShortAppliesNothing_data();
    void recall_cutShortAppliesNothing();
    void sync_withoutTheDevicesDataChangesNothing_data();
    void sync_withoutTheDevicesDataChangesNothing();
    void destruction_dropsWhatWaitsAndLeaves_data();
    void destruction_dropsWhatWaitsAndLeaves();

private:
    std::unique_ptr<sUnitFixture> mUnits;
};
