#pragma once

#include <QObject>

/// The theme's defaults as QML reads them, its one writable property, and the
/// singleton's ownership.
class cThemeColoursTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void instance_beforeTheApplicationSetsIt_logsAndIsNull();
    void qml_readsTheDefaults_data();
    void qml_readsTheDefaults();
    void colours_areOpaqueExceptTheBlockingLayer();
    void properties_areReadOnlyExceptScaleFactor();
    void scaleFactor_signalsOnlyAChange();
    void singleton_outlivesEveryEngine();
    void singleton_isNullWithoutTheGlobal();
};
