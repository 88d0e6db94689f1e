/*
 * Tests QQmlObjectListModel<cListItem> through its list calls, its Qt item model interface and its
 * JavaScript hooks. Most tests build items owned by an sItems fixture rather than the model,
 * append them, and then check the order through the name role, the signals through QSignalSpy and
 * the log through cLogCapture. QAbstractItemModelTester watches several tests, so every insert,
 * move and remove must also keep Qt's model rules. Role numbers follow the item's property order
 * from 257, and 256 holds the item itself.
 */
#include "gui/QQmlObjectListModelTest.h"

#include "gui/ListItems.h"
#include "gui/models/QQmlObjectListModel.h"
#include "support/LogCapture.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QPointer>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace {

using tModel = QQmlObjectListModel<cListItem>;
using tAction = std::function<void(tModel&)>;

// Qt::UserRole, 256, is the item itself, "qtObject"; properties follow in declaration order from
// 257, starting with QObject's own objectName.
constexpr int kObjectNameRole = 257;
constexpr int kNameRole = 258;
constexpr int kLevelRole = 259;
constexpr int kFixedRole = 260;

/// The items' names as one string, "ABC".
QString Names(const tModel& model)
{
    // Reads through data() and the name role rather than the items, so it shows the order a view
    // would see.
    QString names;
    for (int row = 0; row < model.rowCount(); ++row) {
        names += model.data(model.index(row), kNameRole).toString();
    }
    return names;
}

/// Items "A", "B", "C" ... owned by the fixture, not the model.
struct sItems {
    // Parent of every item, so the items are deleted with the fixture and never by a model that
    // did not adopt them.
    QObject owner;
    QList<cListItem*> items;

    explicit sItems(int count)
    {
        for (int i = 0; i < count; ++i) {
            items.append(new cListItem(QString(QLatin1Char(char('A' + i))), &owner));
        }
    }

    void AppendTo(tModel& model) const
    {
        for (cListItem* item : items) {
            model.append(item);
        }
    }
};

