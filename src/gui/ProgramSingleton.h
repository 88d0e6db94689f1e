#pragma once

#include <QObject>
#include <QQmlEngine>

class QJSEngine;

/// QML singleton provider for a global the program owns and publishes through
/// `tSingleton::Instance()`. The engine receives the object with C++
/// ownership: without it the engine would delete the program's global when it
/// is destroyed, and a second engine, or the program itself, would then use a
/// freed object. A null global stays null in QML.
/// Threading: GUI thread (the engine calls it while it resolves the type).
template <typename tSingleton>
QObject* ProvideProgramSingleton(QQmlEngine* /*engine*/, QJSEngine* /*scriptEngine*/)
{
    QObject* instance = tSingleton::Instance();
    if (instance != nullptr) {
        QQmlEngine::setObjectOwnership(instance, QQmlEngine::CppOwnership);
    }
    return instance;
}
