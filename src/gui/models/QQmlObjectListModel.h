#pragma once

#include "gui/models/QQmlObjectListModelBase.h"
#include "kernel/Log.h"

#include <QJSEngine>
#include <QList>
#include <QMetaMethod>
#include <QVariant>
#include <QVector>

/// A list of QObject items of class T for QML views. Every property of T is a
/// role, and an item's notify signal refreshes exactly that role of its row.
/// Items without a parent become the model's and are deleted (later) when they
/// leave it; items with another parent are only watched. With a uid role name
/// the items are also found by that property's text (get(uid)). Indices from
/// QML are checked: one outside the list changes nothing.
/// Threading: GUI thread.
template <class T>
class QQmlObjectListModel : public QQmlObjectListModelBase {
public:
    explicit QQmlObjectListModel(QObject* parent = nullptr, const QByteArray& displayRole = QByteArray(),
                                 const QByteArray& uidRole = QByteArray())
        : QQmlObjectListModelBase(parent)
        , mUidRoleName(uidRole)
        , mDisplayRoleName(displayRole)
        , mHandler(staticMetaObject.method(staticMetaObject.indexOfSlot("onItemPropertyChanged()")))
    {
        BuildRoles(T::staticMetaObject, displayRole, ModelName(), mRoles, mSignalToRole);
    }

    /// Rows hang from the root only, as Qt's model contract requires of a list.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : mItems.count();
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        T* item = At(index.row());
        const QByteArray name = RoleName(role);
        if (!item || name.isEmpty()) {
            return QVariant();
        }
        return role == kObjectRole ? QVariant::fromValue<QObject*>(item) : item->property(name.constData());
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        T* item = At(index.row());
        const QByteArray name = RoleName(role);
        // The item's own notify signal refreshes the row.
        return item && role != kObjectRole && !name.isEmpty() && item->setProperty(name.constData(), value);
    }

    QHash<int, QByteArray> roleNames() const override { return mRoles; }

    int size() const override { return mCount; }
    int count() const override { return mCount; }
    bool isEmpty() const override { return mItems.isEmpty(); }
    bool contains(QObject* item) const override { return mItems.contains(qobject_cast<T*>(item)); }
    int indexOf(QObject* item) const override { return mItems.indexOf(qobject_cast<T*>(item)); }
    int roleForName(const QByteArray& name) const override { return mRoles.key(name, -1); }

    void clear() override
    {
        if (mItems.isEmpty()) {
            return;
        }
        beginRemoveRows(QModelIndex(), 0, mItems.count() - 1);
        for (T* item : qAsConst(mItems)) {
            Detach(item);
        }
        mItems.clear();
        endRemoveRows();
        UpdateCount();
    }

    void append(QObject* item) override { insert(mItems.count(), item); }
    void prepend(QObject* item) override { insert(0, item); }

    void insert(int idx, QObject* item) override
    {
        T* t = qobject_cast<T*>(item);
        if (!t) {
            return;
        }
        if (idx < 0 || idx > mItems.count()) {
            LogRefusedInsert(idx, mItems.count());
            return;
        }
        beginInsertRows(QModelIndex(), idx, idx);
        mItems.insert(idx, t);
        Attach(t);
        endInsertRows();
        UpdateCount();
    }

    void move(int idx, int pos) override
    {
        if (idx == pos) {
            return;
        }
        // Qt refuses a move onto the row's own place (pos == idx + 1).
        if (!At(idx) || pos < 0 || pos > mItems.count() || !beginMoveRows(QModelIndex(), idx, idx, QModelIndex(), pos)) {
            LogRefusedMove(idx, pos, mItems.count());
            return;
        }
        mItems.move(idx, pos > idx ? pos - 1 : pos);
        endMoveRows();
    }

    void remove(QObject* item) override { remove(indexOf(item)); }

    void remove(int idx) override
    {
        T* item = At(idx);
        if (!item) {
            return;
        }
        beginRemoveRows(QModelIndex(), idx, idx);
        mItems.removeAt(idx);
        Detach(item);
        endRemoveRows();
        UpdateCount();
    }

    QObject* get(int idx) const override { return At(idx); }
    QObject* get(const QString& uid) const override { return mIndexByUid.value(uid, nullptr); }
    QObject* getFirst() const override { return mItems.isEmpty() ? nullptr : mItems.first(); }
    QObject* getLast() const override { return mItems.isEmpty() ? nullptr : mItems.last(); }

    QVariantList toVarArray() const override
    {
        QVariantList items;
        items.reserve(mItems.count());
        for (T* item : mItems) {
            items.append(QVariant::fromValue<T*>(item));
        }
        return items;
    }

    void map(const QJSValue& Function) override
    {
        QJSEngine* engine = qjsEngine(this);
        if (!engine) {
            LOG_ERROR("%s::map: the model belongs to no JavaScript engine", ModelName().constData());
            return;
        }
        // A copy: the function may change the list.
        const QList<T*> items = mItems;
        for (T* item : items) {
            QJSValue callable = Function;
            callable.call({engine->newQObject(item)});
        }
    }