void FlushDeleteLater()
{
    // Objects passed to deleteLater die only when their DeferredDelete events are delivered; this
    // delivers them now, with no event loop running.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// Lets a tAction sit in a QVariant, which the action column of outOfRange_changesNothing needs.
Q_DECLARE_METATYPE(std::function<void(QQmlObjectListModel<cListItem>&)>)

void cQQmlObjectListModelTest::everySlot_keepsViewsConsistent()
{
    // Declared before the model, so the model is destroyed first and never outlives the items it
    // holds.
    sItems f(5);
    tModel model;
    // Checks every change signal against Qt's model rules and fails the test on any breach.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy count(&model, &tModel::countChanged);
    // B; then A B; inserting at 2 on a list of two appends D; inserting at 2 again puts C before
    // D; then E gives A B C D E.
    model.append(f.items[1]);
    model.prepend(f.items[0]);
    model.insert(2, f.items[3]);
    model.insert(2, f.items[2]);
    model.append(f.items[4]);
    QCOMPARE(Names(model), QStringLiteral("ABCDE"));
    // Position 5 is past the last row, so A goes to the end, giving B C D E A; then row 4, A, goes
    // back to the front.
    model.move(0, 5);
    model.move(4, 0);
    QCOMPARE(Names(model), QStringLiteral("ABCDE"));
    QVERIFY(model.contains(f.items[2]));
    QCOMPARE(model.indexOf(f.items[3]), 3);
    QCOMPARE(model.roleForName(QByteArrayLiteral("level")), kLevelRole);
    QCOMPARE(model.roleForName(QByteArrayLiteral("nothing")), -1);
    QCOMPARE(model.get(2), f.items[2]);
    QCOMPARE(model.getFirst(), f.items[0]);
    QCOMPARE(model.getLast(), f.items[4]);
    // Removing by pointer drops B and removing row 0 drops A, leaving C D E.
    model.remove(f.items[1]);
    model.remove(0);
    QCOMPARE(Names(model), QStringLiteral("CDE"));
    QVERIFY(!model.contains(f.items[1]));
    QCOMPARE(model.size(), 3);
    QCOMPARE(model.property("count").toInt(), 3);
    model.clear();
    QVERIFY(model.isEmpty());
    QCOMPARE(model.count(), 0);
    // Five insertions, two removals and the clear give 8; the two moves change no count.
    QCOMPARE(count.count(), 8);
}

void cQQmlObjectListModelTest::roles_followPropertyIndices()
{
    const tModel model;
    const QHash<int, QByteArray> roles {{256, QByteArrayLiteral("qtObject")},
                                        {kObjectNameRole, QByteArrayLiteral("objectName")},
                                        {kNameRole, QByteArrayLiteral("name")},
                                        {kLevelRole, QByteArrayLiteral("level")},
                                        {kFixedRole, QByteArrayLiteral("fixed")}};
    // fixed is read-only yet still gets a role.
    QCOMPARE(model.roleNames(), roles);
}

void cQQmlObjectListModelTest::roles_reservedNameWarnsAndLeavesAGap()
{
    QTest::ignoreMessage(QtWarningMsg,
                         "Can't have \"model\" as a role name in QQmlObjectListModel<cReservedNameItem>");
    const QQmlObjectListModel<cReservedNameItem> model;
    // "model" would have taken 258; it is left out and "other" keeps its own place, 259, so 258
    // stays empty.
    const QHash<int, QByteArray> roles {{256, QByteArrayLiteral("qtObject")},
                                        {kObjectNameRole, QByteArrayLiteral("objectName")},
                                        {kLevelRole, QByteArrayLiteral("other")}};
    QCOMPARE(model.roleNames(), roles);
}

void cQQmlObjectListModelTest::data_readsPropertiesAndTheItem()
{
    sItems f(1);
    f.items[0]->setObjectName(QStringLiteral("first"));
    tModel model;
    f.AppendTo(model);
    const QModelIndex row = model.index(0);
    // Role 256 hands back the item itself as a QObject*.
    QCOMPARE(model.data(row, 256).value<QObject*>(), f.items[0]);
    QCOMPARE(model.data(row, kObjectNameRole).toString(), QStringLiteral("first"));
    QCOMPARE(model.data(row, kNameRole).toString(), QStringLiteral("A"));
    QCOMPARE(model.data(row, kFixedRole).toInt(), 7);
    // Without a display property, the display role holds nothing.
    QVERIFY(!model.data(row, Qt::DisplayRole).isValid());
    QVERIFY(!model.data(row, 300).isValid());
    // Row 1 does not exist in a one-row model.
    QVERIFY(!model.data(model.index(1), kNameRole).isValid());
}

void cQQmlObjectListModelTest::setData_writesPropertiesButNeverTheItem()
{
    sItems f(2);
    tModel model;
    f.AppendTo(model);
    // The write goes to the item's property through its WRITE function.
    QVERIFY(model.setData(model.index(1), 5, kLevelRole));
    QCOMPARE(f.items[1]->GetLevel(), 5);
    // The item role cannot be written, so setData can never swap a row for another item.
    QVERIFY(!model.setData(model.index(0), QVariant::fromValue<QObject*>(f.items[1]), 256));
    QCOMPARE(model.get(0), f.items[0]);
    QVERIFY(!model.setData(model.index(0), 3, kFixedRole)); // read-only property
    QVERIFY(!model.setData(model.index(0), 3, 300));
    // Row 2 is past the end of a two-row model.
    QVERIFY(!model.setData(model.index(2), 3, kLevelRole));
}

void cQQmlObjectListModelTest::propertyChange_refreshesThatRoleOfThatRow()
{
    sItems f(4);
    tModel model;
    f.AppendTo(model);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // A change made on the item itself, with no call on the model.
    f.items[3]->SetLevel(9);
    QVERIFY(model.setData(model.index(1), QStringLiteral("Bee"), kNameRole));
    // Each change is reported once, the one made through setData included, naming only its own row
    // and role.
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 3);
    QCOMPARE(changed.at(0).at(1).toModelIndex().row(), 3);
    QCOMPARE(changed.at(0).at(2).value<QVector<int>>(), QVector<int>({kLevelRole}));
    QCOMPARE(changed.at(1).at(0).toModelIndex().row(), 1);
    QCOMPARE(changed.at(1).at(2).value<QVector<int>>(), QVector<int>({kNameRole}));
}

void cQQmlObjectListModelTest::displayRole_followsItsProperty()
{
    sItems f(1);
    // The second argument names the property that also answers Qt::DisplayRole.
    tModel model(nullptr, QByteArrayLiteral("name"));
    f.AppendTo(model);
    QCOMPARE(model.roleNames().value(Qt::DisplayRole), QByteArrayLiteral("display"));
    QCOMPARE(model.data(model.index(0), Qt::DisplayRole).toString(), QStringLiteral("A"));
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    f.items[0]->SetName(QStringLiteral("Z"));
    QCOMPARE(changed.count(), 1);
    // One signal carries both the property's role and the display role it backs.
    QCOMPARE(changed.at(0).at(2).value<QVector<int>>(), QVector<int>({kNameRole, Qt::DisplayRole}));
}

