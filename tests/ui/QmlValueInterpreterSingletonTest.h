/*
 * Declares the interpreter singleton tests; cleanup runs after each slot and clears the global
 * singleton pointer.
 */
#pragma once

#include <QObject>

class cQmlValueInterpreterSingletonTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup();

    void invokables_dispatchByType_data();
    void invokables_dispatchByType();
    void valueAndUnits_joinWithTheSeparator_data();
    void valueAndUnits_joinWithTheSeparator();
    void instance_unsetLogsAndGivesNull();
    void instance_givesTheGlobal();
};
