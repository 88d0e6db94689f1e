// The meter painters: the bar, its scale, both combined, the halves of a
// stereo meter, the side labels, the bordered background and the cell.

#include "graphics/painters/BasicGraphicsFactory.h"

#include "graphics/painters/Canvas.h"
#include "graphics/painters/ImageIdentifier.h"
#include "graphics/painters/PaintRules.h"
#include "gui/fonts/FontManager.h"
#include "kernel/Log.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <optional>
#include <utility>

namespace {

const QColor kTransparent(0, 0, 0, 0);
// Behind an inactive bar: shows in the corners the rounded bar leaves.
const QColor kInactiveBackground(90, 90, 90);
const QColor kScaleInk(0, 0, 0, 128);

// The colours of the zone meters, full and dimmed.
struct sZoneColours {
    QColor mGreen;
    QColor mYellow;
    QColor mRed;
};
const sZoneColours kActiveZones{QColor(0, 255, 0), QColor(255, 255, 0), QColor(255, 0, 0)};
const sZoneColours kInactiveZones{QColor(0, 112, 0), QColor(111, 112, 0), QColor(112, 0, 0)};

enum class eBar {
    ThreeZones,   ///< flat green, yellow and red bands
    Flat,         ///< one colour, no painter
    ZoneGradient, ///< red, yellow and green blended at the zone boundaries
    TwoStops,     ///< a diagonal gradient between two colours
};

// A meter style: the word an identifier starts with and how its bar is drawn.
// Flat bars take mFirst, or mSecond when inactive; two-stop bars run from
// mFirst to mSecond.
struct sMeterStyle {
    const char* mWord;
    eBar mBar;
    QColor mFirst;
    QColor mSecond;
    int mInactiveAlpha;
};

// No word is a prefix of another, so the order does not matter.
const sMeterStyle kMeterStyles[] = {
    {"SQUARE_THREE_COLOUR_METER", eBar::ThreeZones, QColor(), QColor(), 255},
    {"SQUARE_GREEN_METER", eBar::Flat, QColor(0, 255, 0), QColor(0, 112, 0), 255},
    {"SQUARE_RED_METER", eBar::Flat, QColor(255, 0, 0), QColor(112, 0, 0), 255},
    {"METER_STYLE_DEFAULT", eBar::ZoneGradient, QColor(), QColor(), 60},
    {"METER_STEREO_STYLE_DEFAULT", eBar::ZoneGradient, QColor(), QColor(), 60},
    {"HISTOGRAM", eBar::TwoStops, QColor(180, 0, 0), QColor(255, 0, 0), 90},
    {"GR_METER", eBar::TwoStops, QColor(180, 0, 0), QColor(255, 0, 0), 90},
    {"GREY_METER", eBar::TwoStops, QColor(90, 90, 90), QColor(120, 120, 120), 90},
    {"GREY_GR_METER", eBar::TwoStops, QColor(90, 90, 90), QColor(120, 120, 120), 90},
    {"GREY_HISTOGRAM", eBar::TwoStops, QColor(90, 90, 90), QColor(120, 120, 120), 90},
    {"PEAK_HOLD_METER", eBar::TwoStops, QColor(255, 190, 150), QColor(255, 255, 20), 60},
    {"PEAK_HOLD_PEAK_BAND_METER", eBar::TwoStops, QColor(255, 80, 80), QColor(255, 100, 80), 60},
};

const sMeterStyle* FindMeterStyle(const cImageIdentifier& id)
{
    for (const sMeterStyle& style : kMeterStyles) {
        if (id.StartsWith(style.mWord)) {
            return &style;
        }
    }
    return nullptr;
}

QColor WithAlpha(QColor colour, int alpha)
{
    colour.setAlpha(alpha);
    return colour;
}

// The zone gradient's stops. Positions are capped at 1 only: a stop that
// falls below 0 is left out, as the gradient would ignore it, and a stop at
// a position already set replaces the earlier one.
QLinearGradient ZoneGradient(const QSize& size, const sLevelRange& range, int alpha)
{
    const int h = size.height();
    const float t14 = 1.0f - float(range.Offset(kLevelPlus14Db, h)) / float(h);
    const float t3 = 1.0f - float(range.Offset(kLevelPlus3Db, h)) / float(h);
    const QColor red = WithAlpha(kActiveZones.mRed, alpha);
    const QColor yellow = WithAlpha(kActiveZones.mYellow, alpha);
    const QColor green = WithAlpha(kActiveZones.mGreen, alpha);
    const std::pair<float, QColor> stops[] = {
        {0.0f, red},
        {std::min(t14 - 0.05f, 1.0f), red},
        {std::min(t14 + 0.05f, 1.0f), yellow},
        {std::min(t3, 1.0f), yellow},
        {std::min(t3 + 0.1f, 1.0f), green},
        {1.0f, green},
    };
    QLinearGradient gradient(0, 0, size.width(), h);
    for (const auto& [position, colour] : stops) {
        if (position >= 0.0f) {
            gradient.setColorAt(qreal(position), colour);
        }
    }
    return gradient;
}

QLinearGradient TwoStopGradient(const QSize& size, const sMeterStyle& style, int alpha)
{
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, WithAlpha(style.mFirst, alpha));
    gradient.setColorAt(1, WithAlpha(style.mSecond, alpha));
    return gradient;
}

