#pragma once

#include <QObject>

#include <memory>

struct sUnitFixture;

/// What the filter and equaliser units share (cDeviceUnit): a panel's units
/// saved, recalled and synced through the saves manager.
class cFilterUnitTest : public QObject {
    Q_OBJECT
public:
    cFilterUnitTest();
    ~cFilterUnitTest() override;

private slots:
    void init();
    void cleanup();

    void saveAndRecall_restoresEveryUnitAndSendsEverySection();
    void recallOfAnUnchangedModel_sendsEverySectionAndInformsNobody();
    void sync_takesOverTheDevicesSettings();
    void newListener_ofAnUnknownParameterGetsNothing();

private:
    std::unique_ptr<sUnitFixture> mUnits;
};
