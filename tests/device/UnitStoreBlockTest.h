/*
 * Declares the QtTest slots for cUnitStoreBlock; the `_data` slot supplies the rows that
 * ownBlock_whenTheStoreHasNone runs once each.
 */
#pragma once

#include <QObject>

/// A unit's parameter block (cUnitStoreBlock).
class cUnitStoreBlockTest : public QObject {
    Q_OBJECT
private slots:
    void storeBlock_restoresOnlyWithBothGuards();
    void fields_atAnOddAddressLandInTheFile();
    void ownBlock_whenTheStoreHasNone_data();
    void ownBlock_whenTheStoreHasNone();
    void unit_withoutAStoreStartsFromItsDefaults();
};
