/*
 * Builds the twenty text styles behind QML's Fonts singleton. Thirteen are made here from Arial at
 * a given weight, pixel size and colour, and seven are built from project text styles 110 to 115
 * and 29. Instance hands back the global pointer and logs when it is null.
 */
#include "graphics/fonts/FontStyles.h"

#include "graphics/fonts/ProjectFontManager.h"
#include "gui/fonts/TextStyle.h"
#include "kernel/Log.h"

#include <QColor>
#include <QFont>

cFontStyles* gFontStyles = nullptr;

namespace {

// The one family that every inline style uses and that defaultFontFamily reports, so a change here
// changes both.
QString FontFamily()
{
    return QStringLiteral("Arial");
}

QFont InlineFont(int weight, int pixels, double scale)
{
    QFont font;
    font.setFamily(FontFamily());
    font.setWeight(weight);
    // The pixel size is truncated, not rounded: 26 pixels at scale 0.75 is 19.5 and becomes 19,
    // and at scale 1.5 it becomes 39.
    font.setPixelSize(int(pixels * scale));
    return font;
}

} // namespace

cFontStyles::cFontStyles(double scale)
{
    const auto style = [this, scale](int weight, int pixels, QRgb colour) {
        return new cTextStyle(InlineFont(weight, pixels, scale), QColor(colour), this);
    };
    const cProjectFontManager* project = cProjectFontManager::Instance();
    const auto projectStyle = [this, project](int index) { return new cTextStyle(project->TextStyle(index), this); };
    mTitle = style(QFont::DemiBold, 26, 0xFFFFFF);
    mSubtitle = style(QFont::Normal, 24, 0x828282);
    mBody = style(QFont::Normal, 26, 0x828282);
    mLabel = style(QFont::Normal, 24, 0xFFFFFF);
    mValueWidgetLabel = style(QFont::Normal, 24, 0xFFFFFF);
    mValue = style(QFont::Normal, 24, 0xFFFFFF);
    mTabActive = style(QFont::Bold, 20, 0xFFFFFF);
    mTabInactive = style(QFont::Bold, 20, 0xE1E1E1);
    mMomentaryButtonOff = projectStyle(110);
    mMomentaryButtonOn = projectStyle(111);
    mMomentaryButtonDisabled = projectStyle(112);
    mLatchingButtonOff = projectStyle(113);
    mLatchingButtonOn = projectStyle(114);
    mLatchingButtonDisabled = projectStyle(115);
    mHighlightWidget = projectStyle(29);
    mListItemNormal = style(QFont::Normal, 20, 0xFFFFFF);
    mListItemTouched = style(QFont::Normal, 20, 0x000000);
    mListItemSelected = style(QFont::Normal, 20, 0x000000);
    mKeyboardKey = style(QFont::Normal, 20, 0xFFFFFF);
    mAltKeyboardKey = style(QFont::Normal, 16, 0xE1E1E1);
}

cFontStyles* cFontStyles::Instance()
{
    // The error is only logged and the null pointer is still returned, so every caller must check
    // it.
    if (gFontStyles == nullptr) {
        LOG_ERROR("gFontStyles is NULL");
    }
    return gFontStyles;
}

QString cFontStyles::defaultFontFamily() const
{
    return FontFamily();
}
