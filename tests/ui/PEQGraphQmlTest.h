#pragma once

#include <QObject>

#include <memory>

struct sGraphWindowFixture;

/// The EQ graph's QML (NarloPEQ with its drag handles) in a window, bound to
/// a real EQ driver, driven by mouse events as a user drives it.
class cPEQGraphQmlTest : public QObject {
    Q_OBJECT
public:
    cPEQGraphQmlTest();
    ~cPEQGraphQmlTest() override;

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void load_drawsTheGridItsLabelsAndOneLinePerBand();
    void drag_movesTheBandInTheDriver_data();
    void drag_movesTheBandInTheDriver();
    void secondClick_deselectsOnlyWithoutSidewaysMovement_data();
    void secondClick_deselectsOnlyWithoutSidewaysMovement();
    void click_onAnotherBandSelectsThatBand();
    void bypassedBand_turnsItsHandleAndLineGrey();
    void fullyBypassedBlock_turnsEveryLineGrey();
    void hiddenBands_hideTheirLineAndHandleOnly();
    void overviewMode_showsNeitherHandlesNorScale();
    void disabledBandDrag_leavesTheBandWhereItIs();
    void pinch_spreadingTwoFingersWidensTheSelectedBand();

private:
    std::unique_ptr<sGraphWindowFixture> mFixture;
};
