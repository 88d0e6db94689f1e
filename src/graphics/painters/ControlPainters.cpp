// The painters of continuous controls: fader cap, track and slot, slider
// handle, pan background, rotary knob and pointer, progress bar.

#include "graphics/painters/BasicGraphicsFactory.h"

#include "graphics/painters/Canvas.h"
#include "graphics/painters/ImageIdentifier.h"
#include "graphics/painters/PaintRules.h"
#include "gui/drawing/DrawingUtility.h"
#include "gui/fonts/FontManager.h"
#include "kernel/Log.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// These colours are shared by the pan and rotary colour choices below.
const QColor kOrange(255, 165, 0);
const QColor kLightGrey(189, 189, 189);
const QColor kDarkGrey(30, 30, 30);

// Far beyond any image: keeps an absurd scale factor from overflowing the
// conversion to a pixel size.
constexpr float kMaximumFaderScalePixels = 4096.0f;

// Turns the fader scale factor into a font pixel size. A factor of 0.5 gives trunc(16) = 16, a
// factor of 1000 gives 32000, which is held to 4096, and 0 or a negative factor falls back to 10.
int FaderScalePixels(float scaleFactor)
{
    constexpr float kPixelsPerUnit = 32.0f;
    constexpr int kFallbackPixels = 10;
    const float pixels = std::trunc(kPixelsPerUnit * scaleFactor);
    // The negated comparison also sends a NaN factor to the fallback, because every comparison
    // with NaN is false.
    if (!(pixels > 0.0f)) {
        return kFallbackPixels;
    }
    return int(std::min(pixels, kMaximumFaderScalePixels));
}

// The editor fader's scale: labels 10, 0, -20 and -40 on the first, second,
// fourth and sixth of seven equal steps, a major tick beside each and a
// minor tick on the steps between.
void PrintFaderScale(QPainter& painter, const QSize& size, const sDecimalFields& fields, const cFontManager& fonts)
{
    // Field 1 scales tick ends and gaps; field 3 is a margin split half above the first step and
    // half below the last.
    const float f = fields.mField1;
    const float margin = fields.mField3;
    const QFont font = cBasicGraphicsFactory::FaderScaleFont(fonts, f);
    const qreal px = font.pixelSize();
    const QFontMetrics metrics(font);
    const int w10 = metrics.horizontalAdvance(QStringLiteral("10"));
    const int w0 = metrics.horizontalAdvance(QStringLiteral("0"));
    const int w20 = metrics.horizontalAdvance(QStringLiteral("-20"));
    const int w40 = metrics.horizontalAdvance(QStringLiteral("-40"));
    const float usable = float(size.height()) - margin;
    // For example, height 150 and margin 10 give usable 140, so row(1) = 140 * 1 / 7 + 5 = 25.
    const auto row = [&](int step) { return qreal(usable * float(step) / 7.0f + margin / 2.0f); };
    painter.setFont(font);
    painter.setPen(QPen(Qt::white, 1));
    const auto label = [&](int step, int width, const char* text) {
        // Each label box starts at x 0, is as wide as its reference text and is 2 pixel-sizes
        // tall, centred on its row.
        painter.drawText(QRectF(0, row(step) - px, width, 2 * px), Qt::AlignCenter, QLatin1String(text));
    };
    label(0, w10, "10");
    label(1, w10, "0");
    label(3, w20, "-20");
    label(5, w40, "-40");
    const qreal majorEnd = 55 * f;
    painter.drawLine(QPointF(w10 + 5 * f, row(0)), QPointF(majorEnd, row(0)));
    // "0" is centred in a box as wide as "10", so its right edge is (w10 + w0) / 2; the tick
    // starts 5 scaled units past it.
    painter.drawLine(QPointF((w10 + w0) / 2 + 5 * f, row(1)), QPointF(majorEnd, row(1)));
    painter.drawLine(QPointF(w20 + 5 * f, row(3)), QPointF(majorEnd, row(3)));
    painter.drawLine(QPointF(w40 + 5 * f, row(5)), QPointF(majorEnd, row(5)));
    // Minor ticks all start 12 scaled units past the widest label and end at 48, short of the
    // major ticks' 55.
    for (const int step : {2, 4, 6}) {
        painter.drawLine(QPointF(w40 + 12 * f, row(step)), QPointF(48 * f, row(step)));
    }
}

