/*
 * Tests that every mutating slot of the variant list model keeps its rows, count and change
 * signals consistent. Each test builds a fresh model, often from one-letter strings, and attaches
 * a QAbstractItemModelTester and signal spies before acting. Letters() then reads the whole list
 * back as one string. The data-driven tests store each action as a std::function column, so the
 * model needs no other setup per row. Out-of-range calls must leave the list unchanged, emit no
 * signal, and log an error only for insert, insertList and move.
 */
#include "gui/QQmlVariantListModelTest.h"

#include "gui/models/QQmlVariantListModel.h"
#include "support/LogCapture.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

namespace {

using tModel = QQmlVariantListModel;
using tAction = std::function<void(tModel&)>;

// The role under which each item is read through data() and written through setData(), and the
// only role that replace() reports in dataChanged.
const int kRole = tModel::kVariantRole;

// One single-character string per letter, in order: "cd" gives {"c", "d"}, and an empty string
// gives an empty list.
QVariantList Strings(const char* letters)
{
    QVariantList list;
    for (const char* c = letters; *c; ++c) {
        list.append(QString(QLatin1Char(*c)));
    }
    return list;
}

/// The items as one string, "abc".
QString Letters(const tModel& model)
{
    QString letters;
    // Each item goes through toString(), so a numeric item adds its digits.
    for (const QVariant& item : model.list()) {
        letters += item.toString();
    }
    return letters;
}

/// Every signal by which the model tells views or QML of a change.
struct sModelSpies {
    // Each spy attaches when the struct is built, so only signals emitted after that point are
    // counted.
    QSignalSpy inserted;
    QSignalSpy removed;
    QSignalSpy moved;
    QSignalSpy changed;
    QSignalSpy count;

    explicit sModelSpies(tModel& model)
        : inserted(&model, &QAbstractItemModel::rowsInserted)
        , removed(&model, &QAbstractItemModel::rowsRemoved)
        , moved(&model, &QAbstractItemModel::rowsMoved)
        , changed(&model, &QAbstractItemModel::dataChanged)
        , count(&model, &tModel::countChanged)
    {
    }

    // Zero means the model told views and QML nothing at all, which is what no-op calls must
    // achieve.
    int Total() const { return inserted.count() + removed.count() + moved.count() + changed.count() + count.count(); }
};

} // namespace

// This registration lets the tAction column hold a std::function in the QtTest data table and lets
// QFETCH read it back.
Q_DECLARE_METATYPE(std::function<void(QQmlVariantListModel&)>)

void cQQmlVariantListModelTest::everySlot_keepsViewsConsistent()
{
    tModel model;
    // The tester checks the model's row bookkeeping after every change below and reports any
    // breach as a QtTest failure.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.append(QStringLiteral("b"));
    model.prepend(QStringLiteral("a"));
    // Inserting at index 2 of the two-item list "ab" is allowed because it equals the count, so
    // the item goes at the end: "abe". The insertList below then gives "abcde".
    model.insert(2, QStringLiteral("e"));
    model.insertList(2, Strings("cd"));
    QCOMPARE(Letters(model), QStringLiteral("abcde"));
    model.appendList(Strings("fg"));
    // prependList puts each item at the front in turn, so "yz" comes out as "zy" ahead of
    // "abcdefg".
    model.prependList(Strings("yz"));
    QCOMPARE(Letters(model), QStringLiteral("zyabcdefg"));
    // pos is the index the item ends at. Moving 0 to 8 gives "yabcdefgz", and moving 8 to 1 then
    // gives "yzabcdefg".
    model.move(0, 8);
    model.move(8, 1);
    QCOMPARE(Letters(model), QStringLiteral("yzabcdefg"));
    model.replace(0, QStringLiteral("Y"));
    QVERIFY(model.setData(model.index(1), QStringLiteral("Z"), kRole));
    // Index 2 of "YZabcdefg" is 'a', which leaves "YZbcdefg", so index 3 holds "c".
    model.remove(2);
    QCOMPARE(Letters(model), QStringLiteral("YZbcdefg"));
    QCOMPARE(model.get(3), QVariant(QStringLiteral("c")));
    QCOMPARE(model.data(model.index(3), kRole), QVariant(QStringLiteral("c")));
    QCOMPARE(model.count(), 8);
    // The count is read through the meta-object as QML would read it, which checks that the
    // property agrees with count().
    QCOMPARE(model.property("count").toInt(), 8);
    QVERIFY(!model.isEmpty());
    model.clear();
    QVERIFY(model.isEmpty());
    QCOMPARE(model.rowCount(), 0);
}

