/*
 * Declares the storage manager's QtTest slots. init and cleanup run around every test function,
 * making and then removing the temporary folder in mDir that holds each test's backing files.
 */
#pragma once

#include <QObject>
#include <QTemporaryDir>

#include <memory>

class cNonVolatileStorageManagerTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void newFile_createsFoldersAndIsZeroedAtFullSize();
    void existingFile_opensAsItsSizeAndFlagSay_data();
    void existingFile_opensAsItsSizeAndFlagSay();
    void clear_zeroesEveryByteAndTheFileFollows();
    void blockWrites_reachTheFile();
    void checkGuards_zeroesBetweenGuardsOnMismatch_data();
    void checkGuards_zeroesBetweenGuardsOnMismatch();
    void checkGuards_refusesGuardsOutsideTheStore_data();
    void checkGuards_refusesGuardsOutsideTheStore();
    void allocation_layoutFollowsRequestOrder_data();
    void allocation_layoutFollowsRequestOrder();
    void allocation_pastTheEndIsRefused_data();
    void allocation_pastTheEndIsRefused();
    void failedStore_isLoggedAndHandsOutNothing_data();
    void failedStore_isLoggedAndHandsOutNothing();

private:
    /* Held by pointer so that every test function gets a new QTemporaryDir. Resetting it deletes
       the folder and everything in it. */
    std::unique_ptr<QTemporaryDir> mDir;
};
