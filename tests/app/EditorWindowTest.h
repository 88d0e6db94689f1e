/*
 * Declares the QtTest case for the editor window: each slot ending in _data feeds rows to the slot
 * of the same name, and init and cleanup run around every test.
 */
#pragma once

#include <QObject>

#include <memory>

class cWarningRecorder;
struct sEditorWindow;

/// The editor window, "qrc:/main.qml", with its four panel back ends linked
/// to the device model; every test fails on any Qt or QML warning.
class cEditorWindowTest : public QObject {
    Q_OBJECT
public:
    cEditorWindowTest();
    // Defined out of line, where both owned types are complete, because unique_ptr needs a
    // complete type to delete them.
    ~cEditorWindowTest() override;

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void window_loadsWithItsTitleAndTheFadersTab();
    void tabs_showOnlyTheChosenPanel();
    void mainArea_keepsItsAspect_data();
    void mainArea_keepsItsAspect();
    void status_followsTheSerialConnection_data();
    void status_followsTheSerialConnection();
    void status_syncingDimsTheWindowUntilTheSyncIsAnswered();
    void connectButton_withTwoPortsOffersEach();
    void recallButton_opensTheDialogOnlyWhenConnected_data();
    void recallButton_opensTheDialogOnlyWhenConnected();
    void saveButton_opensItsDialogAndSavesTheChosenFile();
    void errorEvent_opensTheDialogWithItsText_data();
    void errorEvent_opensTheDialogWithItsText();
    void filterRows_followThePanel_data();
    void filterRows_followThePanel();
    void gang_givesTheLeftBlockTheWholeRow_data();
    void gang_givesTheLeftBlockTheWholeRow();
    void bands_followThePanelType_data();
    void bands_followThePanelType();
    void faderBlocks_fitInsideTheirPanel();

private:
    std::unique_ptr<cWarningRecorder> mWarnings;
    // Declared after mWarnings, so it is destroyed first and the recorder outlives the window's
    // teardown.
    std::unique_ptr<sEditorWindow> mFixture;
};