void cQQmlObjectListModelTest::append_ignoresObjectsOfAnotherClass()
{
    tModel model;
    QObject stranger;
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy count(&model, &tModel::countChanged);
    // A plain QObject is not a cListItem, and nullptr is no item, so both are dropped.
    model.append(&stranger);
    model.insert(0, nullptr);
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(inserted.count(), 0);
    QCOMPARE(count.count(), 0);
    // A refused object is not adopted either.
    QCOMPARE(stranger.parent(), nullptr);
}

void cQQmlObjectListModelTest::ownership_modelDeletesOnlyItsOwnItems()
{
    sItems f(1);
    // It has no parent, so the model takes it.
    QPointer<cListItem> owned = new cListItem(QStringLiteral("owned"));
    QPointer<cListItem> other = f.items[0];
    tModel model;
    model.append(owned);
    model.append(other);
    QCOMPARE(owned->parent(), &model);
    // An item that already has a parent keeps it.
    QCOMPARE(other->parent(), &f.owner);
    model.remove(0);
    QVERIFY(owned); // later, not inside the call
    FlushDeleteLater();
    QVERIFY(!owned);
    // other survives the clear because the model never became its parent.
    model.clear();
    FlushDeleteLater();
    QVERIFY(other);
}

void cQQmlObjectListModelTest::removedItem_noLongerRefreshesTheModel()
{
    sItems f(2);
    tModel model;
    f.AppendTo(model);
    model.remove(f.items[0]);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // Removal disconnects the item, so its changes no longer reach the model.
    f.items[0]->SetLevel(4);
    QCOMPARE(changed.count(), 0);
    f.items[1]->SetLevel(4);
    QCOMPARE(changed.count(), 1);
}

void cQQmlObjectListModelTest::move_placesBeforePos_data()
{
    QTest::addColumn<int>("idx");
    QTest::addColumn<int>("pos");
    QTest::addColumn<QString>("names");
    // pos counts rows before the move, as beginMoveRows does: A placed before row 2, C, gives B A
    // C.
    QTest::newRow("first before the last") << 0 << 2 << QStringLiteral("BAC");
    QTest::newRow("last to the front") << 2 << 0 << QStringLiteral("CAB");
    // pos 3, one past the last row, moves A to the end.
    QTest::newRow("first to the end") << 0 << 3 << QStringLiteral("BCA");
    QTest::newRow("middle up one") << 1 << 0 << QStringLiteral("BAC");
}

void cQQmlObjectListModelTest::move_placesBeforePos()
{
    QFETCH(int, idx);
    QFETCH(int, pos);
    QFETCH(QString, names);
    sItems f(3);
    tModel model;
    f.AppendTo(model);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);
    model.move(idx, pos);
    QCOMPARE(Names(model), names);
    QCOMPARE(moved.count(), 1);
}

void cQQmlObjectListModelTest::outOfRange_changesNothing_data()
{
    QTest::addColumn<tAction>("action");
    QTest::addColumn<bool>("logged");
    // Parented to the model, so a refused item is deleted along with it.
    QTest::newRow("insert before the first row") << tAction([](tModel& m) { m.insert(-1, new cListItem(QString(), &m)); }) << true;
    // With three rows, 3 would append; 4 is beyond that.
    QTest::newRow("insert past the end") << tAction([](tModel& m) { m.insert(4, new cListItem(QString(), &m)); }) << true;
    QTest::newRow("move from before the first row") << tAction([](tModel& m) { m.move(-1, 0); }) << true;
    QTest::newRow("move from past the end") << tAction([](tModel& m) { m.move(3, 0); }) << true;
    // 3 is the end and allowed; 4 is past it.
    QTest::newRow("move to past the end") << tAction([](tModel& m) { m.move(0, 4); }) << true;
    QTest::newRow("move to before the first row") << tAction([](tModel& m) { m.move(1, -1); }) << true;
    // Qt refuses to move a row to before the next row: it is there already.
    QTest::newRow("move onto its own place") << tAction([](tModel& m) { m.move(1, 2); }) << true;
    // A move onto itself is ignored without a log line, unlike the refusals above.
    QTest::newRow("move onto itself") << tAction([](tModel& m) { m.move(1, 1); }) << false;
    QTest::newRow("remove past the end") << tAction([](tModel& m) { m.remove(3); }) << false;
    // The model is not among its own items, so removing it does nothing and logs nothing.
    QTest::newRow("remove a stranger") << tAction([](tModel& m) { m.remove(static_cast<QObject*>(&m)); }) << false;
}

