/*
 * Declares the control strip unit test class. Its slots cover construction and the store,
 * parameter changes and listeners, polarity on output strips, the reserved parameter, and save,
 * recall and sync. Each _data slot feeds the slot of the same name.
 */
#pragma once

#include <QObject>

#include <memory>

struct sUnitFixture;

class cControlStripUnitTest : public QObject {
    Q_OBJECT
public:
    cControlStripUnitTest();
    ~cControlStripUnitTest() override;

private slots:
    void init();
    void cleanup();

    void construction_defaultsAndGuardsInStore();
    void construction_restoresBlockOfEarlierBuild();
    void construction_withoutRoomInStoreKeepsOwnBlock();
    void parameter_changeSendsAndInformsOthers_data();
    void parameter_changeSendsAndInformsOthers();
    void parameter_sameValueSendsNothingInformsNobody();
    void polarity_outputStripSendsInverted_data();
    void polarity_outputStripSendsInverted();
    void reserved_ignoredAndAnsweredWithZero();
    void newListener_answeredWithCurrentValue_data();
    void newListener_answeredWithCurrentValue();
    void saveData_writesFourBytes();
    void recallData_sendsFullStateInformsChanges();
    void recallData_unchangedRecordStillSent();
    void syncData_takesDeviceStrip();

private:
    /* Rebuilt by init and released by cleanup for each test. */
    std::unique_ptr<sUnitFixture> mFixture;
};