protected:
    void onItemPropertyChanged() override
    {
        T* item = qobject_cast<T*>(sender());
        const int row = mItems.indexOf(item);
        const int role = mSignalToRole.value(senderSignalIndex(), -1);
        if (row < 0 || role < 0) {
            return;
        }
        QVector<int> roles {role};
        if (mRoles.value(role) == mDisplayRoleName) {
            roles.append(Qt::DisplayRole);
        }
        emit dataChanged(index(row), index(row), roles);
        if (!mUidRoleName.isEmpty() && mRoles.value(role) == mUidRoleName) {
            IndexByUid(item);
        }
    }

private:
    /// "QQmlObjectListModel<" T's class name ">", for log lines and warnings.
    static const QByteArray& ModelName()
    {
        static const QByteArray name =
            QByteArrayLiteral("QQmlObjectListModel<") + T::staticMetaObject.className() + '>';
        return name;
    }

    T* At(int row) const { return row >= 0 && row < mItems.count() ? mItems.at(row) : nullptr; }
    QByteArray RoleName(int role) const { return role == Qt::DisplayRole ? mDisplayRoleName : mRoles.value(role); }

    void Attach(T* item)
    {
        if (!item->parent()) {
            item->setParent(this);
        }
        for (auto it = mSignalToRole.cbegin(); it != mSignalToRole.cend(); ++it) {
            connect(item, T::staticMetaObject.method(it.key()), this, mHandler, Qt::UniqueConnection);
        }
        IndexByUid(item);
    }

    void Detach(T* item)
    {
        disconnect(this, nullptr, item, nullptr);
        disconnect(item, nullptr, this, nullptr);
        if (!mUidRoleName.isEmpty()) {
            mIndexByUid.remove(mIndexByUid.key(item));
        }
        if (item->parent() == this) {
            item->deleteLater();
        }
    }

    /// Files the item under its uid property's text, dropping any older key.
    void IndexByUid(T* item)
    {
        if (mUidRoleName.isEmpty()) {
            return;
        }
        mIndexByUid.remove(mIndexByUid.key(item));
        const QString key = item->property(mUidRoleName.constData()).toString();
        if (!key.isEmpty()) {
            mIndexByUid.insert(key, item);
        }
    }

    void UpdateCount()
    {
        if (mCount != mItems.count()) {
            mCount = mItems.count();
            emit countChanged();
        }
    }

    int mCount = 0; // as last announced by countChanged
    QByteArray mUidRoleName;
    QByteArray mDisplayRoleName;
    QMetaMethod mHandler;
    QHash<int, QByteArray> mRoles;
    QHash<int, int> mSignalToRole;
    QList<T*> mItems;
    QHash<QString, T*> mIndexByUid;
};
