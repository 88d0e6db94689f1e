/*
 * Declares the Qt Test slots for cNarloQmlBackend: ownership of its two backends, the version
 * text, the editor-panel properties, window-scale rounding and shutdown; the _data slots supply
 * rows for the tests of the same stem.
 */
#pragma once

#include <QObject>

class cNarloQmlBackendTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void construction_ownsBothBackEnds();
    void versionAndRevisionString_isTheVersion();
    void editorPanelBackends_areConstantAndNull_data();
    void editorPanelBackends_areConstantAndNull();
    void editorPanelBackends_publishThePanelsGiven_data();
    void editorPanelBackends_publishThePanelsGiven();
    void setWindowScale_roundsToHundredthsAndSignalsAChange_data();
    void setWindowScale_roundsToHundredthsAndSignalsAChange();
    void shutdown_takesBothBackEndsOffTheNetwork();
};
