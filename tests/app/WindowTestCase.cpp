/*
 * Helpers the window tests share: one-time setup of the program's names, QML types and window
 * font, a save made through the saves backend that waits for its answer, and a file choice made by
 * calling a QML dialog's invokable methods by name.
 */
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
    // The spy is attached before saveConfig is called. The result is true only when
    // operationSuccessChanged arrives within waitMs and the backend then reports success.
    QSignalSpy answered(&saves, &cSavesDialogBackend::operationSuccessChanged);
    saves.saveConfig(QUrl::fromLocalFile(path));
    return answered.wait(waitMs) && saves.GetOperationSuccess();
}

bool ChooseInFileDialog(QObject* dialog, const QString& path)
{
    bool added = false;
    // The && chain stops at the first failure: a null or hidden dialog, a method the dialog lacks,
    // or addSelection leaving added false. Accept runs only once the old selection is cleared and
    // the file is added.
    return dialog && dialog->property("visible").toBool() && QMetaObject::invokeMethod(dialog, "clearSelection") &&
           QMetaObject::invokeMethod(dialog, "addSelection", Q_RETURN_ARG(bool, added),
                                     Q_ARG(QUrl, QUrl::fromLocalFile(path))) &&
           added && QMetaObject::invokeMethod(dialog, "accept");
}
