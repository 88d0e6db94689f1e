#pragma once

#include <QObject>
#include <QString>

/// An item for the object list model: objectName (QObject's, role 257), then
/// `name` (258), `level` (259) with notify signals and `fixed` (260) without.
class cListItem : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString name READ GetName WRITE SetName NOTIFY nameChanged)
    Q_PROPERTY(int level READ GetLevel WRITE SetLevel NOTIFY levelChanged)
    Q_PROPERTY(int fixed READ GetFixed CONSTANT)

public:
    explicit cListItem(const QString& name = QString(), QObject* parent = nullptr)
        : QObject(parent)
        , mName(name)
    {
    }

    QString GetName() const { return mName; }
    int GetLevel() const { return mLevel; }
    int GetFixed() const { return 7; }

    void SetName(const QString& name)
    {
        if (name != mName) {
            mName = name;
            emit nameChanged();
        }
    }

    void SetLevel(int level)
    {
        if (level != mLevel) {
            mLevel = level;
            emit levelChanged();
        }
    }

signals:
    void nameChanged();
    void levelChanged();

private:
    QString mName;
    int mLevel = 0;
};

/// An item whose second property takes a name QML keeps for itself.
class cReservedNameItem : public QObject {
    Q_OBJECT
    Q_PROPERTY(int model READ GetModel CONSTANT)
    Q_PROPERTY(int other READ GetOther CONSTANT)

public:
    int GetModel() const { return 1; }
    int GetOther() const { return 2; }
};
