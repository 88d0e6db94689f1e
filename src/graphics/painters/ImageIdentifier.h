#pragma once

#include "graphics/painters/LevelRange.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <optional>

/// What the option block of an identifier sets; an option it does not name
/// keeps the painter's default. A colour text QColor cannot read gives an
/// invalid colour, which paints as opaque black.
struct sImageOptions {
    std::optional<QColor> mBackground;
    std::optional<QColor> mForeground;
    std::optional<QString> mPattern;
};

/// Level fields 1 and 3 read as decimal fractions (the fader background's
/// scale factor and margin); a field that is not a number gives 0, and so
/// do "nan" and "inf", which no painter can place.
struct sDecimalFields {
    float mField1 = 0.0f;
    float mField3 = 0.0f;
};

/// Reads an image identifier, the text that selects and parameterises a
/// painter: its words, level fields, colour names and option block. Every
/// test is case-sensitive and words are not delimited ("RED" is found inside
/// "CREDIT"), so where a painter knows several words that contain one another
/// it asks for the longer first ("INACTIVE" before "ACTIVE").
/// Threading: a value; any thread.
class cImageIdentifier {
public:
    explicit cImageIdentifier(QString text);

    const QString& Text() const { return mText; }

    /// Whether `word` occurs anywhere in the identifier.
    bool Has(const char* word) const;
    /// Whether the identifier begins with `word`.
    bool StartsWith(const char* word) const;
    /// The position in `words` of the first one that occurs anywhere in the
    /// identifier, tested in the list's order; -1 when none does.
    int FirstFound(std::initializer_list<const char*> words) const;
    /// The position of the first of `words` the identifier begins with; -1
    /// when none.
    int FirstPrefix(std::initializer_list<const char*> words) const;

    /// Level fields 1 (minimum) and 3 (maximum) of the pieces between "**"
    /// separators, each a decimal integer kept to its low 16 bits, 0 when
    /// missing or not a number. The range may be empty.
    sLevelRange LevelFields() const;
    /// Fields 1 and 3 as decimal fractions in single precision.
    sDecimalFields DecimalFields() const;

    /// The colour options of the option block, a run of non-blank characters
    /// between vertical bars: "-BGCOLOUR:#...-", "-FGCOLOUR:#...-" and
    /// "-BGPATTERN:...-", each with its own dashes; a later option overrides
    /// an earlier one.
    sImageOptions Options() const;
    /// The title strip's reading of the option block: "-FGCOLOUR:#...-" only.
    std::optional<QColor> TitleStripForeground() const;

    /// The text after the first "CUSTOM_" to the end; empty without one.
    QString CustomColourName() const;

    /// A colour name as QColor reads it: #RGB, #RRGGBB, #AARRGGBB,
    /// #RRRGGGBBB, #RRRRGGGGBBBB or an SVG keyword; anything else gives an
    /// invalid colour (which paints as opaque black).
    static QColor ReadColourName(const QString& name);

private:
    QStringList Fields() const;
    QString OptionBlock() const;

    QString mText;
};
