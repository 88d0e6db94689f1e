/*
 * Declares the Qt Test class for the saves manager. QTest runs each private slot as a test
 * function and calls initTestCase once before the others. Each slot ending in _data fills the rows
 * for the slot of the same name without that suffix. The slot names give the behaviour checked:
 * enciphered saving, recall, remote requests, sync and results listeners.
 */
#pragma once

#include <QObject>

class cSavesManagerTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void save_writesTheFramedRecordsEnciphered();
    void saveThenRecall_restoresEveryRecord();
    void recall_ofTheCurrentModel_changesNothing();
    /* The _data slot supplies several bad files, and the slot below it runs once for each row. */
    void recall_ofABadFile_answersZeroAndChangesNothing_data();
    void recall_ofABadFile_answersZeroAndChangesNothing();
    void recall_withTrailingBlocks_ignoresThem();
    void recall_ofAUnitReadingPastTheFile_answersZero();
    void save_thatFailsWriting_keepsThePreviousFile();
    void save_intoAMissingFolder_answersZero();
    void request_pathWithoutNul_isRefused_data();
    void request_pathWithoutNul_isRefused();
    void paths_areUtf8();
    void remoteRequest_outsideTheSaveFolder_isRefused_data();
    void remoteRequest_outsideTheSaveFolder_isRefused();
    void remoteRequest_insideTheSaveFolder_isServed();
    void recall_ofWhatIsNoRegularFile_answersZeroWithoutWaiting_data();
    void recall_ofWhatIsNoRegularFile_answersZeroWithoutWaiting();
    void sync_withoutSyncData_answersZeroAndChangesNothing_data();
    void sync_withoutSyncData_answersZeroAndChangesNothing();
    void sync_withSyncData_letsEveryObjectTakeOver();
    void results_reachEveryListener();
    void newListener_getsTheLastResults();
    void construction_createsTheSaveFolder();
};
