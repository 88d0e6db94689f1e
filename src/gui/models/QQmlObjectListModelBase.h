#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QJSValue>
#include <QObject>
#include <QVariantList>

/// What QML sees of an object list model, whatever the item class: the count
/// and the slots that read and change the list. QQmlObjectListModel<T>
/// implements them for items of class T.
/// Threading: GUI thread.
class QQmlObjectListModelBase : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    static constexpr int kObjectRole = Qt::UserRole; // 256, "qtObject"

    using QAbstractListModel::QAbstractListModel;

public slots:
    virtual int size() const = 0;
    virtual int count() const = 0;
    virtual bool isEmpty() const = 0;
    virtual bool contains(QObject* item) const = 0;
    virtual int indexOf(QObject* item) const = 0;
    virtual int roleForName(const QByteArray& name) const = 0;
    virtual void clear() = 0;
    virtual void append(QObject* item) = 0;
    virtual void prepend(QObject* item) = 0;
    /// idx from 0 to count.
    virtual void insert(int idx, QObject* item) = 0;
    /// Moves the item at idx to before the item now at pos (pos up to count).
    virtual void move(int idx, int pos) = 0;
    virtual void remove(QObject* item) = 0;
    virtual void remove(int idx) = 0;
    virtual QObject* get(int idx) const = 0;
    virtual QObject* get(const QString& uid) const = 0;
    virtual QObject* getFirst() const = 0;
    virtual QObject* getLast() const = 0;
    virtual QVariantList toVarArray() const = 0;
    /// Calls Function with each item, in row order, as the JavaScript engine
    /// that owns the model wraps it.
    virtual void map(const QJSValue& Function) = 0;

protected slots:
    /// An item's notify signal: refreshes that role of that row.
    virtual void onItemPropertyChanged() = 0;

signals:
    void countChanged();

protected:
    /// Roles from the properties of `itemClass`: 0 "display" when `displayRole`
    /// is set, 256 "qtObject", then 257 + the property index for each property
    /// whose name QML leaves free; `signalToRole` gets each notify signal's
    /// role. `modelName` names the model in the warning for a reserved name.
    static void BuildRoles(const QMetaObject& itemClass, const QByteArray& displayRole, const QByteArray& modelName,
                           QHash<int, QByteArray>& roles, QHash<int, int>& signalToRole);
    /// Logs that idx lies outside the list or that Qt refused the move.
    static void LogRefusedMove(int idx, int pos, int count);
    static void LogRefusedInsert(int idx, int count);
};
