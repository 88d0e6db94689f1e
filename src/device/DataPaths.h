#pragma once

#include <QString>
#include <QtGlobal>

/// The program's fixed data folders under the user's home folder, fixed at
/// static initialisation, and the boot timer started there too.
/// Threading: any thread (the strings never change after start-up).

/// The version text that names the data folder and the window.
inline const char* NarloVersionText() { return "V1.00"; }

/// Folder layout below `home`: home/DI Deroz/NarloGUI-V1.00/<folder>/ with
/// native separators. Used for the process-wide paths and by tests.
struct sDataPaths {
    QString mAppData;
    QString mPersistentData;
    QString mSaveData;
    QString mNonVolatileRamFile;
    QString mSaveConfigFile;
};
sDataPaths MakeDataPaths(const QString& home);

QString GetAppDataPath();
QString GetPersistentDataPath();
QString GetSaveDataPath();
QString GetNonVolatileRamFilePath();
QString GetSaveConfigFilePath();

/// Milliseconds since the program's static initialisation.
qint64 GetElapsedSinceStart();