// The rounded bar over a black ground, outlined in black; `gradient()` is
// asked for only when there is an image to paint on.
template <typename tGradient>
QImage PaintRoundedBar(const QSize& size, bool inactive, tGradient&& gradient)
{
    cCanvas canvas(size, inactive ? kInactiveBackground : kTransparent);
    if (canvas.Begin()) {
        QPainterPath bar;
        bar.addRoundedRect(QRectF(-0.5, -0.5, size.width() + 1.0, size.height() + 1.0), 2, 2);
        QPainter& painter = canvas.Painter();
        painter.fillPath(bar, Qt::black);
        painter.fillPath(bar, gradient());
        painter.strokePath(bar, QPen(Qt::black, 1));
    }
    return canvas.Finish();
}

// The row from the top where a zone ends that lies `levelsAbove` below the
// maximum, kept inside the bar.
int ZoneBottom(int height, int levelsAbove, float scale)
{
    const double bottom = double(height) - std::trunc(double(float(levelsAbove) * scale));
    return int(std::clamp(bottom, 0.0, double(height)));
}

// `size` with another width, held to the range of an int: an image that wide
// cannot be made, and the canvas then gives a null image.
QSize WithWidth(const QSize& size, qint64 width)
{
    const qint64 held =
        std::clamp<qint64>(width, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    return QSize(int(held), size.height());
}

// Draws each image that is not null over the last at (0, 0) on a transparent
// image: a null part shows as nothing.
QImage Layered(const QSize& size, std::initializer_list<QImage> layers)
{
    cCanvas canvas(size);
    if (canvas.Begin(eRenderHints::None)) {
        for (const QImage& layer : layers) {
            if (!layer.isNull()) {
                canvas.Painter().drawImage(QPointF(0, 0), layer);
            }
        }
    }
    return canvas.Finish();
}

// One channel of an image painted one column wider: the left channel loses
// the right edge column, the right channel the left one.
QImage StereoChannel(const QSize& size, const QImage& wide, bool right, const QColor& fill)
{
    cCanvas canvas(size, fill);
    if (canvas.Begin(eRenderHints::None) && !wide.isNull()) {
        canvas.Painter().drawImage(QPointF(right ? -1 : 0, 0), wide);
    }
    return canvas.Finish();
}

bool IsRightChannel(const cImageIdentifier& id)
{
    return id.Has(" RIGHT ");
}

// What a scale marks besides its 0 dB mark.
enum class eScaleMarks {
    Ticks,            ///< unnumbered ticks
    ZeroMarkOnly,     ///< a numbered scale too narrow for numbers
    MeterNumbers,     ///< numbered ticks
    HistogramNumbers, ///< numbered histogram lines
    Unrecognised,     ///< a numbered scale of no meter style
};

eScaleMarks ScaleMarksOf(const cImageIdentifier& id, int width)
{
    if (!id.Has("NUMERICAL_SCALE")) {
        return eScaleMarks::Ticks;
    }
    constexpr int kStereoLeastWidth = 5;
    constexpr int kLeastWidth = 7;
    switch (id.FirstPrefix({"METER_STEREO_STYLE_DEFAULT", "METER_STYLE_DEFAULT", "GREY_METER", "GREY_GR_METER",
                            "GR_METER", "HISTOGRAM", "GREY_HISTOGRAM"})) {
    case -1:
        return eScaleMarks::Unrecognised;
    case 0:
        return width >= kStereoLeastWidth ? eScaleMarks::MeterNumbers : eScaleMarks::ZeroMarkOnly;
    case 5:
    case 6:
        return eScaleMarks::HistogramNumbers;
    default:
        return width >= kLeastWidth ? eScaleMarks::MeterNumbers : eScaleMarks::ZeroMarkOnly;
    }
}

bool DrawsNumbers(eScaleMarks marks)
{
    return marks == eScaleMarks::MeterNumbers || marks == eScaleMarks::HistogramNumbers;
}

// The checks of a meter whose scale is `scaleWidth` wide: its scale maps
// levels, and needs the fonts when it is numbered.
bool CanPaintMeter(const cImageIdentifier& id, int scaleWidth, const char* painter)
{
    if (!nPaintRules::RequireLevelRange(id, painter)) {
        return false;
    }
    return !DrawsNumbers(ScaleMarksOf(id, scaleWidth)) || nPaintRules::RequireFonts(id, painter) != nullptr;
}

// A marked level and its number on the scale.
struct sScaleLevel {
    GAIN mLevel;
    const char* mNumber;
};
const sScaleLevel kScaleLevels[] = {
    {kLevelPlus10Db, "10"}, {kLevelMinus10Db, "10"}, {kLevelMinus20Db, "20"},
    {kLevelMinus40Db, "40"}, {kLevelMinus60Db, "60"},
};

bool StrictlyInside(const sLevelRange& range, GAIN level)
{
    const float db = float(level) / 256.0f;
    return range.MinimumDb() < db && db < range.MaximumDb();
}

// A band three rows high whose middle row, under the odd-even rule, is empty
// but for its end pixels.
void AddZeroDbMark(const QSize& size, const sLevelRange& range, QPainterPath& path)
{
    if (!(range.MaximumDb() > 0.0f && range.MinimumDb() < 0.0f)) {
        return;
    }
    const int w = size.width();
    const qint16 y0 = qint16(range.Row(kLevelZeroDb, size.height()));
    path.addRect(0, y0 - 1, w, 3);
    path.addRect(1, y0, w - 2, 1);
}

void AddScaleMarks(const QSize& size, const cImageIdentifier& id, eScaleMarks marks, const sLevelRange& range,
                   QPainterPath& path)
{
    const int h = size.height();
    switch (marks) {
    case eScaleMarks::Ticks:
        for (const sScaleLevel& mark : kScaleLevels) {
            if (StrictlyInside(range, mark.mLevel)) {
                path.addRect(0, range.Row(mark.mLevel, h), size.width(), 1);
            }
        }
        break;
    case eScaleMarks::MeterNumbers: {
        const bool grStyle = id.FirstPrefix({"GR_METER", "GREY_GR_METER"}) >= 0;
        for (const sScaleLevel& mark : kScaleLevels) {
            if (StrictlyInside(range, mark.mLevel)) {
                cBasicGraphicsFactory::AddMeterScaleLabel(size, short(range.Offset(mark.mLevel, h)),
                                                          QLatin1String(mark.mNumber), grStyle, path);
            }
        }
        break;
    }
    case eScaleMarks::HistogramNumbers:
        cBasicGraphicsFactory::AddHistogramScaleLabel(size, short(range.Offset(kLevelMinus10Db, h)),
                                                      QStringLiteral("10"), path);
        cBasicGraphicsFactory::AddHistogramScaleLabel(size, short(range.Offset(kLevelMinus20Db, h)),
                                                      QStringLiteral("20"), path);
        break;
    case eScaleMarks::ZeroMarkOnly:
    case eScaleMarks::Unrecognised:
        break;
    }
}

// The meter-scale number font with its metrics, or nothing after an error
// line when the font tables are not built.
std::optional<sScaledFont> ScaleNumberFont(const QString& text, const char* painter)
{
    const cFontManager* fonts = nPaintRules::RequireFonts(cImageIdentifier(text), painter);
    if (fonts == nullptr) {
        return std::nullopt;
    }
    return fonts->ScaledFont(nPaintRules::kMeterScaleNumberFont).WithMetrics();
}

} // namespace

