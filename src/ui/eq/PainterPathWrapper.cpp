/*
 * Stores a path and notifies QML on every set, even when the path is unchanged.
 */
#include "ui/eq/PainterPathWrapper.h"

QPainterPathWrapper::QPainterPathWrapper(QObject* parent)
    : QObject(parent)
{
}

void QPainterPathWrapper::SetPath(const QPainterPath& path)
{
    mPath = path;
    emit painterPathChanged();
}
