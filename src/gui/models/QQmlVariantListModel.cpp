/*
 * A one-role list model for QML that keeps its QVariant items in mItems and tells views of every
 * change through the begin/end row calls of QAbstractListModel. Every insertion path ends in
 * insertList or prependList, and every removal in remove or clear; each of these then calls
 * UpdateCount, which emits countChanged only when the size really changed. Indices are checked
 * before any begin call, so a bad index never leaves a view halfway through a change.
 */
#include "gui/models/QQmlVariantListModel.h"

#include "kernel/Log.h"

QQmlVariantListModel::QQmlVariantListModel(QObject* parent)
    : QAbstractListModel(parent)
    , mRoles({{kVariantRole, QByteArrayLiteral("qtVariant")}})
{
}

QQmlVariantListModel::~QQmlVariantListModel()
{
    // Does nothing on an already empty list, so no signals are sent then.
    clear();
}

int QQmlVariantListModel::rowCount(const QModelIndex& parent) const
{
    // A list: rows hang from the root only, as Qt's model contract requires.
    return parent.isValid() ? 0 : mItems.count();
}

QVariant QQmlVariantListModel::data(const QModelIndex& index, int role) const
{
    // Any other role, or a row outside the list, gives an invalid QVariant.
    return role == kVariantRole && IsRow(index.row()) ? mItems.at(index.row()) : QVariant();
}

bool QQmlVariantListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != kVariantRole || !IsRow(index.row())) {
        return false;
    }
    mItems[index.row()] = value;
    emit dataChanged(index, index, {kVariantRole});
    return true;
}

QHash<int, QByteArray> QQmlVariantListModel::roleNames() const
{
    return mRoles;
}

void QQmlVariantListModel::clear()
{
    if (mItems.isEmpty()) {
        return;
    }
    // One removal covering rows 0 to count - 1 tells views that everything went at once.
    beginRemoveRows(QModelIndex(), 0, mItems.count() - 1);
    mItems.clear();
    endRemoveRows();
    UpdateCount();
}

int QQmlVariantListModel::count() const
{
    return mItems.count();
}

bool QQmlVariantListModel::isEmpty() const
{
    return mItems.isEmpty();
}

void QQmlVariantListModel::append(const QVariant& item)
{
    insert(mItems.count(), item);
}

void QQmlVariantListModel::prepend(const QVariant& item)
{
    insert(0, item);
}

void QQmlVariantListModel::insert(int idx, const QVariant& item)
{
    insertList(idx, {item});
}

void QQmlVariantListModel::appendList(const QVariantList& itemList)
{
    insertList(mItems.count(), itemList);
}

void QQmlVariantListModel::prependList(const QVariantList& itemList)
{
    if (itemList.isEmpty()) {
        return;
    }
    // Each item is put at the front in turn, so prependList([a, b]) on [x] gives [b, a, x].
    beginInsertRows(QModelIndex(), 0, itemList.count() - 1);
    for (const QVariant& item : itemList) {
        mItems.prepend(item);
    }
    endInsertRows();
    UpdateCount();
}

void QQmlVariantListModel::insertList(int idx, const QVariantList& itemList)
{
    if (itemList.isEmpty() || !CheckInsertPosition(idx)) {
        return;
    }
    // For example, two items at idx 1 announce rows 1 to 2, and then go in at 1 and 2, keeping
    // their order.
    beginInsertRows(QModelIndex(), idx, idx + itemList.count() - 1);
    for (int i = 0; i < itemList.count(); ++i) {
        mItems.insert(idx + i, itemList.at(i));
    }
    endInsertRows();
    UpdateCount();
}

void QQmlVariantListModel::replace(int pos, const QVariant& item)
{
    // An out-of-range pos makes index() return an invalid index, so setData refuses it and nothing
    // is logged.
    setData(index(pos), item, kVariantRole);
}

void QQmlVariantListModel::move(int idx, int pos)
{
    if (idx == pos) {
        return;
    }
    if (!IsRow(idx) || !IsRow(pos)) {
        LOG_ERROR("QQmlVariantListModel: cannot move row %d to %d of %d", idx, pos, mItems.count());
        return;
    }
    // Views count the destination before the move: one past pos going down.
    if (!beginMoveRows(QModelIndex(), idx, idx, QModelIndex(), pos > idx ? pos + 1 : pos)) {
        return;
    }
    // The count stays the same, so there is no UpdateCount here; moving row 0 to 2 passes
    // destination 3 above.
    mItems.move(idx, pos);
    endMoveRows();
}

void QQmlVariantListModel::remove(int idx)
{
    if (!IsRow(idx)) {
        return;
    }
    beginRemoveRows(QModelIndex(), idx, idx);
    mItems.removeAt(idx);
    endRemoveRows();
    UpdateCount();
}

QVariant QQmlVariantListModel::get(int idx) const
{
    return IsRow(idx) ? mItems.at(idx) : QVariant();
}

QVariantList QQmlVariantListModel::list() const
{
    return mItems;
}

bool QQmlVariantListModel::CheckInsertPosition(int idx) const
{
    if (idx >= 0 && idx <= mItems.count()) {
        return true;
    }
    LOG_ERROR("QQmlVariantListModel: cannot insert at row %d of %d", idx, mItems.count());
    return false;
}

void QQmlVariantListModel::UpdateCount()
{
    // Compares against the last announced value, so moves and replacements never emit
    // countChanged.
    if (mCount != mItems.count()) {
        mCount = mItems.count();
        emit countChanged(mCount);
    }
}
