#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QVariant>
#include <QVariantList>

/// A one-column list of QVariant items for QML views, read through the role
/// "qtVariant" and changed through the slots. Indices from QML are checked:
/// one outside the list changes nothing.
/// Threading: GUI thread.
class QQmlVariantListModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    static constexpr int kVariantRole = Qt::UserRole; // 256, "qtVariant"

    explicit QQmlVariantListModel(QObject* parent = nullptr);
    /// Empties the list first, so views and countChanged hear of it.
    ~QQmlVariantListModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QHash<int, QByteArray> roleNames() const override;

public slots:
    void clear();
    int count() const;
    bool isEmpty() const;
    void append(const QVariant& item);
    void prepend(const QVariant& item);
    /// idx from 0 to count.
    void insert(int idx, const QVariant& item);
    void appendList(const QVariantList& itemList);
    /// The items end up before the old first one, in reverse order.
    void prependList(const QVariantList& itemList);
    /// idx from 0 to count; the items keep their order.
    void insertList(int idx, const QVariantList& itemList);
    void replace(int pos, const QVariant& item);
    /// The item at idx ends at position pos (both within the list).
    void move(int idx, int pos);
    void remove(int idx);
    /// The item at idx, or an invalid QVariant outside the list.
    QVariant get(int idx) const;
    QVariantList list() const;

signals:
    void countChanged(int count);

private:
    bool IsRow(int row) const { return row >= 0 && row < mItems.count(); }
    /// Logs and says false unless 0 <= idx <= count.
    bool CheckInsertPosition(int idx) const;
    void UpdateCount();

    int mCount = 0; // as last announced by countChanged
    QVariantList mItems;
    QHash<int, QByteArray> mRoles;
};
