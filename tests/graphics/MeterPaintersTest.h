/*
 * Declares a Qt Test suite for the meter painters. QtTest calls init before and cleanup after
 * every test slot, and each slot ending in _data fills the row table for the slot of the same
 * name, which then runs once per row. The slots are grouped by painter: bars and their colourings,
 * scales, whole and stereo meters, then side labels, backgrounds and cells, and last the
 * font-table preconditions.
 */
#pragma once

#include <QObject>

/// The meter painters: bars, scales, meters, stereo halves, side labels,
/// bordered backgrounds and cells, checked at the rows their levels fix.
class cMeterPaintersTest : public QObject {
    Q_OBJECT
private slots:
    // These run around each data row of every test, so no row sees state left by the one before.
    void init();
    void cleanup();

    void threeZoneMeter_fillsTheZoneRows_data();
    void threeZoneMeter_fillsTheZoneRows();
    void flatMeter_isOneColour_data();
    void flatMeter_isOneColour();
    void zoneGradient_isFlatInsideEachZone_data();
    void zoneGradient_isFlatInsideEachZone();
    void zoneGradient_belowPlus14Db_blendsRedIntoYellow();
    void twoStopGradient_runsCornerToCorner_data();
    void twoStopGradient_runsCornerToCorner();
    void bar_withoutStyle_isLoggedAndNull();
    void emptyRange_isLoggedAndNull_data();
    void emptyRange_isLoggedAndNull();
    void barsThatMapNoLevels_needNoRange_data();
    void barsThatMapNoLevels_needNoRange();

    void scale_marksZeroDbAndTicksStrictlyInside();
    void scale_numbered_putsBandsUnderOrOverTicks_data();
    void scale_numbered_putsBandsUnderOrOverTicks();
    void scale_histogram_drawsLinesWithoutTicks();
    void scale_numberedButNarrow_keepsTheZeroDbMarkOnly();
    void scale_numberedWithoutMeterStyle_isLoggedAndNull();
    void scale_unnumbered_ticksAnyIdentifier();

    void meter_laysTheScaleOverTheBar();
    void meter_withoutStyle_showsTheScaleAlone();
    void stereoBar_cutsTheWiderBar_data();
    void stereoBar_cutsTheWiderBar();
    void stereoBar_inactiveWithoutStyle_isGrey();
    void stereoScale_showsItsHalfOfTheDoubleScale_data();
    void stereoScale_showsItsHalfOfTheDoubleScale();
    void stereoMeter_laysTheScaleOverTheBar();
    void stereoBorderedBackground_cutsTheWiderBackground_data();
    void stereoBorderedBackground_cutsTheWiderBackground();

    void scaleLabels_stayInTheirBoxes_data();
    void scaleLabels_stayInTheirBoxes();
    void borderedBackground_isBlack();
    void cell_fillsItsFace_data();
    void cell_fillsItsFace();
    void stereoCell_lettersBothHalves();
    void stereoCellLetterFont_growsWithTheHeight();

    // These two pairs split the painters by whether they draw text: only the painters that draw
    // text need the font tables built before they can paint.
    void textPainters_beforeTheFontTables_areLoggedAndNull_data();
    void textPainters_beforeTheFontTables_areLoggedAndNull();
    void paintersWithoutText_needNoFontTables_data();
    void paintersWithoutText_needNoFontTables();
};
