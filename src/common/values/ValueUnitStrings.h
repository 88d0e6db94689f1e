#pragma once

#include <QObject>
#include <QString>

/// Text meant for a translator (a unit name, for example).
using QStringTr = QString;

/// The two texts a user interface shows for a parameter code: the value and
/// its units, the units with their leading separator when they have one.
/// Copyable: the copy carries the two texts, never the source's QObject
/// identity (parent, connections).
/// Threading: owner thread.
class cValueUnitStrings : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString value READ GetValue WRITE SetValue NOTIFY valueChanged)
    Q_PROPERTY(QStringTr units READ GetUnits WRITE SetUnits NOTIFY unitsChanged)

public:
    cValueUnitStrings() = default;
    cValueUnitStrings(const QString& value, const QStringTr& units);
    cValueUnitStrings(const cValueUnitStrings& other);
    cValueUnitStrings& operator=(const cValueUnitStrings& other);
    ~cValueUnitStrings() override = default;

    QString GetValue() const { return mValue; }
    QStringTr GetUnits() const { return mUnits; }
    void SetValue(const QString& value);
    void SetUnits(const QStringTr& units);

signals:
    void valueChanged();
    void unitsChanged();

private:
    QString mValue;
    QStringTr mUnits;
};
