#pragma once

#include "gui/fonts/FontColourPair.h"
#include "gui/fonts/ScaledFont.h"

#include <QColor>
#include <QFont>

#include <array>

class cFontManager;

/// The project's table of typefaces and text styles: 54 base fonts, a copy
/// of each scaled by the font scale, and 156 text styles drawn from its own
/// scaled fonts or from the Arial table of cFontManager. One table per
/// process, built by Init (which builds the Arial table first) and then
/// read-only. The typefaces are found among the system's fonts by family
/// name; where one is missing, the system substitutes another and the table
/// keeps the family it asked for.
/// Threading: Init and DeleteInstance on the main thread, before the first
/// and after the last reader; the table may be read on any thread.
class cProjectFontManager {
public:
    static constexpr int kFontCount = 54;
    static constexpr int kTextStyleCount = 156;

    /// Builds the Arial table and then this one with `scale`; nothing when
    /// this table exists. Text style 92 shows the theme's
    /// virtualSoundCheckColour, so the theme must exist: without it the error
    /// is logged and only the Arial table is built.
    static void Init(float scale);
    /// The table. Before Init the program ends through Qt's fatal message:
    /// use TryInstance where ending the program is not acceptable.
    static const cProjectFontManager* Instance();
    /// The table, or null while Init has not built it.
    static const cProjectFontManager* TryInstance();
    /// Destroys this table and then the Arial table.
    static void DeleteInstance();

    /// The Arial table the Arial text styles point into.
    const cFontManager& FontManager() const { return *mFontManager; }
    /// Positions 0 to 53; another position logs an error and gives entry 0.
    const QFont& BaseFont(int index) const;
    /// In base-font order, except that 51 to 53 hold the scaled base fonts
    /// 52, 53 and 51 (Exo 2 DemiBold 12, 13 and 10).
    const sScaledFont& ScaledFont(int index) const;
    /// Positions 0 to 155.
    const sFontColourPair& TextStyle(int index) const;

    cProjectFontManager(const cProjectFontManager&) = delete;
    cProjectFontManager& operator=(const cProjectFontManager&) = delete;

private:
    cProjectFontManager(float scale, const cFontManager& arial, const QColor& virtualSoundCheckColour);
    void BuildTextStyles(const cFontManager& arial, const QColor& virtualSoundCheckColour);

    const cFontManager* mFontManager = nullptr; // not owned
    std::array<QFont, kFontCount> mBaseFonts;
    std::array<sScaledFont, kFontCount> mScaledFonts;
    std::array<QColor, kTextStyleCount> mStyleColours;
    std::array<sFontColourPair, kTextStyleCount> mTextStyles;
};
