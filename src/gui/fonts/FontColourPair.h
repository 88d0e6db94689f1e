#pragma once

#include <QColor>

struct sScaledFont;

/// A text style: a font and a colour, both owned by the table the style
/// belongs to (or, for a theme colour, by the theme).
/// Threading: a value; read on any thread once its table is built.
struct sFontColourPair {
    const sScaledFont* mFont = nullptr;
    const QColor* mColour = nullptr;
};