// An empty body leaves the pan transparent under its shading.
struct sPanColours {
    QColor mEdge;
    std::optional<QColor> mBody;
};

sPanColours PanColours(const cImageIdentifier& id)
{
    // "INACTIVE" must be tested before "ACTIVE", which it contains. An identifier with both
    // "ACTIVE" and "DISABLED" takes the "ACTIVE" colours.
    switch (id.FirstFound({"INACTIVE", "ACTIVE", "DISABLED"})) {
    case 0:
        return {kLightGrey, kDarkGrey};
    case 1:
        return {kOrange, kOrange};
    case 2:
        return {kLightGrey, QColor(0, 0, 0, 128)};
    default:
        return {Qt::black, std::nullopt};
    }
}

struct sRotaryColours {
    QColor mRing;
    QColor mCentre;
};

sRotaryColours RotaryColours(const cImageIdentifier& id)
{
    // The rows are indexed by FirstFound's position, so they must keep the order of the word list
    // on the next line.
    const sRotaryColours byWord[] = {
        {Qt::black, kDarkGrey},                 // "*DISABLED*"
        {kDarkGrey, QColor(255, 242, 0)},       // "YELLOW"
        {kDarkGrey, QColor(255, 0, 0)},         // "RED"
        {kDarkGrey, QColor(68, 108, 179)},      // "BLUE"
        {kDarkGrey, QColor(0, 255, 0)},         // "GREEN"
    };
    const int found = id.FirstFound({"*DISABLED*", "YELLOW", "RED", "BLUE", "GREEN"});
    // With no colour word, the ring is dark grey and the centre mid grey.
    sRotaryColours colours = found < 0 ? sRotaryColours{kDarkGrey, QColor(90, 90, 90)} : byWord[found];
    // Whatever the other words say.
    if (id.Has("*ON*")) {
        colours.mRing = kOrange;
    }
    return colours;
}

// The knob's square: the largest centred in the image.
QRectF KnobSquare(const QSize& size)
{
    const int w = size.width();
    const int h = size.height();
    // For example, a 40x30 image gives offset 5 and the square (5, 0, 30, 30).
    const int offset = std::abs(w - h) / 2;
    return w >= h ? QRectF(offset, 0, h, h) : QRectF(0, offset, w, w);
}

// The knob's centre: its square shrunk by 2 on every side. On an image 4
// pixels or less across nothing is left of it, and an ellipse on the
// inverted rectangle would be drawn mirrored outside the knob.
std::optional<QRectF> KnobCentre(const QRectF& square)
{
    const QRectF centre = cDrawingUtility::ShrinkRect(square, 2);
    if (!(centre.width() > 0 && centre.height() > 0)) {
        return std::nullopt;
    }
    return centre;
}

} // namespace

// The cap is a rounded rectangle inset one pixel and shaded rim to black to rim from top to
// bottom. A white line crosses it at mid-height, and the outline is stroked last so it covers the
// line's ends.
QImage cBasicGraphicsFactory::GetFaderKnob(QSize size)
{
    cCanvas canvas(size);
    if (canvas.Begin(eRenderHints::AntialiasingOnly)) {
        const qreal w = size.width();
        const qreal h = size.height();
        QPainterPath knob;
        knob.addRoundedRect(QRectF(1, 1, w - 2, h - 2), 5, 5);
        const QColor rim(55, 56, 57);
        QLinearGradient shading(w / 2, 2, w / 2, h - 2);
        shading.setColorAt(0, rim);
        shading.setColorAt(0.2, Qt::black);
        shading.setColorAt(0.8, Qt::black);
        shading.setColorAt(1, rim);
        QPainter& painter = canvas.Painter();
        painter.fillPath(knob, shading);
        painter.setPen(QPen(Qt::white, 3));
        // The line runs the full image width, past the rounded edge, on purpose of the order
        // below: the outline is drawn over it.
        painter.drawLine(QPointF(0, h / 2), QPointF(w, h / 2));
        painter.strokePath(knob, QPen(QColor(102, 102, 102), 2));
    }
    return canvas.Finish();
}

