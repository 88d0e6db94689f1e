// Buttons, LEDs, radio buttons, toggles, pager dots, the selection glow and
// the editor arrow.

#include "graphics/painters/BasicGraphicsFactory.h"

#include "graphics/painters/Canvas.h"
#include "graphics/painters/ImageIdentifier.h"
#include "gui/scaling/ScalingFactors.h"
#include "kernel/Log.h"

#include <QLatin1String>
#include <QLinearGradient>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QRadialGradient>

#include <algorithm>

namespace {

struct sButtonStyle {
    const char* mWord;
    QRgb mBase;
};

// A style is known by the word it starts with.
constexpr sButtonStyle kButtonStyles[] = {
    {"BASIC_GREY_RECT_BUTTON", qRgb(130, 130, 130)}, {"BASIC_YELLOW_RECT_BUTTON", qRgb(255, 242, 0)},
    {"BASIC_RED_RECT_BUTTON", qRgb(255, 0, 0)},      {"BASIC_BLUE_RECT_BUTTON", qRgb(68, 108, 179)},
    {"BASIC_GREEN_RECT_BUTTON", qRgb(0, 255, 0)},
};

constexpr float kPressedButtonScale = 0.95f;
// The width of the rotary glow's ring at a screen scaling factor of 1.
constexpr double kRotaryGlowRingWidth = 20.0;

// The face gradient and the colour laid under it: a lit face fades from the
// base colour to its shade across the diagonal; a switched-off face is a dim,
// half-transparent version of it over black, shaded from top to bottom.
struct sButtonFace {
    QColor mFill;
    QLinearGradient mGradient;
};

sButtonFace ButtonFace(const QSize& size, const QColor& base, bool off)
{
    const int w = size.width();
    const int h = size.height();
    if (!off) {
        QLinearGradient gradient(0, 0, w, h);
        gradient.setColorAt(0, base);
        gradient.setColorAt(1, base.darker(200));
        return {QColor(255, 255, 255, 190), gradient};
    }
    QColor dim = base.darker(450);
    dim.setAlpha(128);
    QLinearGradient gradient(w / 2, 0, w / 2, h);
    gradient.setColorAt(0, dim);
    gradient.setColorAt(1, dim.darker(500));
    return {QColor(0, 0, 0), gradient};
}

// The gloss over the upper half of a face; the lower half keeps its last stop.
QLinearGradient ButtonGloss(const QSize& size)
{
    QLinearGradient gloss(size.width() / 2, 0, size.width() / 2, size.height() / 2);
    gloss.setColorAt(0, QColor(255, 255, 255, 180));
    gloss.setColorAt(1, QColor(255, 255, 255, 90));
    return gloss;
}

QImage PaintButtonFace(const QSize& size, const cImageIdentifier& style, const QColor& base)
{
    const sButtonFace face = ButtonFace(size, base, style.Has("*OFF*"));
    QPainterPath shape;
    const int radius = size.height() / 5;
    shape.addRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), radius, radius);
    const QBrush outline = style.Has("_NO_BORDER_") ? QBrush(face.mGradient) : QBrush(Qt::black);

    cCanvas canvas(size);
    if (canvas.Begin()) {
        QPainter& painter = canvas.Painter();
        painter.fillPath(shape, face.mFill);
        painter.setPen(QPen(outline, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter.setBrush(face.mGradient);
        painter.drawPath(shape);
        painter.fillPath(shape, ButtonGloss(size));
    }
    return canvas.Finish();
}

// The LED and the radio button: a black-rimmed disc of `colour` as large as
// the shorter side allows, lit from below left.
QImage PaintLamp(const QSize& size, const QColor& colour)
{
    const int w = size.width();
    const int h = size.height();
    const int diameter = std::min(w, h) - 2;
    cCanvas canvas(size);
    // A disc of no diameter has nothing to light, and the highlight's radius
    // would be zero.
    if (diameter <= 0 || !canvas.Begin()) {
        return canvas.Finish();
    }
    QPainterPath disc;
    disc.addEllipse(QRectF(w / 2 - diameter / 2, h / 2 - diameter / 2, diameter, diameter));
    QRadialGradient highlight(QPointF(3, h + 3), diameter);
    highlight.setColorAt(0, QColor(255, 255, 255, 200));
    highlight.setColorAt(1, QColor(255, 255, 255, 50));

    QPainter& painter = canvas.Painter();
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(colour);
    painter.drawPath(disc);
    painter.fillPath(disc, highlight);
    return canvas.Finish();
}

// An unlit lamp: its colour darker and half transparent.
QColor Unlit(const QColor& colour)
{
    QColor unlit = colour.darker(200);
    unlit.setAlpha(127);
    return unlit;
}

QImage PaintFilledEllipse(const QSize& size, const QColor& colour)
{
    cCanvas canvas(size);
    if (canvas.Begin()) {
        QPainterPath ellipse;
        ellipse.addEllipse(QRectF(0, 0, size.width(), size.height()));
        canvas.Painter().fillPath(ellipse, colour);
    }
    return canvas.Finish();
}

// A ring about 20 pixels wide (times the screen scaling factor) inside the
// circle of radius w / 2, solid within it and clear outside.
void PaintRotaryGlow(QPainter& painter, const QSize& size)
{
    const int radius = size.width() / 2;
    // On an image narrower than twice the ring the solid middle shrinks to a
    // point: a negative focal radius has no meaning.
    const double focalRadius = std::max(0.0, radius - kRotaryGlowRingWidth * GetScreenScalingFactor());
    if (focalRadius >= radius) {
        return; // no ring: a circle of no radius, or a scaling factor of 0
    }
    const QPointF centre(size.width() / 2, size.height() / 2);
    QRadialGradient glow(centre, radius, centre, focalRadius);
    glow.setColorAt(0, QColor(247, 173, 52, 175));
    glow.setColorAt(0.5, QColor(247, 173, 52, 55));
    glow.setColorAt(1, QColor(0, 0, 0, 0));
    painter.fillRect(QRect(QPoint(0, 0), size), glow);
}

// The pan control's glow is a picture, scaled and centred. The program's
// resources carry none, so nothing is drawn.
void PaintPanGlow(QPainter& painter, const QSize& size)
{
    QImage glow(QStringLiteral("://Buttons/PanGlow.png"));
    if (glow.isNull()) {
        return;
    }
    const double scale = GetScreenScalingFactor();
    glow = glow.scaled(int(glow.width() * scale), int(glow.height() * scale), Qt::IgnoreAspectRatio,
                       Qt::FastTransformation);
    painter.drawImage(QPoint((size.width() - glow.width()) / 2, (size.height() - glow.height()) / 2), glow);
}

} // namespace

