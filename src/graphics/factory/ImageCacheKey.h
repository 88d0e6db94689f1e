#pragma once

#include <QHashFunctions>
#include <QSize>
#include <QString>

/// The painter that drew a cached image. Part of the cache key: some images
/// are stored under a shortened identifier ("BUTTON_ICON" as "ICON"), and
/// without the painter one painter's image would be served for another's
/// identifier of the same size.
enum class eCachedPainter {
    FaderKnob,
    RotaryDial,
    EditorArrow,
    ProgressBar,
    RadioButton,
    Meter,
    Button,
    Pan,
    SelectionGlow,
    TabBackground,
    FaderBackground,
    ValueBackground,
    PagerDot,
    ListBoxBackground,
    StereoMeter,
    MeterScaleLabels,
    ListItem,
    ProgressBarBackground,
    ListSelection,
    ListSelectionHandle,
    LED,
    BlankImage,
    Panel,
    Rotary,
    Cell,
    Slider,
    MeterBorderedBackground,
    MeterGradient,
};

/// The key of one cached image: the painter, the size and the name it was
/// painted for. Names compare exactly, case included.
/// Threading: a value; any thread.
struct sImageCacheKey {
    eCachedPainter mPainter = eCachedPainter::BlankImage;
    QSize mSize;
    QString mName;

    bool operator==(const sImageCacheKey& other) const
    {
        return mPainter == other.mPainter && mSize == other.mSize && mName == other.mName;
    }
};

/// The name's string hash (seed 0) mixed with the width, the height, the
/// painter and the table's own seed.
uint qHash(const sImageCacheKey& key, uint seed = 0);
