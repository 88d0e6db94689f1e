#pragma once

#include "support/WarningRecorder.h"

#include <QPointF>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>

class QQuickItem;

/// Makes the program's QML types and the singletons the editor's controls
/// use (Interpreter, Theme) known, as the start-up does. Call from
/// initTestCase; EndQmlControls from cleanupTestCase.
void StartQmlControls();
void EndQmlControls();

/// One control from the program's resources, loaded by its file name at the
/// resource root into a window of its own, or a QML text placed at the
/// resource root (so it reaches the controls as the windows do). Records every
/// warning from construction on.
/// Threading: GUI thread.
class cControlHost {
public:
    /// `file` at qrc:/, created with `properties`, in a window of `size`.
    cControlHost(const QString& file, const QVariantMap& properties, const QSize& size = QSize(400, 300));
    /// A QML text whose root is a Window; `Item()` is its child named "control".
    explicit cControlHost(const QByteArray& windowQml);
    ~cControlHost();
    cControlHost(const cControlHost&) = delete;
    cControlHost& operator=(const cControlHost&) = delete;

    bool Loaded() const { return mItem != nullptr; }
    QQuickItem* Item() const { return mItem; }
    QQuickWindow* Window() const { return mWindow; }
    /// A descendant of the loaded object by object name.
    template <typename tObject = QObject>
    tObject* Find(const QString& name) const
    {
        return mRoot ? mRoot->findChild<tObject*>(name) : nullptr;
    }
    /// Qt's warnings and the component's errors so far.
    QStringList Warnings() const;

    /// Scene position of a point of `item` (the control by default).
    QPoint Scene(const QPointF& point, const QQuickItem* item = nullptr) const;
    void Click(const QPointF& point, const QQuickItem* item = nullptr);
    /// Fires a QML Timer of the control as if its interval had passed.
    void Trigger(const QString& timerName);

private:
    void Show();

    cWarningRecorder mWarnings;
    QStringList mErrors;
    QQmlEngine mEngine;
    std::unique_ptr<QQuickWindow> mOwnWindow;
    std::unique_ptr<QObject> mRoot;
    QQuickWindow* mWindow = nullptr;
    QQuickItem* mItem = nullptr;
};
