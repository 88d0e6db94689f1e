/*
 * Declares the drawing helper tests for QtTest, which runs every private slot as a test, feeds
 * each slot the rows of the slot with the same name plus _data, and calls cleanup after each test.
 */
#pragma once

#include <QObject>

/// The shared painting routines: rectangle arithmetic, arcs and rounded
/// outlines (by their geometry and by pixels), colour and image routines.
class cDrawingUtilityTest : public QObject {
    Q_OBJECT
private slots:
    // Restores the scaling factor that the arc tests change.
    void cleanup();

    void instance_beforeTheApplicationSetsIt_logsAndIsNull();
    void renderHints_antialiasAndSmoothPixmaps();
    void shrinkRect_movesEverySideInward();
    void centreRect_keepsTheSize_data();
    void centreRect_keepsTheSize();
    void quarterEllipse_continuesTheOutline_data();
    void quarterEllipse_continuesTheOutline();
    void quarterEllipse_unknownSector_isLogged();
    void roundedRectPath_roundsTheChosenCorners_data();
    void roundedRectPath_roundsTheChosenCorners();
    void roundedRectPath_runsClockwiseFromTheTop();
    void arcPath_endsInsideTheBand_data();
    void arcPath_endsInsideTheBand();
    void arcPath_withoutAngle_addsNothing_data();
    void arcPath_withoutAngle_addsNothing();
    void opaquePixelsAlpha_keepsColoursAndTransparency_data();
    void opaquePixelsAlpha_keepsColoursAndTransparency();
    void opaquePixelsAlpha_refusesImagesItCannotChange_data();
    void opaquePixelsAlpha_refusesImagesItCannotChange();
    void adjustHsv_wrapsHueAndClampsTheRest_data();
    void adjustHsv_wrapsHueAndClampsTheRest();
    void rotatePixmap_turnsClockwise();
    void svg_isRenderedIntoATransparentImage();
};
