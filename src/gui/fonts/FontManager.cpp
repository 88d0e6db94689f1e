/*
 * Builds the process-wide generic font table from a fixed list of Arial point sizes and weights,
 * scales each font by the font scale, and pairs one scaled font with three colours to make the
 * text styles. Init publishes the table once through a font table slot, and Instance, TryInstance
 * and DeleteInstance read or remove it. The lookups turn a bad position into entry 0.
 */
#include "gui/fonts/FontManager.h"

#include "gui/fonts/FontTableSlot.h"
#include "kernel/Log.h"

#include <QString>

#include <memory>

namespace {

cFontTableSlot<cFontManager> gFontManager;

struct sBaseFont {
    int points;
    int weight; // -1: Qt's default weight
};

// Entry i gives base font i its point size and weight.
constexpr sBaseFont kBaseFonts[cFontManager::kFontCount] = {
    {6, -1},  {6, 75},  {7, -1},  {7, 75},  {8, -1},  {8, 75},  {8, 63},  {8, 75},  {9, -1},  {9, 75},
    {10, -1}, {10, 75}, {10, 75}, {10, 87}, {11, -1}, {12, -1}, {12, 75}, {12, 87}, {13, -1}, {14, -1},
    {14, 75}, {15, -1}, {16, -1}, {16, 75}, {18, -1}, {20, -1}, {20, 75}, {24, 75}, {24, -1},
};

// The text styles all use scaled font 15 (Arial 12), in these colours.
constexpr int kTextStyleFont = 15;
constexpr QRgb kTextStyleColours[cFontManager::kTextStyleCount] = {0xFFFFFF, 0x828282, 0x000000};

QString FontFamily()
{
    return QStringLiteral("Arial");
}

} // namespace

int CheckedFontTableIndex(int index, int count, const char* table)
{
    if (index >= 0 && index < count) {
        return index;
    }
    LOG_ERROR("%s has no entry %d (0 to %d)", table, index, count - 1);
    return 0;
}

cFontManager::cFontManager(float scale)
{
    for (int i = 0; i < kFontCount; ++i) {
        mBaseFonts[i] = QFont(FontFamily(), kBaseFonts[i].points, kBaseFonts[i].weight);
        // The scaled font is made from the base font built just above, so in each pass the base
        // entry has to be filled first.
        mScaledFonts[i] = sScaledFont(mBaseFonts[i], scale);
    }
    for (int i = 0; i < kTextStyleCount; ++i) {
        mStyleColours[i] = QColor(kTextStyleColours[i]);
        // The styles point into this object's own arrays, so the pointers hold only while the
        // table stays where it was built.
        mTextStyles[i] = {&mScaledFonts[kTextStyleFont], &mStyleColours[i]};
    }
}

void cFontManager::Init(float scale)
{
    // A second Init keeps the first table, and Publish would also drop a second table that lost a
    // race.
    if (gFontManager.Find() == nullptr) {
        gFontManager.Publish(std::unique_ptr<cFontManager>(new cFontManager(scale)));
    }
}

const cFontManager* cFontManager::Instance()
{
    return gFontManager.Require(__FILE__);
}

const cFontManager* cFontManager::TryInstance()
{
    return gFontManager.Find();
}

void cFontManager::DeleteInstance()
{
    gFontManager.Take();
}

const QFont& cFontManager::BaseFont(int index) const
{
    return mBaseFonts[CheckedFontTableIndex(index, kFontCount, "The font manager's base fonts")];
}

const sScaledFont& cFontManager::ScaledFont(int index) const
{
    return mScaledFonts[CheckedFontTableIndex(index, kFontCount, "The font manager's scaled fonts")];
}

const sFontColourPair& cFontManager::TextStyle(int index) const
{
    return mTextStyles[CheckedFontTableIndex(index, kTextStyleCount, "The font manager's text styles")];
}
