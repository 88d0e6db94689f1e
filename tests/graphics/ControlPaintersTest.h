/*
 * Declares the Qt Test slots that check the continuous-control painters pixel by pixel. QTest runs
 * init before and cleanup after every test slot. Each slot ending in _data supplies the rows that
 * its namesake then runs once per row.
 */
#pragma once

#include <QObject>

/// The painters of continuous controls: fader cap, track and slot, slider,
/// pan, rotary knob and pointer, progress bar, checked at the pixels their
/// geometry fixes.
class cControlPaintersTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void faderKnob_shadesItsCapUnderTheCentreLine();
    void faderBackground_withoutEditorScale_isBlack_data();
    void faderBackground_withoutEditorScale_isBlack();
    void faderBackground_editorScale_ticksSevenSteps();
    void faderBackground_editorScaleWithoutFields_spansTheFullHeight();
    void faderBackground_absurdFields_stillPaint_data();
    void faderBackground_absurdFields_stillPaint();
    void faderScaleFont_takesItsPixelsFromTheFactor_data();
    void faderScaleFont_takesItsPixelsFromTheFactor();
    void faderSlot_isOrangeUnlessInactive_data();
    void faderSlot_isOrangeUnlessInactive();
    void faderSlot_unknownStyle_isLoggedAndDrawn();
    void slider_runsBlackToWhite();
    void pan_takesItsStateColours_data();
    void pan_takesItsStateColours();
    void pan_drawsItsCentreLines();
    void rotary_takesItsColours_data();
    void rotary_takesItsColours();
    void rotary_centresItsSquare_data();
    void rotary_centresItsSquare();
    void rotary_tooSmallForACentre_drawsTheRingOnly_data();
    void rotary_tooSmallForACentre_drawsTheRingOnly();
    void rotaryDial_pointsUpInsideTheCentre();
    void rotaryDial_tooSmallForACentre_isEmpty_data();
    void rotaryDial_tooSmallForACentre_isEmpty();
    void progressBar_leavesATwoPixelMargin();
    void progressBarBackground_isFlat();

    // Runs each text painter before any font table exists; the data rows list the painters and the
    // expected log line, and each must return a null image.
    void textPainters_beforeTheFontTables_areLoggedAndNull_data();
    void textPainters_beforeTheFontTables_areLoggedAndNull();
};
