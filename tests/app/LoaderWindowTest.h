/*
 * Declares the QtTest case for the loader window: _data slots supply rows to their same-named
 * tests, and init and cleanup build and drop the per-test fixture.
 */
#pragma once

#include <QObject>

#include <memory>

// Only declared here; its full type is in the test's source file.
struct sWindowFixture;

/// The loader window as the program loads it, with stand-ins for the serial
/// connect driver and the saves manager that the test answers for.
class cLoaderWindowTest : public QObject {
    Q_OBJECT
public:
    cLoaderWindowTest();
    // Defined out of line, where sWindowFixture is complete, as unique_ptr must delete it.
    ~cLoaderWindowTest() override;

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void window_hasItsFixedSizeTitleAndScales();
    void engine_servesTheGraphicsFactory();
    void engine_publishesTheScalingFactors();
    void logo_fitsInsideItsBox();
    void status_followsTheSerialConnection_data();
    void status_followsTheSerialConnection();
    void status_syncingDimsTheWindowAndAsksForTheSync();
    void status_whileSyncingAsksForTheSyncOnce();
    void connectButton_withOnePortConnectsAndShowsTheLink();
    void connectButton_withNoPortDoesNothing();
    void connectButton_withTwoPortsOffersEach();
    void connectButton_whileConnectedDisconnects();
    void recallButton_opensTheDialogOnlyWhenConnected_data();
    void recallButton_opensTheDialogOnlyWhenConnected();
    void recall_showsTheResultAndTheNextStatusClearsIt_data();
    void recall_showsTheResultAndTheNextStatusClearsIt();
    void errorEvent_opensTheDialogWithItsText_data();
    void errorEvent_opensTheDialogWithItsText();

private:
    // Created in init and reset in cleanup, so it is null between tests.
    std::unique_ptr<sWindowFixture> mFixture;
};
