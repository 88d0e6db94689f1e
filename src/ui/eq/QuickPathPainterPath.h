#pragma once

#include "ui/eq/PainterPathWrapper.h"

#include <QPainterPath>
#include <QPointer>

#include <QtQuick/private/qquickpath_p.h>

/// A QML path element (PathPainterPath) that draws the painter path of a
/// QPainterPathWrapper inside a ShapePath, following it as it changes. It
/// joins the QML path with a line from the path's current end point.
/// Threading: GUI thread.
class QQuickPathPainterPath : public QQuickCurve {
    Q_OBJECT
    Q_PROPERTY(QPainterPathWrapper* path READ GetPath WRITE setPath NOTIFY pathChanged)

public:
    explicit QQuickPathPainterPath(QObject* parent = nullptr);

    QPainterPathWrapper* GetPath() const { return mWrapper; }
    const QPainterPath& GetPainterPath() const { return mPath; }
    void addToPath(QPainterPath& path, const QQuickPathData& data) override;

public slots:
    void setPath(QPainterPathWrapper* Path);
    void setPathInternal(const QPainterPath& path);
    void updatePathFromWrapper();

signals:
    void pathChanged();

private:
    QPainterPath mPath;
    QPointer<QPainterPathWrapper> mWrapper;
};
