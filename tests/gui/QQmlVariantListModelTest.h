/*
 * QtTest slots for the variant list model. Each slot ending in _data fills the table that QtTest
 * then runs the slot of the same name against, once per row.
 */
#pragma once

#include <QObject>

class cQQmlVariantListModelTest : public QObject {
    Q_OBJECT
private slots:
    void everySlot_keepsViewsConsistent();
    void appendList_emptyEmitsNothing();
    void prependList_reversesTheBlock();
    void count_announcesEachChangeOnce();
    void move_itemEndsAtPos_data();
    void move_itemEndsAtPos();
    void outOfRange_changesNothing_data();
    void outOfRange_changesNothing();
    void get_outOfRangeIsInvalid();
    void roles_onlyQtVariant();
    void replace_refreshesOneRowOnly();
    void destructor_announcesTheEmptyList();
};