QImage cBasicGraphicsFactory::MeterGradient::GetPixmap(QSize size, QString identifier)
{
    const cImageIdentifier id(identifier);
    const sMeterStyle* style = FindMeterStyle(id);
    if (style == nullptr) {
        LOG_ERROR("cBasicGraphicsFactory: trying to get a meter gradient for a non meter-type widget! %s",
                  qPrintable(identifier));
        return QImage();
    }
    const bool inactive = id.Has("INACTIVE");
    const int alpha = inactive ? style->mInactiveAlpha : 255;
    switch (style->mBar) {
    case eBar::ThreeZones:
        return GetSquareThreeColourMeter(size, identifier);
    case eBar::Flat:
        return cCanvas::FilledImage(size, inactive ? style->mSecond : style->mFirst);
    case eBar::ZoneGradient: {
        const auto range = nPaintRules::RequireLevelRange(id, "MeterGradient::GetPixmap");
        if (!range) {
            return QImage();
        }
        return PaintRoundedBar(size, inactive, [&] { return ZoneGradient(size, *range, alpha); });
    }
    case eBar::TwoStops:
        break;
    }
    return PaintRoundedBar(size, inactive, [&] { return TwoStopGradient(size, *style, alpha); });
}

QImage cBasicGraphicsFactory::GetSquareThreeColourMeter(QSize size, QString identifier)
{
    const cImageIdentifier id(identifier);
    const auto range = nPaintRules::RequireLevelRange(id, "GetSquareThreeColourMeter");
    if (!range || size.isEmpty()) {
        return QImage();
    }
    const int h = size.height();
    const float scale = float(h) / float(range->mMaximum - range->mMinimum);
    const int redBottom = ZoneBottom(h, range->mMaximum - kLevelPlus14Db, scale);
    const int yellowBottom = ZoneBottom(h, range->mMaximum - kLevelPlus3Db, scale);
    const sZoneColours& zones = id.Has("INACTIVE") ? kInactiveZones : kActiveZones;
    return PaintThreeZoneMeter(size, zones.mGreen, zones.mYellow, zones.mRed, h - redBottom, h - yellowBottom,
                               redBottom - yellowBottom, yellowBottom);
}