// Empty blocks must not start an insert or announce a count change, because there is no row range
// to report.
void cQQmlVariantListModelTest::appendList_emptyEmitsNothing()
{
    tModel model;
    sModelSpies spies(model);
    model.appendList({});
    model.prependList({});
    model.insertList(0, {});
    QCOMPARE(spies.Total(), 0);
}

void cQQmlVariantListModelTest::prependList_reversesTheBlock()
{
    tModel model;
    model.append(QStringLiteral("x"));
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    model.prependList(Strings("abc"));
    // The block lands reversed, but views still see one rowsInserted, with first row 0 and last
    // row 2.
    QCOMPARE(Letters(model), QStringLiteral("cbax"));
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(inserted.at(0).at(1).toInt(), 0);
    QCOMPARE(inserted.at(0).at(2).toInt(), 2);
}

void cQQmlVariantListModelTest::count_announcesEachChangeOnce()
{
    tModel model;
    QSignalSpy count(&model, &tModel::countChanged);
    model.append(1);
    model.append(2);
    model.replace(0, 3);
    model.move(0, 1);
    model.clear();
    model.clear();
    // Only the two appends and the first clear change the size, giving 1, 2 and 0. replace and
    // move keep the size, and clearing an empty model stays silent.
    QCOMPARE(count.count(), 3);
    QCOMPARE(count.at(0).at(0).toInt(), 1);
    QCOMPARE(count.at(1).at(0).toInt(), 2);
    QCOMPARE(count.at(2).at(0).toInt(), 0);
}

void cQQmlVariantListModelTest::move_itemEndsAtPos_data()
{
    QTest::addColumn<int>("idx");
    QTest::addColumn<int>("pos");
    QTest::addColumn<QString>("letters");
    // This is the destination row in the rowsMoved signal, counted before the move. Moving down it
    // is pos + 1 (0 to 2 gives 3), and moving up it equals pos.
    QTest::addColumn<int>("destination");
    QTest::newRow("first to last") << 0 << 2 << QStringLiteral("bca") << 3;
    QTest::newRow("last to first") << 2 << 0 << QStringLiteral("cab") << 0;
    QTest::newRow("one down") << 0 << 1 << QStringLiteral("bac") << 2;
    QTest::newRow("one up") << 1 << 0 << QStringLiteral("bac") << 0;
}

void cQQmlVariantListModelTest::move_itemEndsAtPos()
{
    QFETCH(int, idx);
    QFETCH(int, pos);
    QFETCH(QString, letters);
    QFETCH(int, destination);
    tModel model;
    model.appendList(Strings("abc"));
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);
    model.move(idx, pos);
    QCOMPARE(Letters(model), letters);
    QCOMPARE(moved.count(), 1);
    QCOMPARE(moved.at(0).at(1).toInt(), idx);
    // rowsMoved carries (parent, start, end, destination parent, destination row), so index 1 is
    // the source row and index 4 is the destination row.
    QCOMPARE(moved.at(0).at(4).toInt(), destination);
}

