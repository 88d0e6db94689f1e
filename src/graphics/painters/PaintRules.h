#pragma once

#include "graphics/painters/LevelRange.h"

#include <optional>

class cFontManager;
class cImageIdentifier;

/// The checks a painter makes before it maps levels or draws text, so that
/// an identifier it cannot paint gives an error line and a null image, never
/// a division by zero or the end of the program.
/// Threading: any thread.
namespace nPaintRules {

/// Positions in the font manager's table of the fonts the painters draw with.
constexpr int kMeterScaleNumberFont = 7;  ///< scaled font: Arial 8 pt bold
constexpr int kSideLabelTextStyle = 1;    ///< text style: scaled font 15, Arial 12 pt
constexpr int kStereoCellLetterFont = 27; ///< scaled font: Arial 24 pt bold
constexpr int kFaderScaleFont = 28;       ///< scaled font: Arial 24 pt

/// The identifier's level range, or nothing after an error line naming
/// `painter` when its maximum equals its minimum: no level maps onto pixels.
std::optional<sLevelRange> RequireLevelRange(const cImageIdentifier& identifier, const char* painter);

/// The font table, or null after an error line naming `painter` when the
/// start-up has not built it yet (cFontManager::Instance would end the
/// program).
const cFontManager* RequireFonts(const cImageIdentifier& identifier, const char* painter);

} // namespace nPaintRules