QImage cBasicGraphicsFactory::PaintThreeZoneMeter(QSize size, const QColor& low, const QColor& middle,
                                                  const QColor& high, int topHeight, int lowTop, int middleHeight,
                                                  int lowHeight)
{
    cCanvas canvas(size, low);
    if (canvas.Begin()) {
        const int w = size.width();
        QPainter& painter = canvas.Painter();
        painter.fillRect(QRect(0, 0, w, topHeight), high);
        painter.fillRect(QRect(0, topHeight, w, middleHeight), middle);
        painter.fillRect(QRect(0, lowTop, w, lowHeight), low);
    }
    return canvas.Finish();
}

QImage cBasicGraphicsFactory::GetStereoMeterGradient(QSize size, QString identifier)
{
    const cImageIdentifier id(identifier);
    const QImage wide = MeterGradient::GetPixmap(WithWidth(size, qint64(size.width()) + 1), identifier);
    return StereoChannel(size, wide, IsRightChannel(id), id.Has("INACTIVE") ? kInactiveBackground : kTransparent);
}

QImage cBasicGraphicsFactory::GetMeterScale(QSize size, QString identifier)
{
    const cImageIdentifier id(identifier);
    const eScaleMarks marks = ScaleMarksOf(id, size.width());
    if (marks == eScaleMarks::Unrecognised) {
        LOG_ERROR("cBasicGraphicsFactory: trying to get a meter scale for an unrecognised/non meter-type widget! %s",
                  qPrintable(identifier));
        return QImage();
    }
    const auto range = nPaintRules::RequireLevelRange(id, "GetMeterScale");
    if (!range || (DrawsNumbers(marks) && nPaintRules::RequireFonts(id, "GetMeterScale") == nullptr)) {
        return QImage();
    }
    cCanvas canvas(size);
    if (canvas.Begin()) {
        QPainterPath path;
        AddZeroDbMark(size, *range, path);
        AddScaleMarks(size, id, marks, *range, path);
        canvas.Painter().fillPath(path, kScaleInk);
    }
    return canvas.Finish();
}

