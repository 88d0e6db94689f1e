#pragma once

#include <QObject>

#include <memory>

class cThemeColours;

/// The project font table: its typefaces, their scaling, the order of its
/// scaled records, its text styles and where they point.
class cProjectFontManagerTest : public QObject {
    Q_OBJECT
public:
    cProjectFontManagerTest();
    ~cProjectFontManagerTest() override;

private slots:
    void init();
    void cleanup();

    void init_buildsTheArialTableFirstAndLogsNothing();
    void init_withoutTheTheme_isLoggedAndBuildsNoProjectTable();
    void init_secondCallKeepsTheFirstTable();
    void scaledFonts_truncateAndStopAtFourPoints_data();
    void scaledFonts_truncateAndStopAtFourPoints();
    void scaledFonts_keepWeightAndItalic();
    void scaledFonts_endWithExo2DemiBold12_13_10();
    void textStyles_haveTheirFontsAndColours_data();
    void textStyles_haveTheirFontsAndColours();
    void textStyles_inArialPointIntoTheArialTable_data();
    void textStyles_inArialPointIntoTheArialTable();
    void textStyle92_readsTheThemesColour();
    void deleteInstance_removesBothTables();

private:
    std::unique_ptr<cThemeColours> mTheme;
};
