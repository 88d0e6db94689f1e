/*
 * Declares the Qt test class for cSavesDialogBackend. The fixture type is only forward-declared
 * and held by unique_ptr, so the constructor and destructor are defined in the source file, where
 * the type is complete.
 */
#pragma once

#include <QObject>

#include <memory>

struct sSavesBackendFixture;

class cSavesDialogBackendTest : public QObject {
    Q_OBJECT
public:
    cSavesDialogBackendTest();
    ~cSavesDialogBackendTest() override;

private slots:
    void init();
    void cleanup();

    void construction_linksEveryParameterToTheSavesManager();
    void requests_sendTheLocalPathAsUtf8_data();
    void requests_sendTheLocalPathAsUtf8();
    void syncDevice_sendsNoData();
    void answer_setsOperationSuccessAndAlwaysSignals_data();
    void answer_setsOperationSuccessAndAlwaysSignals();
    void answer_isWrittenOnTheGuiThread();
    void emptyAnswer_isLoggedAndDropped();
    void buttonFlags_signalOnlyAChange();
    void destructor_leavesTheNetwork();

private:
    std::unique_ptr<sSavesBackendFixture> mFixture;
};
