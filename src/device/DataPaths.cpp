#include "device/DataPaths.h"

#include <QDateTime>
#include <QDir>

namespace {

// Taken by the static initialiser so the boot time includes everything
// before main, as a user perceives it.
const qint64 gStartTimeMs = QDateTime::currentMSecsSinceEpoch();

const sDataPaths& ProcessPaths()
{
    static const sDataPaths paths = MakeDataPaths(QDir::homePath());
    return paths;
}

// Built before main so no later thread races on the first use.
[[maybe_unused]] const sDataPaths& gPathsReady = ProcessPaths();

} // namespace

sDataPaths MakeDataPaths(const QString& home)
{
    const QString sep = QDir::separator();
    const QString root = home + sep + QStringLiteral("DI Deroz") + sep + QStringLiteral("NarloGUI-")
        + QString::fromLatin1(NarloVersionText()) + sep;
    sDataPaths paths;
    paths.mAppData = root + QStringLiteral("AppData") + sep;
    paths.mPersistentData = root + QStringLiteral("PersistentData") + sep;
    paths.mSaveData = root + QStringLiteral("SaveData") + sep;
    paths.mNonVolatileRamFile = paths.mAppData + QStringLiteral("NonVolatile") + sep + QStringLiteral("NonVolatileRamFile");
    paths.mSaveConfigFile = paths.mSaveData + QStringLiteral("Save.cfg");
    return paths;
}

QString GetAppDataPath() { return ProcessPaths().mAppData; }
QString GetPersistentDataPath() { return ProcessPaths().mPersistentData; }
QString GetSaveDataPath() { return ProcessPaths().mSaveData; }
QString GetNonVolatileRamFilePath() { return ProcessPaths().mNonVolatileRamFile; }
QString GetSaveConfigFilePath() { return ProcessPaths().mSaveConfigFile; }

qint64 GetElapsedSinceStart()
{
    return QDateTime::currentMSecsSinceEpoch() - gStartTimeMs;
}
