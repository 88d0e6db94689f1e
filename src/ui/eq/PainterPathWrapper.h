#pragma once

#include <QObject>
#include <QPainterPath>

/// Carries one painter path to QML (a path element draws it); every set
/// announces the path, changed or not.
/// Threading: GUI thread.
class QPainterPathWrapper : public QObject {
    Q_OBJECT

public:
    explicit QPainterPathWrapper(QObject* parent = nullptr);

    const QPainterPath& GetPath() const { return mPath; }
    void SetPath(const QPainterPath& path);

signals:
    void painterPathChanged();

private:
    QPainterPath mPath;
};