QFont cBasicGraphicsFactory::FaderScaleFont(const cFontManager& fonts, float scaleFactor)
{
    // The manager's scaled font keeps its family and style; only the pixel size is replaced.
    QFont font = fonts.ScaledFont(nPaintRules::kFaderScaleFont).mFont;
    font.setPixelSize(FaderScalePixels(scaleFactor));
    return font;
}

QImage cBasicGraphicsFactory::GetFaderBackground(QSize size, QString identifier)
{
    const cImageIdentifier id(identifier);
    cCanvas canvas(size, Qt::black);
    // Every other style gets a plain black image, with no painter and no fonts needed.
    if (!id.StartsWith("FADER_STYLE_EDITOR_FADER") || !id.Has("SCALE")) {
        return canvas.Finish();
    }
    const cFontManager* fonts = nPaintRules::RequireFonts(id, "GetFaderBackground");
    // Missing fonts give a null image, not the black one.
    if (fonts == nullptr) {
        return QImage();
    }
    if (canvas.Begin(eRenderHints::AntialiasingOnly)) {
        PrintFaderScale(canvas.Painter(), size, id.DecimalFields(), *fonts);
    }
    return canvas.Finish();
}

QImage cBasicGraphicsFactory::FaderSlot::GetPixmap(QSize size, QString identifier)
{
    const cImageIdentifier id(identifier);
    if (!id.StartsWith("FADER_STYLE_DEFAULT")) {
        // An unknown style is logged but still painted as the default slot.
        LOG_ERROR("Unhandled Fader Style: %s", qPrintable(identifier));
    }
    cCanvas canvas(size);
    if (canvas.Begin(eRenderHints::AntialiasingOnly)) {
        QPainterPath slot;
        // The slot is 6 pixels wide and centred, and its corner radius of 3 rounds its ends fully.
        // The half-pixel inset keeps the antialiased top and bottom inside the image.
        slot.addRoundedRect(QRectF(size.width() / 2.0 - 3, 0.5, 6, size.height() - 1.0), 3, 3);
        canvas.Painter().fillPath(slot, Qt::black);
        // Translucent orange over the black marks an active slot; an inactive slot stays black.
        if (!id.Has("INACTIVE")) {
            canvas.Painter().fillPath(slot, QColor(255, 165, 0, 170));
        }
    }
    return canvas.Finish();
}

QImage cBasicGraphicsFactory::GetSlider(QSize size)
{
    cCanvas canvas(size);
    if (canvas.Begin()) {
        QPainterPath handle;
        handle.addRoundedRect(QRectF(0, 0, size.width(), size.height()), 5, 5);
        // A gradient without stops runs from black to white.
        const int middle = size.width() / 2;
        QPainter& painter = canvas.Painter();
        // The gradient runs straight down the middle column, from black at the top to white at the
        // bottom.
        painter.fillPath(handle, QLinearGradient(middle, 0, middle, size.height()));
        painter.strokePath(handle, QPen(Qt::black, 1));
    }
    return canvas.Finish();
}

