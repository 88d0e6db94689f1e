/*
 * Gives the loader window's resource address and readies a QML engine for it: the module import
 * paths, the "graphicsfactory" image provider, and the scaling factors and back end as
 * root-context properties.
 */
#include "app/LoaderWindow.h"

#include "graphics/factory/QMLFactoryImageProvider.h"
#include "gui/scaling/ScalingFactors.h"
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
    // Each added path goes to the front of the engine's list, so "qrc:/" is searched first and
    // "qrc:/qml/ZVQml" last.
    engine.addImportPath(QStringLiteral("qrc:/qml/ZVQml"));
    engine.addImportPath(QStringLiteral("qrc:/qml"));
    engine.addImportPath(QStringLiteral("qrc:/"));
    // The engine owns the provider from here on.
    engine.addImageProvider(QStringLiteral("graphicsfactory"), new cQMLFactoryImageProvider);
    QQmlContext* context = engine.rootContext();
    context->setContextProperty(QStringLiteral("_screenScalingFactor"), QVariant(GetScreenScalingFactor()));
    context->setContextProperty(QStringLiteral("_fontScalingFactor"), QVariant(GetFontScalingFactor()));
    context->setContextProperty(QStringLiteral("_App"), &backend);
}