void cBasicGraphicsFactory::AddMeterScaleLabel(QSize size, short offset, QString text, bool grStyle,
                                               QPainterPath& path)
{
    const std::optional<sScaledFont> font = ScaleNumberFont(text, "AddMeterScaleLabel");
    if (!font) {
        return;
    }
    const int w = size.width();
    const int x = w / 2 - QFontMetrics(font->mFont).horizontalAdvance(text) / 2;
    // The band and the glyphs share the path: the odd-even fill cuts the
    // digits out of the band. A row stays empty between tick and band.
    if (grStyle) {
        const qint16 y = qint16(size.height() - 1 - offset);
        path.addRect(0, y - font->mHeight - 2, w, font->mHeight + 2);
        path.addText(x, y - font->mDescent - 2, font->mFont, text);
        path.addRect(0, y + 1, w, 1);
    } else {
        const qint16 y = qint16(size.height() - offset);
        path.addRect(0, y - 1, w, 1);
        path.addRect(0, y + 1, w, font->mHeight + 2);
        path.addText(x, y + font->mAscent + 2, font->mFont, text);
    }
}

void cBasicGraphicsFactory::AddHistogramScaleLabel(QSize size, short offset, QString text, QPainterPath& path)
{
    const std::optional<sScaledFont> font = ScaleNumberFont(text, "AddHistogramScaleLabel");
    if (!font) {
        return;
    }
    const int w = size.width();
    const qint16 y = qint16(size.height() - offset);
    const int baseline = y + font->mHeight / 2 - font->mDescent;
    path.addText(2, baseline, font->mFont, text);
    path.addText(w - 14, baseline, font->mFont, text);
    path.addRect(QRectF(QPointF(16, y), QPointF(w - 16, y + 1)));
}

QImage cBasicGraphicsFactory::GetMeter(QSize size, QString identifier)
{
    if (!CanPaintMeter(cImageIdentifier(identifier), size.width(), "GetMeter")) {
        return QImage();
    }
    return Layered(size, {MeterGradient::GetPixmap(size, identifier), GetMeterScale(size, identifier)});
}

QImage cBasicGraphicsFactory::GetStereoMeterScale(QSize size, QString identifier)
{
    const int w = size.width();
    const QImage wide = GetMeterScale(WithWidth(size, 2 * qint64(w)), identifier);
    cCanvas canvas(size);
    if (canvas.Begin(eRenderHints::None) && !wide.isNull()) {
        // A number centred in the double width straddles both channels.
        const int sourceX = IsRightChannel(cImageIdentifier(identifier)) ? w : 0;
        canvas.Painter().drawImage(QRect(0, 0, w, size.height()), wide, QRect(sourceX, 0, w, size.height()));
    }
    return canvas.Finish();
}

QImage cBasicGraphicsFactory::GetStereoMeter(QSize size, QString identifier)
{
    const int scaleWidth = WithWidth(size, 2 * qint64(size.width())).width();
    if (!CanPaintMeter(cImageIdentifier(identifier), scaleWidth, "GetStereoMeter")) {
        return QImage();
    }
    return Layered(size, {GetStereoMeterGradient(size, identifier), GetStereoMeterScale(size, identifier)});
}

