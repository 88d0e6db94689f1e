/*
 * Declares the Qt Test slots for the dynamic message pool checks.
 */
#pragma once

#include <QObject>

class cDynamicZVNetMessPoolTest : public QObject {
    Q_OBJECT
private slots:
    void get_givesMessageOfRequestedLengthAndCountsBytes();
    void get_atCapLogsAndGivesNull();
};
