/*
 * Hosts single QML controls for GUI tests. StartQmlControls registers the program's QML types once
 * per process and points the global interpreter and theme pointers at objects it owns;
 * EndQmlControls clears and frees them. Each cControlHost owns its engine and root object, records
 * warnings from construction on, shows its window, and sends clicks or timer signals in scene
 * coordinates.
 */
#include "ui/ControlHost.h"

#include "app/QmlRegistration.h"
#include "gui/theme/ThemeColours.h"
#include "ui/values/QmlValueInterpreterSingleton.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQuickItem>
#include <QTest>

namespace {

std::unique_ptr<cQmlValueInterpreterSingleton> gTestInterpreter;
std::unique_ptr<cThemeColours> gTestTheme;

QString Describe(const QList<QQmlError>& errors)
{
    QStringList texts;
    for (const QQmlError& error : errors) {
        texts += error.toString();
    }
    return texts.join(QLatin1Char('\n'));
}

} // namespace

void StartQmlControls()
{
    // The function-local static runs RegisterQmlTypes only on the first call, even when several
    // test classes start the controls.
    static const bool registered = [] {
        RegisterQmlTypes();
        return true;
    }();
    (void)registered;
    gTestInterpreter = std::make_unique<cQmlValueInterpreterSingleton>();
    gQmlValueInterpreterSingleton = gTestInterpreter.get();
    gTestTheme = std::make_unique<cThemeColours>();
    gThemeColours = gTestTheme.get();
}

void EndQmlControls()
{
    // The globals are cleared before their objects are destroyed, so nothing reaches a freed
    // singleton through them.
    gQmlValueInterpreterSingleton = nullptr;
    gThemeColours = nullptr;
    gTestInterpreter.reset();
    gTestTheme.reset();
}

cControlHost::cControlHost(const QString& file, const QVariantMap& properties, const QSize& size)
    : mOwnWindow(std::make_unique<QQuickWindow>())
{
    mWindow = mOwnWindow.get();
    mWindow->resize(size);
    QQmlComponent component(&mEngine, QUrl(QStringLiteral("qrc:/") + file));
    mRoot.reset(component.createWithInitialProperties(properties));
    mItem = qobject_cast<QQuickItem*>(mRoot.get());
    // A failed load, or a root that is not an item, leaves mItem null: Loaded() is false, no
    // window is shown, and the errors appear in Warnings().
    if (!mItem) {
        mErrors += Describe(component.errors());
        return;
    }
    mItem->setParentItem(mWindow->contentItem());
    Show();
}

cControlHost::cControlHost(const QByteArray& windowQml)
{
    QQmlComponent component(&mEngine);
    component.setData(windowQml, QUrl(QStringLiteral("qrc:/ControlHostProbe.qml")));
    mRoot.reset(component.create());
    mWindow = qobject_cast<QQuickWindow*>(mRoot.get());
    if (!mWindow) {
        mErrors += Describe(component.errors());
        return;
    }
    // Item() is null if the window has no child named "control".
    mItem = mWindow->findChild<QQuickItem*>(QStringLiteral("control"));
    Show();
}

cControlHost::~cControlHost()
{
    // The control before its window: its bindings still read the window.
    if (mOwnWindow) {
        // For a QML window root there is no own window, and mRoot is the window itself.
        mRoot.reset();
    }
}

void cControlHost::Show()
{
    mWindow->show();
    mWindow->requestActivate();
    // Processing events lets the window show and activate before a test sends input.
    QCoreApplication::processEvents();
}

QStringList cControlHost::Warnings() const
{
    return mErrors + mWarnings.Warnings();
}

QPoint cControlHost::Scene(const QPointF& point, const QQuickItem* item) const
{
    return (item ? item : mItem)->mapToScene(point).toPoint();
}

void cControlHost::Click(const QPointF& point, const QQuickItem* item)
{
    QTest::mouseClick(mWindow, Qt::LeftButton, Qt::NoModifier, Scene(point, item));
}

void cControlHost::Trigger(const QString& timerName)
{
    QObject* timer = Find(timerName);
    if (timer) {
        // Emitting the Timer's triggered signal runs its handlers at once, without waiting for the
        // interval.
        QMetaObject::invokeMethod(timer, "triggered");
    } else {
        qWarning("No timer named %s", qPrintable(timerName));
    }
}