QImage cBasicGraphicsFactory::ButtonPixmap::GetPixmap(QSize size, QString style)
{
    const cImageIdentifier identifier(style);
    for (const sButtonStyle& known : kButtonStyles) {
        if (identifier.StartsWith(known.mWord)) {
            return PaintBasicButton(size, style, QColor(known.mBase));
        }
    }
    LOG_ERROR("Unhandled Switch Style: %s", qPrintable(style));
    return QImage();
}

QImage cBasicGraphicsFactory::PaintBasicButton(QSize size, QString style, QColor base)
{
    const QLatin1String down("*DOWN*");
    const QLatin1String disabled("*DISABLED*");
    // Pressed before dimmed: a style with both is the pressed dimmed face.
    if (style.contains(down)) {
        return ScaleButtonImage(ButtonPixmap::GetPixmap(size, style.remove(down)), kPressedButtonScale);
    }
    if (style.contains(disabled)) {
        return DimButtonImage(ButtonPixmap::GetPixmap(size, style.remove(disabled)));
    }
    base.setAlpha(255);
    return PaintButtonFace(size, cImageIdentifier(style), base);
}

QImage cBasicGraphicsFactory::ScaleButtonImage(const QImage& face, float factor)
{
    // The face shrinks about its centre, so a pressed button seems to sink
    // without losing its right and bottom edges.
    const int w = face.width();
    const int h = face.height();
    const int scaledWidth = qRound(w * factor);
    const int scaledHeight = qRound(h * factor);
    cCanvas canvas(face.size());
    if (canvas.Begin()) {
        canvas.Painter().drawImage(QRect(w / 2 - scaledWidth / 2, h / 2 - scaledHeight / 2, scaledWidth, scaledHeight),
                                   face);
    }
    return canvas.Finish();
}

QImage cBasicGraphicsFactory::DimButtonImage(const QImage& face)
{
    // Source-atop: the grey lands only where the face has pixels, so the
    // transparent corners stay transparent.
    cCanvas overlay(face.size());
    if (overlay.Begin(eRenderHints::None)) {
        QPainter& painter = overlay.Painter();
        painter.drawImage(QPoint(0, 0), face);
        painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        painter.fillRect(face.rect(), DisabledOverlayColour());
    }
    const QImage grey = overlay.Finish();
    cCanvas canvas(face.size());
    if (canvas.Begin(eRenderHints::None)) {
        canvas.Painter().drawImage(QPoint(0, 0), face);
        canvas.Painter().drawImage(QPoint(0, 0), grey);
    }
    return canvas.Finish();
}

