/*
 * Loads the editor window for a fixture and finds its items by slash-separated paths.
 * sEditorWindow puts the window over the device model with no application object, and Settle does
 * the delivery a running program would. Its constructor settles, loads the window, settles again,
 * then ticks the kernel once. That way a value a test sets afterwards is sent on the next tick.
 */
#include "app/EditorWindow.h"

#include "app/LoaderWindow.h"
#include "app/WindowItems.h"
#include "gui/theme/ThemeColours.h"
#include "ui/values/QmlValueInterpreterSingleton.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>
#include <QTest>

QQuickWindow* LoadEditorWindow(QQmlApplicationEngine& engine, cEditorFixture& editor,
                               cTestIncubationController& incubation)
{
    PrepareQmlEngine(engine, editor.Backend());
    // Set before load, so objects the engine creates asynchronously wait for FinishAll.
    engine.setIncubationController(&incubation);
    engine.load(cEditorFixture::WindowUrl());
    // The first root object, or null when loading failed or that object is not a window.
    return qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
}

QQuickItem* FindItemPath(QQuickItem* root, const QString& path)
{
    QQuickItem* item = root;
    for (const QString& name : path.split(QLatin1Char('/'))) {
        // Once a part is missing, the remaining parts are skipped and the result is null.
        item = item ? FindItem(item, name) : nullptr;
    }
    return item;
}

QPointF SceneCentre(const QQuickItem* item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
}

sEditorWindow::sInterfaceGlobals::sInterfaceGlobals()
    : theme(std::make_unique<cThemeColours>())
    , interpreter(std::make_unique<cQmlValueInterpreterSingleton>())
{
    // Published while this object lives and cleared again in the destructor, in reverse order.
    gThemeColours = theme.get();
    gQmlValueInterpreterSingleton = interpreter.get();
}

sEditorWindow::sInterfaceGlobals::~sInterfaceGlobals()
{
    gQmlValueInterpreterSingleton = nullptr;
    gThemeColours = nullptr;
}

sEditorWindow::sEditorWindow()
{
    Settle();
    window = LoadEditorWindow(engine, editor, incubation);
    Settle();
    // As the program's heartbeat would within its first 20 ms: a driver's
    // first tick only takes its value as the one already sent, so a value a
    // test sets before that tick would never reach the unit.
    kernel.Tick();
    Settle();
}

void sEditorWindow::Settle()
{
    // Three rounds, so a message sent in reaction to one round is still delivered and shown.
    for (int i = 0; i < 3; ++i) {
        kernel.Pump();
        QCoreApplication::processEvents();
        incubation.FinishAll();
    }
}

QQuickItem* sEditorWindow::Item(const QString& path) const
{
    return FindItemPath(window->contentItem(), path);
}

void sEditorWindow::Click(const QString& path)
{
    // The path must name an existing item.
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, SceneCentre(Item(path)).toPoint());
    Settle();
}

void sEditorWindow::ShowTab(const QString& title)
{
    // The tab items are named tabFaders, tabLow, tabMid and tabHigh.
    Click(QStringLiteral("tab") + title);
}