void cQQmlVariantListModelTest::outOfRange_changesNothing_data()
{
    QTest::addColumn<tAction>("action");
    // logged says whether the call must write exactly one error line. Only insert, insertList and
    // move complain; the others are ignored silently.
    QTest::addColumn<bool>("logged");
    QTest::newRow("insert before the first row") << tAction([](tModel& m) { m.insert(-1, 9); }) << true;
    // With three items, index 3 would be a valid append position, so 4 is the first index past the
    // end. For move, pos must name an existing row, which makes 3 already invalid.
    QTest::newRow("insert past the end") << tAction([](tModel& m) { m.insert(4, 9); }) << true;
    QTest::newRow("insertList before the first row") << tAction([](tModel& m) { m.insertList(-1, {8, 9}); }) << true;
    QTest::newRow("insertList past the end") << tAction([](tModel& m) { m.insertList(4, {8, 9}); }) << true;
    QTest::newRow("move from before the first row") << tAction([](tModel& m) { m.move(-1, 0); }) << true;
    QTest::newRow("move from past the end") << tAction([](tModel& m) { m.move(3, 0); }) << true;
    QTest::newRow("move to past the end") << tAction([](tModel& m) { m.move(0, 3); }) << true;
    // Moving a row onto itself is treated as a no-op, so it emits no signal and logs nothing.
    QTest::newRow("move onto itself") << tAction([](tModel& m) { m.move(1, 1); }) << false;
    QTest::newRow("remove past the end") << tAction([](tModel& m) { m.remove(3); }) << false;
    QTest::newRow("remove before the first row") << tAction([](tModel& m) { m.remove(-1); }) << false;
    QTest::newRow("replace past the end") << tAction([](tModel& m) { m.replace(3, 9); }) << false;
}

void cQQmlVariantListModelTest::outOfRange_changesNothing()
{
    QFETCH(tAction, action);
    QFETCH(bool, logged);
    tModel model;
    model.appendList(Strings("abc"));
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    sModelSpies spies(model);
    // Capture starts only after the setup appends, so only lines caused by the action are counted.
    cLogCapture log;
    action(model);
    QCOMPARE(Letters(model), QStringLiteral("abc"));
    QCOMPARE(spies.Total(), 0);
    QCOMPARE(log.Count(QStringLiteral("ERROR: QQmlVariantListModel: cannot")), logged ? 1 : 0);
}

void cQQmlVariantListModelTest::get_outOfRangeIsInvalid()
{
    tModel model;
    model.appendList(Strings("ab"));
    // With items "a" and "b", index -1 and index 2 both yield an invalid QVariant instead of
    // failing.
    QVERIFY(!model.get(-1).isValid());
    QVERIFY(!model.get(2).isValid());
    QCOMPARE(model.get(1), QVariant(QStringLiteral("b")));
}

void cQQmlVariantListModelTest::roles_onlyQtVariant()
{
    tModel model;
    model.append(QStringLiteral("a"));
    // qtVariant must be the model's only role, so data() for role 257 or for DisplayRole gives an
    // invalid QVariant.
    const QHash<int, QByteArray> roles {{256, QByteArrayLiteral("qtVariant")}};
    QCOMPARE(model.roleNames(), roles);
    QVERIFY(!model.data(model.index(0), 257).isValid());
    QVERIFY(!model.data(model.index(0), Qt::DisplayRole).isValid());
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // An unknown role makes setData return false, leave the item as it was and emit no
    // dataChanged.
    QVERIFY(!model.setData(model.index(0), QStringLiteral("x"), 257));
    QCOMPARE(Letters(model), QStringLiteral("a"));
    QCOMPARE(changed.count(), 0);
}

void cQQmlVariantListModelTest::replace_refreshesOneRowOnly()
{
    tModel model;
    model.appendList(Strings("abc"));
    sModelSpies spies(model);
    model.replace(1, QStringLiteral("x"));
    QCOMPARE(Letters(model), QStringLiteral("axc"));
    // The row count stays the same, so no countChanged is emitted: the single signal is a
    // dataChanged whose top-left and bottom-right are both row 1, with only kRole in its roles.
    QCOMPARE(spies.Total(), 1);
    QCOMPARE(spies.changed.count(), 1);
    QCOMPARE(spies.changed.at(0).at(0).toModelIndex().row(), 1);
    QCOMPARE(spies.changed.at(0).at(1).toModelIndex().row(), 1);
    QCOMPARE(spies.changed.at(0).at(2).value<QVector<int>>(), QVector<int>({kRole}));
}

void cQQmlVariantListModelTest::destructor_announcesTheEmptyList()
{
    auto model = std::make_unique<tModel>();
    model->appendList(Strings("ab"));
    QSignalSpy removed(model.get(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy count(model.get(), &tModel::countChanged);
    // Deleting the model removes both rows in one rowsRemoved and announces a count of 0 once. The
    // spies keep their records after the model is gone.
    model.reset();
    QCOMPARE(removed.count(), 1);
    QCOMPARE(count.count(), 1);
    QCOMPARE(count.at(0).at(0).toInt(), 0);
}