QImage cBasicGraphicsFactory::GetMeterScaleLabels(QSize size, QString identifier)
{
    const cImageIdentifier id(identifier);
    const auto range = nPaintRules::RequireLevelRange(id, "GetMeterScaleLabels");
    const cFontManager* fonts = range ? nPaintRules::RequireFonts(id, "GetMeterScaleLabels") : nullptr;
    if (fonts == nullptr) {
        return QImage();
    }
    cCanvas canvas(size);
    if (canvas.Begin(eRenderHints::None)) {
        QPainter& painter = canvas.Painter();
        painter.setFont(fonts->TextStyle(nPaintRules::kSideLabelTextStyle).mFont->mFont);
        painter.setPen(Qt::white);
        // Labels left of the meter stand against it; no vertical alignment,
        // so each starts at the top of its box, which clips it.
        const int flags = id.Has("LEFT") ? Qt::AlignRight : Qt::AlignLeft;
        const std::pair<GAIN, const char*> labels[] = {
            {kLevelPlus10Db, "+10"}, {kLevelZeroDb, "0"}, {kLevelMinus10Db, "-10"}, {kLevelMinus20Db, "-20"}};
        for (const auto& [level, text] : labels) {
            const QRect box(0, range->Row(level, size.height()) - 5, size.width(), 10);
            painter.drawText(box, flags, QLatin1String(text));
        }
    }
    return canvas.Finish();
}

QImage cBasicGraphicsFactory::GetMeterBorderedBackground(QSize size)
{
    cCanvas canvas(size);
    if (canvas.Begin()) {
        QPainterPath background;
        background.addRoundedRect(QRectF(0.5, 0.5, size.width() - 1.0, size.height() - 1.0), 2, 2);
        canvas.Painter().fillPath(background, Qt::black);
        canvas.Painter().strokePath(background, QPen(Qt::black, 1));
    }
    return canvas.Finish();
}

QImage cBasicGraphicsFactory::GetStereoMeterBorderedBackground(QSize size, QString identifier)
{
    const QImage wide = GetMeterBorderedBackground(WithWidth(size, qint64(size.width()) + 1));
    return StereoChannel(size, wide, IsRightChannel(cImageIdentifier(identifier)), kTransparent);
}

QFont cBasicGraphicsFactory::StereoCellLetterFont(const cFontManager& fonts, int height)
{
    QFont font = fonts.ScaledFont(nPaintRules::kStereoCellLetterFont).mFont;
    font.setPointSizeF(font.pointSizeF() * 0.03 * height);
    return font;
}

QImage cBasicGraphicsFactory::GetCell(QSize size, QString identifier)
{
    const cImageIdentifier id(identifier);
    const bool stereo = id.Has("STEREO");
    const cFontManager* fonts = stereo ? nPaintRules::RequireFonts(id, "GetCell") : nullptr;
    if (stereo && fonts == nullptr) {
        return QImage();
    }
    cCanvas canvas(size);
    if (!canvas.Begin()) {
        return canvas.Finish();
    }
    const qreal w = size.width();
    const qreal h = size.height();
    QPainterPath outer;
    outer.addRoundedRect(QRectF(0, 0, w, h), 4, 4);
    QPainterPath inner;
    inner.addRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 4, 4);
    QPainter& painter = canvas.Painter();
    const QColor ink(30, 30, 30);
    painter.fillPath(outer, ink);
    painter.fillPath(inner, id.Has("INACTIVE") ? QColor(37, 37, 37) : QColor(189, 189, 189));
    if (stereo) {
        painter.setFont(StereoCellLetterFont(*fonts, size.height()));
        painter.setPen(ink);
        const qreal half = (w - 1) / 2;
        painter.drawText(QRectF(0.5, 0.5, half, h - 1), Qt::AlignCenter, QStringLiteral("L"));
        painter.drawText(QRectF(half + 0.5, 0.5, half, h - 1), Qt::AlignCenter, QStringLiteral("R"));
    }
    return canvas.Finish();
}
