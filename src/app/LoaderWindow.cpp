#include "app/LoaderWindow.h"

#include "ui/NarloQmlBackend.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QString>

QUrl LoaderWindowUrl()
{
    return QUrl(QStringLiteral("qrc:/main_load_only.qml"), QUrl::TolerantMode);
}

void PrepareQmlEngine(QQmlEngine& engine, cNarloQmlBackend& backend)
{
    engine.addImportPath(QStringLiteral("qrc:/qml/ZVQml"));
    engine.addImportPath(QStringLiteral("qrc:/qml"));
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.rootContext()->setContextProperty(QStringLiteral("_App"), &backend);
}
