#pragma once

#include "gui/fonts/FontColourPair.h"
#include "gui/fonts/ScaledFont.h"

#include <QColor>
#include <QFont>

#include <array>

/// The generic font table: 29 fixed Arial fonts, a copy of each scaled by the
/// user-interface font scale, and three text styles. The graphics factory's
/// painters take their fonts from it by position; the project font table
/// builds on it. One table per process, built by Init and then read-only.
/// Threading: Init and DeleteInstance on the main thread, before the first
/// and after the last reader; the table may be read on any thread.
class cFontManager {
public:
    static constexpr int kFontCount = 29;
    static constexpr int kTextStyleCount = 3;

    /// Builds the table with `scale` when it does not exist; a later call,
    /// whatever its scale, changes nothing.
    static void Init(float scale);
    /// The table. Before Init the program ends through Qt's fatal message:
    /// use TryInstance where ending the program is not acceptable.
    static const cFontManager* Instance();
    /// The table, or null while Init has not built it.
    static const cFontManager* TryInstance();
    /// Destroys the table when it exists.
    static void DeleteInstance();

    /// Positions 0 to 28; another position logs an error and gives font 0.
    const QFont& BaseFont(int index) const;
    const sScaledFont& ScaledFont(int index) const;
    /// Positions 0 to 2: scaled font 15 in white, grey and black.
    const sFontColourPair& TextStyle(int index) const;

    cFontManager(const cFontManager&) = delete;
    cFontManager& operator=(const cFontManager&) = delete;

private:
    explicit cFontManager(float scale);

    std::array<QFont, kFontCount> mBaseFonts;
    std::array<sScaledFont, kFontCount> mScaledFonts;
    std::array<QColor, kTextStyleCount> mStyleColours;
    std::array<sFontColourPair, kTextStyleCount> mTextStyles;
};

/// `index` when it lies in 0..count-1; else 0, after an error line naming
/// `table`. The font tables' readers address entries by fixed positions, so
/// a wrong one is a program fault to report, not a reason to read past the end.
int CheckedFontTableIndex(int index, int count, const char* table);
