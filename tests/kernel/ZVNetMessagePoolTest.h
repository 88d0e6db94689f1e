/*
 * Declares the message pool test slots, one of them fed by a data table.
 */
#pragma once

#include <QObject>

class cZVNetMessagePoolTest : public QObject {
    Q_OBJECT
private slots:
    void get_choosesPoolByLength_data();
    void get_choosesPoolByLength();
    void return_goesToPoolOfCurrentLength();
    void return_nullIsIgnored();
};