QImage cBasicGraphicsFactory::GetPan(QSize size, QString identifier)
{
    const cImageIdentifier id(identifier);
    // Fonts are checked before any canvas is made, so a failure gives a null image.
    const cFontManager* fonts = nPaintRules::RequireFonts(id, "GetPan");
    if (fonts == nullptr) {
        return QImage();
    }
    cCanvas canvas(size);
    if (!canvas.Begin()) {
        return canvas.Finish();
    }
    const int w = size.width();
    const int h = size.height();
    const sPanColours colours = PanColours(id);
    QPainterPath pan;
    pan.addRoundedRect(QRectF(1, 1, w - 2, h - 2), 5, 5);
    QPainter& painter = canvas.Painter();
    if (colours.mBody) {
        painter.fillPath(pan, *colours.mBody);
    }
    const QColor shade(70, 70, 70, 190);
    // The flat shade is chosen by "DISABLED" alone. An identifier that also holds "INACTIVE" takes
    // the inactive body under it.
    if (id.Has("DISABLED")) {
        painter.fillPath(pan, shade);
    } else {
        QLinearGradient shading(w / 2, 0, w / 2, h);
        shading.setColorAt(0, shade);
        shading.setColorAt(0.6, QColor(0, 0, 0, 128));
        shading.setColorAt(1, QColor(0, 0, 0, 128));
        painter.fillPath(pan, shading);
    }
    // Adding 0.5 puts the 1-pixel line on a pixel centre so it covers one row; h = 21 gives
    // floor(10.5) + 0.5 = 10.5.
    const qreal centreRow = std::floor(h / 2.0) + 0.5;
    const qreal centreColumn = std::floor(w / 2.0) + 0.5;
    painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
    painter.drawLine(QPointF(0, centreRow), QPointF(w, centreRow));
    painter.setPen(QPen(Qt::white, 1));
    painter.drawLine(QPointF(centreColumn, 0), QPointF(centreColumn, h));
    painter.setFont(fonts->TextStyle(nPaintRules::kSideLabelTextStyle).mFont->mFont);
    // "L" and "R" sit in 6x8 boxes 4 pixels in from the top corners.
    painter.drawText(QRect(4, 4, 6, 8), Qt::AlignCenter, QStringLiteral("L"));
    painter.drawText(QRect(w - 10, 4, 6, 8), Qt::AlignCenter, QStringLiteral("R"));
    // The edge is stroked last, over the centre lines and labels.
    painter.strokePath(pan, QPen(colours.mEdge, 2));
    return canvas.Finish();
}

QImage cBasicGraphicsFactory::GetRotary(QSize size, QString identifier)
{
    cCanvas canvas(size);
    if (canvas.Begin()) {
        const sRotaryColours colours = RotaryColours(cImageIdentifier(identifier));
        const QRectF square = KnobSquare(size);
        QPainterPath ring;
        ring.addEllipse(square);
        canvas.Painter().fillPath(ring, colours.mRing);
        // On a tiny image no centre is drawn, and the knob is a solid disc in the ring colour.
        if (const std::optional<QRectF> centre = KnobCentre(square)) {
            QPainterPath middle;
            middle.addEllipse(*centre);
            canvas.Painter().fillPath(middle, colours.mCentre);
        }
    }
    return canvas.Finish();
}

QImage cBasicGraphicsFactory::GetRotaryDial(QSize size)
{
    cCanvas canvas(size);
    if (!canvas.Begin()) {
        return canvas.Finish();
    }
    const QRectF square = KnobSquare(size);
    const std::optional<QRectF> centre = KnobCentre(square);
    if (!centre) {
        return canvas.Finish();
    }
    // The pointer column is the square's left edge plus half its truncated width; the square (5,
    // 0, 30, 30) gives x = 20.
    const qreal x = square.x() + int(square.width()) / 2;
    QPainterPath clip;
    clip.addEllipse(*centre);
    QPainter& painter = canvas.Painter();
    // Clipping to the centre ellipse stops the pointer at the ring. The line runs down from the
    // square's top for 0.35 of the image height.
    painter.setClipPath(clip);
    painter.setPen(QPen(Qt::black, 2));
    painter.drawLine(QPointF(x, square.y()), QPointF(x, square.y() + 0.35 * size.height()));
    return canvas.Finish();
}

QImage cBasicGraphicsFactory::GetProgressBar(QSize size)
{
    cCanvas canvas(size);
    if (canvas.Begin()) {
        // A 2-pixel transparent border is left around the bar.
        canvas.Painter().fillRect(QRect(2, 2, size.width() - 4, size.height() - 4), QColor(209, 211, 212));
    }
    return canvas.Finish();
}

QImage cBasicGraphicsFactory::GetProgressBarBackground(QSize size)
{
    cCanvas canvas(size);
    if (canvas.Begin()) {
        // This image, unlike the bar, is opaque to its edges.
        canvas.Painter().fillRect(QRect(QPoint(0, 0), size), QColor(29, 29, 29));
    }
    return canvas.Finish();
}
