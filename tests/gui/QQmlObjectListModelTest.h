/*
 * QtTest slots that check the object list model: roles built from the item class's property
 * indices, reading and writing item data, refreshing one row and role when a property changes,
 * ownership, moves, out-of-range calls, lookups and the helpers used from QML.
 */
#pragma once

#include <QObject>

class cQQmlObjectListModelTest : public QObject {
    Q_OBJECT
private slots:
    void everySlot_keepsViewsConsistent();
    void roles_followPropertyIndices();
    void roles_reservedNameWarnsAndLeavesAGap();
    void data_readsPropertiesAndTheItem();
    void setData_writesPropertiesButNeverTheItem();
    void propertyChange_refreshesThatRoleOfThatRow();
    void displayRole_followsItsProperty();
    void append_ignoresObjectsOfAnotherClass();
    void ownership_modelDeletesOnlyItsOwnItems();
    void removedItem_noLongerRefreshesTheModel();
    /* QtTest runs move_placesBeforePos once for each row that move_placesBeforePos_data adds, and
       outOfRange_changesNothing likewise. */
    void move_placesBeforePos_data();
    void move_placesBeforePos();
    void outOfRange_changesNothing_data();
    void outOfRange_changesNothing();
    void lookups_emptyOrOutOfRangeGiveNull();
    void uid_findsItemsByTheirKey();
    void toVarArray_holdsTheItemsInOrder();
    void map_callsTheFunctionWithEachItem();
    void map_withoutEngineLogsAndDoesNothing();
};
