/*
 * Builds the role table an object list model shows QML from the properties of its item class, and
 * writes the error lines for refused moves and inserts. Each property that is not reserved gets a
 * role. A property with a notify signal also gets an entry that maps the signal's index to that
 * role, which is how a change in an item is traced to one role of one row.
 */
#include "gui/models/QQmlObjectListModelBase.h"

#include "kernel/Log.h"

#include <QDebug>
#include <QMetaProperty>
#include <QSet>

namespace {

// Properties start right after the qtObject role, so property 0 becomes role 257.
constexpr int kFirstPropertyRole = QQmlObjectListModelBase::kObjectRole + 1;

/// Names a delegate already uses for something else.
bool IsReservedRoleName(const QByteArray& name)
{
    static const QSet<QByteArray> reserved = {QByteArrayLiteral("id"), QByteArrayLiteral("index"),
                                              QByteArrayLiteral("class"), QByteArrayLiteral("model"),
                                              QByteArrayLiteral("modelData")};
    return reserved.contains(name);
}

} // namespace

void QQmlObjectListModelBase::BuildRoles(const QMetaObject& itemClass, const QByteArray& displayRole,
                                         const QByteArray& modelName, QHash<int, QByteArray>& roles,
                                         QHash<int, int>& signalToRole)
{
    if (!displayRole.isEmpty()) {
        // The display role only names itself here, and data() reads the property named by the
        // display role instead.
        roles.insert(Qt::DisplayRole, QByteArrayLiteral("display"));
    }
    roles.insert(kObjectRole, QByteArrayLiteral("qtObject"));
    // Role numbers follow property indices, so a reserved name leaves a gap.
    for (int i = 0; i < itemClass.propertyCount(); ++i) {
        const QMetaProperty property = itemClass.property(i);
        const QByteArray name(property.name());
        if (IsReservedRoleName(name)) {
            qWarning() << "Can't have" << name << "as a role name in" << modelName.constData();
            continue;
        }
        roles.insert(kFirstPropertyRole + i, name);
        if (property.hasNotifySignal()) {
            // Keyed by the signal's method index, the same number senderSignalIndex gives in the
            // change slot.
            signalToRole.insert(property.notifySignalIndex(), kFirstPropertyRole + i);
        }
    }
}

void QQmlObjectListModelBase::LogRefusedMove(int idx, int pos, int count)
{
    LOG_ERROR("QQmlObjectListModel: cannot move row %d to before row %d of %d", idx, pos, count);
}

void QQmlObjectListModelBase::LogRefusedInsert(int idx, int count)
{
    LOG_ERROR("QQmlObjectListModel: cannot insert at row %d of %d", idx, count);
}
