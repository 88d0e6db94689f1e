/*
 * Declares the data-driven Qt test of the nPEQ enumerations; it needs no fixture.
 */
#pragma once

#include <QObject>

class cPEQTypesTest : public QObject {
    Q_OBJECT
private slots:
    void enumerations_keepStoredValuesAndNames_data();
    void enumerations_keepStoredValuesAndNames();
};
