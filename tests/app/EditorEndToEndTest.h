#pragma once

#include <QObject>

#include <memory>

struct sEditorProgram;

/// The editor window over the program's device side with its threads, its
/// panel back ends linked to the device model, against narlo-device-sim,
/// driven with real mouse events.
class cEditorEndToEndTest : public QObject {
    Q_OBJECT
public:
    cEditorEndToEndTest();
    ~cEditorEndToEndTest() override;

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void fader_dragSetsTheStripAndReachesTheDevice();
    void eqHandle_dragSetsTheBandAndReachesTheDevice();
    void recall_throughTheWindowUpdatesTheWidgets();

private:
    std::unique_ptr<sEditorProgram> mFixture;
};
