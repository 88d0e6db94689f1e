#pragma once

#include <QObject>

/// The Arial font table: its fonts, their scaling, its text styles and its
/// life from Init to DeleteInstance.
class cFontManagerTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup();

    void baseFonts_areArialAtTheirPositions_data();
    void baseFonts_areArialAtTheirPositions();
    void scaledFonts_truncateAndStopAtFourPoints_data();
    void scaledFonts_truncateAndStopAtFourPoints();
    void scaledFonts_haveNoMetricsUntilACopyAsks();
    void textStyles_areScaledFont15InThreeColours();
    void init_secondCallKeepsTheFirstTable();
    void deleteInstance_withoutTable_doesNothing();
    void wrongPosition_isLoggedAndGivesTheFirst();
};
