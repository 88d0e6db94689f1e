#pragma once

#include "support/DeviceModelFixture.h"
#include "support/EditorFixture.h"
#include "support/KernelFixture.h"
#include "support/TestIncubationController.h"

#include <QPointF>
#include <QQmlApplicationEngine>
#include <QString>

#include <memory>

class QQuickItem;
class QQuickWindow;
class cQmlValueInterpreterSingleton;
class cThemeColours;

/// Loads the editor window, "qrc:/main.qml", for `editor` into `engine`, with
/// `incubation` finishing what the engine makes asynchronously; the window,
/// or null. The engine must be prepared for nothing else yet.
/// Threading: GUI thread.
QQuickWindow* LoadEditorWindow(QQmlApplicationEngine& engine, cEditorFixture& editor,
                               cTestIncubationController& incubation);

/// The item named `path`'s last part below the items named by its earlier
/// parts, each searched below the one before: "panelLow/peqBlockLeft/peqGraph".
/// Null when one is missing.
QQuickItem* FindItemPath(QQuickItem* root, const QString& path);

/// The centre of `item` in scene coordinates.
QPointF SceneCentre(const QQuickItem* item);

/// The editor window over the device model without an application object:
/// the test delivers messages itself (Settle) and ticks (kernel.Tick). Built
/// after the first tick, so a driver sends what a test sets on the next one.
/// The QML types must be registered and the window font added first.
/// Threading: GUI thread.
struct sEditorWindow {
    /// The theme and the value texts of the window's widgets, published as
    /// the application object publishes them, while the window lives.
    struct sInterfaceGlobals {
        sInterfaceGlobals();
        ~sInterfaceGlobals();
        std::unique_ptr<cThemeColours> theme;
        std::unique_ptr<cQmlValueInterpreterSingleton> interpreter;
    };

    cKernelFixture kernel;
    sInterfaceGlobals globals;
    cDeviceModelFixture model;
    cEditorFixture editor;
    cTestIncubationController incubation;
    QQmlApplicationEngine engine;
    QQuickWindow* window = nullptr;

    sEditorWindow();

    /// Delivers what was sent either way and lets the window react.
    void Settle();
    QQuickItem* Item(const QString& path) const;
    /// Clicks the middle of the item at `path`.
    void Click(const QString& path);
    /// Shows the tab of that title ("Faders", "Low", "Mid" or "High").
    void ShowTab(const QString& title);
};
