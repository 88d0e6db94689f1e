/*
 * Keeps a copy of a font and colour that QML can bind to. Each setter stores the value and signals
 * only when it differs, so writing an equal value raises no change notice.
 */
#include "gui/fonts/TextStyle.h"

#include "gui/fonts/FontColourPair.h"
#include "gui/fonts/ScaledFont.h"

#include <utility>

cTextStyle::cTextStyle(const sFontColourPair& pair, QObject* parent)
    : cTextStyle(pair.mFont->mFont, *pair.mColour, parent)
{
}

cTextStyle::cTextStyle(const QFont& font, const QColor& colour, QObject* parent)
    : QObject(parent)
    , mFont(font)
    , mColour(colour)
{
}

void cTextStyle::setFont(QFont Font)
{
    if (Font != mFont) {
        mFont = std::move(Font);
        emit fontChanged(mFont);
    }
}

void cTextStyle::setColour(QColor Colour)
{
    if (Colour != mColour) {
        mColour = Colour;
        emit colourChanged(mColour);
    }
}
