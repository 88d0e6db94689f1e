/*
 * Checks that every data path comes from a home folder. MakeDataPaths is given a fixed folder and
 * its fields are compared with fixed strings. The process-wide getters are then compared with
 * MakeDataPaths of QDir::homePath().
 */
#include "device/DataPathsTest.h"

#include "device/DataPaths.h"

#include <QDir>
#include <QTest>

void cDataPathsTest::makeDataPaths_followsHomeFolder_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    // Folder paths end with a slash and file paths do not. The store file lies under the app data
    // folder and the save file under the save data folder.
    const sDataPaths paths = MakeDataPaths(QStringLiteral("/home/ann"));
    const QString root = QStringLiteral("/home/ann/DI Deroz/NarloGUI-V1.00/");
    QTest::newRow("app data") << paths.mAppData << root + QStringLiteral("AppData/");
    QTest::newRow("persistent data") << paths.mPersistentData << root + QStringLiteral("PersistentData/");
    QTest::newRow("save data") << paths.mSaveData << root + QStringLiteral("SaveData/");
    QTest::newRow("store file") << paths.mNonVolatileRamFile << root + QStringLiteral("AppData/NonVolatile/NonVolatileRamFile");
    QTest::newRow("save file") << paths.mSaveConfigFile << root + QStringLiteral("SaveData/Save.cfg");
}

void cDataPathsTest::makeDataPaths_followsHomeFolder()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(path, expected);
}

void cDataPathsTest::processPaths_comeFromHome()
{
    const sDataPaths expected = MakeDataPaths(QDir::homePath());
    QCOMPARE(GetAppDataPath(), expected.mAppData);
    QCOMPARE(GetSaveDataPath(), expected.mSaveData);
    QCOMPARE(GetNonVolatileRamFilePath(), expected.mNonVolatileRamFile);
    QCOMPARE(GetSaveConfigFilePath(), expected.mSaveConfigFile);
    QCOMPARE(GetPersistentDataPath(), expected.mPersistentData);
}
