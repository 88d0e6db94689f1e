/*
 * Declares the pseudo-terminal tests, which run against a serial port opened on the slave path.
 */
#pragma once

#include <QObject>

class cPseudoTerminalTest : public QObject {
    Q_OBJECT
private slots:
    void open_givesADistinctSlavePath();
    void write_largerThanTheTerminalBuffer_arrivesWhole();
    void portClosedAndReopened_stillReachesTheTerminal();
};