QColor cBasicGraphicsFactory::DisabledOverlayColour()
{
    return QColor(50, 50, 50, 180);
}

QImage cBasicGraphicsFactory::GetLED(QSize size, QString identifier)
{
    const cImageIdentifier id(identifier);
    QColor colour(206, 68, 79);
    if (id.Has("GREEN")) {
        colour = QColor(125, 186, 93);
    } else if (id.Has("YELLOW")) {
        colour = QColor(211, 171, 83);
    }
    return PaintLamp(size, id.Has("*ON*") ? colour : Unlit(colour));
}

QImage cBasicGraphicsFactory::GetRadioButton(QSize size, QString identifier)
{
    const bool off = cImageIdentifier(identifier).Has("*OFF*");
    return PaintLamp(size, off ? QColor(141, 143, 144, 127) : QColor(0, 174, 239));
}

QImage cBasicGraphicsFactory::GetPagerDot(QSize size, QString identifier)
{
    const QColor light(209, 211, 212);
    return PaintFilledEllipse(size, cImageIdentifier(identifier).Has("OFF") ? light.darker(200) : light);
}

QImage cBasicGraphicsFactory::GetDot(QSize size, QString identifier)
{
    const bool off = cImageIdentifier(identifier).Has("OFF");
    return PaintFilledEllipse(size, off ? QColor(90, 90, 90) : QColor(189, 189, 189));
}

QImage cBasicGraphicsFactory::GetToggleOutline(QSize size)
{
    const int w = size.width();
    const int h = size.height();
    const qreal radius = (w - 2) / 2.0;
    QPainterPath left;
    left.addRoundedRect(QRectF(1, 1, w - 3, h - 2), radius, radius);
    QPainterPath right;
    right.addRoundedRect(QRectF(2, 1, w - 3, h - 2), radius, radius);
    QPainterPath body;
    body.addRoundedRect(QRectF(2, 0, w - 4, h), radius, radius);

    cCanvas canvas(size);
    if (canvas.Begin()) {
        QPainter& painter = canvas.Painter();
        painter.setClipRect(QRect(0, 0, w / 2, h));
        painter.strokePath(left, QPen(QColor(140, 197, 64), 2));
        painter.setClipRect(QRect(w / 2, 0, w, h));
        painter.strokePath(right, QPen(QColor(90, 90, 90), 2));
        painter.setClipping(false);
        painter.fillPath(body, QColor(30, 30, 30));
    }
    return canvas.Finish();
}

QImage cBasicGraphicsFactory::SelectionGlow::GetPixmap(QSize size, QString identifier)
{
    const cImageIdentifier id(identifier);
    cCanvas canvas(size);
    if (!canvas.Begin()) {
        return canvas.Finish();
    }
    if (id.Has("ROTARY")) {
        PaintRotaryGlow(canvas.Painter(), size);
    } else if (id.Has("PAN")) {
        PaintPanGlow(canvas.Painter(), size);
    } else {
        LOG_ERROR("Unkown style \"%s\"", qPrintable(identifier));
    }
    return canvas.Finish();
}

QImage cBasicGraphicsFactory::GetEditorArrow(QSize size, QString identifier)
{
    const cImageIdentifier id(identifier);
    const qreal w = size.width();
    const qreal h = size.height();
    const qreal tipX = size.width() / 2;
    // Down by default: the base along the top, the tip at the bottom.
    const QPolygonF triangle = id.Has("UP")
                                   ? QPolygonF({{1.5, h - 1.5}, {w - 1.5, h - 1.5}, {tipX, 1.5}, {1.5, h - 1.5}})
                                   : QPolygonF({{1.5, 1.5}, {w - 1.5, 1.5}, {tipX, h - 1.5}, {1.5, 1.5}});
    QPainterPath arrow;
    arrow.addPolygon(triangle);
    arrow.closeSubpath();
    const QColor blue(40, 170, 225);

    cCanvas canvas(size);
    if (canvas.Begin()) {
        QPainter& painter = canvas.Painter();
        painter.strokePath(arrow, QPen(blue, 1.5, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
        if (id.Has("ENABLED")) {
            painter.fillPath(arrow, blue);
        }
    }
    return canvas.Finish();
}
