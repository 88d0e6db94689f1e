/*
 * Qt test slots for the UI settings defaults and its global instance accessor.
 */
#pragma once

#include <QObject>

class cUISettingsTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup();

    void construction_setsBothSwitches();
    void instance_unsetLogsAndGivesNull();
    void instance_givesTheGlobal();
};
