#include "app/WindowTestCase.h"

#include "app/QmlRegistration.h"
#include "ui/SavesDialogBackend.h"
#include "ui/WindowFont.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QUrl>

bool PrepareWindowTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("DI Deroz"));
    QCoreApplication::setApplicationName(QStringLiteral("Narlo Loader"));
    RegisterQmlTypes();
    return AddWindowFont();
}

bool SaveThroughBackend(cSavesDialogBackend& saves, const QString& path, int waitMs)
{
    QSignalSpy answered(&saves, &cSavesDialogBackend::operationSuccessChanged);
    saves.saveConfig(QUrl::fromLocalFile(path));
    return answered.wait(waitMs) && saves.GetOperationSuccess();
}
