/*
 * Lets a QML path element follow a QPainterPathWrapper: setPath connects to the wrapper's signal,
 * each announcement copies the wrapper's path into mPath, and addToPath appends mPath to the path
 * being built.
 */
#include "ui/eq/QuickPathPainterPath.h"

QQuickPathPainterPath::QQuickPathPainterPath(QObject* parent)
    : QQuickCurve(parent)
{
}

void QQuickPathPainterPath::addToPath(QPainterPath& path, const QQuickPathData& data)
{
    Q_UNUSED(data)
    path.connectPath(mPath);
}

void QQuickPathPainterPath::setPath(QPainterPathWrapper* Path)
{
    if (Path == mWrapper) {
        return;
    }
    // The old wrapper is disconnected first, so its later announcements no longer replace the
    // path.
    if (mWrapper) {
        disconnect(mWrapper, &QPainterPathWrapper::painterPathChanged, this,
                   &QQuickPathPainterPath::updatePathFromWrapper);
    }
    mWrapper = Path;
    if (Path) {
        connect(Path, &QPainterPathWrapper::painterPathChanged, this, &QQuickPathPainterPath::updatePathFromWrapper);
    }
    // Pulls the path at once; with a null wrapper the last path stays.
    updatePathFromWrapper();
    emit pathChanged();
}

void QQuickPathPainterPath::setPathInternal(const QPainterPath& path)
{
    if (path != mPath) {
        mPath = path;
        emit changed();
    }
}

void QQuickPathPainterPath::updatePathFromWrapper()
{
    if (mWrapper) {
        setPathInternal(mWrapper->GetPath());
    }
}