void cQQmlObjectListModelTest::outOfRange_changesNothing()
{
    QFETCH(tAction, action);
    QFETCH(bool, logged);
    sItems f(3);
    tModel model;
    f.AppendTo(model);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);
    QSignalSpy count(&model, &tModel::countChanged);
    cLogCapture log;
    action(model);
    QCOMPARE(Names(model), QStringLiteral("ABC"));
    // No insert, remove, move or count signal of any kind.
    QCOMPARE(inserted.count() + removed.count() + moved.count() + count.count(), 0);
    // Each refused call logs exactly once, and each ignored one logs nothing.
    QCOMPARE(log.Count(QStringLiteral("ERROR: QQmlObjectListModel: cannot")), logged ? 1 : 0);
}

void cQQmlObjectListModelTest::lookups_emptyOrOutOfRangeGiveNull()
{
    tModel model;
    // An empty model has no first or last item.
    QCOMPARE(model.getFirst(), nullptr);
    QCOMPARE(model.getLast(), nullptr);
    sItems f(3);
    f.AppendTo(model);
    QCOMPARE(model.get(5), nullptr);
    QCOMPARE(model.get(-1), nullptr);
    QCOMPARE(model.get(QStringLiteral("A")), nullptr); // no uid role
}

void cQQmlObjectListModelTest::uid_findsItemsByTheirKey()
{
    sItems f(2);
    // The third argument names the property whose value is each item's key for get(QString).
    tModel model(nullptr, QByteArray(), QByteArrayLiteral("name"));
    f.AppendTo(model);
    QCOMPARE(model.get(QStringLiteral("B")), f.items[1]);
    // The key follows a rename: the old name finds nothing, and the new one finds the item.
    f.items[1]->SetName(QStringLiteral("Bee"));
    QCOMPARE(model.get(QStringLiteral("B")), nullptr);
    QCOMPARE(model.get(QStringLiteral("Bee")), f.items[1]);
    // An item with an empty name no longer answers to its old key.
    f.items[0]->SetName(QString());
    QCOMPARE(model.get(QStringLiteral("A")), nullptr);
    // Removal drops the key as well.
    model.remove(1);
    QCOMPARE(model.get(QStringLiteral("Bee")), nullptr);
}

void cQQmlObjectListModelTest::toVarArray_holdsTheItemsInOrder()
{
    sItems f(2);
    tModel model;
    f.AppendTo(model);
    const QVariantList items = model.toVarArray();
    QCOMPARE(items.size(), 2);
    QCOMPARE(items.at(0).value<cListItem*>(), f.items[0]);
    QCOMPARE(items.at(1).value<cListItem*>(), f.items[1]);
    // Each entry holds the item's own class, not a plain QObject*.
    QCOMPARE(QByteArray(items.at(0).typeName()), QByteArrayLiteral("cListItem*"));
}

void cQQmlObjectListModelTest::map_callsTheFunctionWithEachItem()
{
    QQmlEngine engine;
    sItems f(3);
    tModel model;
    // Keeps the JavaScript engine from deleting the stack-allocated model when it collects
    // garbage.
    QQmlEngine::setObjectOwnership(&model, QQmlEngine::CppOwnership);
    engine.newQObject(&model); // the model now belongs to this engine
    f.AppendTo(model);
    QJSValue names = engine.newArray();
    engine.globalObject().setProperty(QStringLiteral("names"), names);
    // The function is called once per item in row order, so the names join to ABC.
    model.map(engine.evaluate(QStringLiteral("(function(item) { names.push(item.name); })")));
    QCOMPARE(engine.evaluate(QStringLiteral("names.join('')")).toString(), QStringLiteral("ABC"));
}

void cQQmlObjectListModelTest::map_withoutEngineLogsAndDoesNothing()
{
    sItems f(1);
    tModel model;
    f.AppendTo(model);
    cLogCapture log;
    // The model was never handed to an engine, so map logs one error and calls nothing.
    model.map(QJSValue());
    QCOMPARE(log.Count(QStringLiteral("ERROR: QQmlObjectListModel<cListItem>::map: the model belongs to no "
                                      "JavaScript engine")),
             1);
}
