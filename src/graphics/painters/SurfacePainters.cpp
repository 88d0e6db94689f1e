// Panels, title strips, tabs, list boxes and their items, value boxes and
// plain images.

#include "graphics/painters/BasicGraphicsFactory.h"

#include "graphics/painters/Canvas.h"
#include "graphics/painters/ImageIdentifier.h"
#include "gui/drawing/DrawingUtility.h"
#include "gui/scaling/ScalingFactors.h"
#include "kernel/Log.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>

#include <cmath>
#include <optional>
#include <utility>

namespace {

constexpr int kTitleStripHeight = 40;
// How far a tab bar moves a panel's side.
constexpr int kTabBarDepth = 30;
// How far a tab's open side runs past the image.
constexpr int kTabOverhang = 10;

const QColor kNarloBlue(68, 108, 179);
// The list items' special and store colours.
const QColor kSpecialColour(241, 148, 41);
const QColor kStoreColour(249, 237, 50);

// A panel's background and its edge; a panel without an edge colour shows no
// edge line.
struct sPanelColours {
    QColor mBackground;
    std::optional<QColor> mEdge;
};

// The option block's colours replace the painter's defaults.
sPanelColours WithOptions(sPanelColours colours, const cImageIdentifier& id)
{
    const sImageOptions options = id.Options();
    if (options.mBackground) {
        colours.mBackground = *options.mBackground;
    }
    if (options.mForeground) {
        colours.mEdge = *options.mForeground;
    }
    return colours;
}

// An outer and an inner outline, filled one over the other to leave an edge.
struct sFramePaths {
    QPainterPath mOuter;
    QPainterPath mInner;
};

// The tab shape: small corners top-left and bottom-right, large ones
// top-right and bottom-left.
sFramePaths TabCornerFrame(const QRectF& outer, const QRectF& inner)
{
    sFramePaths frame;
    cDrawingUtility::AddRoundedRectPath(frame.mOuter, outer, 3, 10, false, true, false, true);
    cDrawingUtility::AddRoundedRectPath(frame.mInner, inner, 2, 9, false, true, false, true);
    return frame;
}

// The panel's frame, (x1, y1) to (x2, y2) inclusive. A tab bar frees a band
// at the top or left, and pushes the right or bottom side past the image so
// that side shows neither edge nor corners.
QRect PanelFrame(const QSize& size, const cImageIdentifier& id)
{
    QRect frame(QPoint(0, 0), QPoint(size.width() - 1, size.height() - 1));
    if (id.Has("TABBAR")) {
        frame.adjust(id.Has("LEFT") ? kTabBarDepth : 0, id.Has("TOP") ? kTabBarDepth : 0,
                     id.Has("RIGHT") ? kTabBarDepth : 0, id.Has("BOTTOM") ? kTabBarDepth : 0);
    }
    return frame;
}

sFramePaths PanelPaths(const QRect& frame, const cImageIdentifier& id)
{
    const QRectF outer(frame.left(), frame.top(), frame.width(), frame.height());
    const QRectF inner = cDrawingUtility::ShrinkRect(outer, 1);
    if (id.Has("TITLEBAR")) {
        return TabCornerFrame(outer, inner);
    }
    const qreal radius = id.Has("MAIN") ? 16 : 8;
    sFramePaths paths;
    paths.mOuter.addRoundedRect(outer, radius, radius);
    paths.mInner.addRoundedRect(inner, radius - 1, radius - 1);
    return paths;
}

// "NORTH" shades the background across the panel, from a darker, warmer
// tone at the left to a lighter, paler one at the right.
QBrush PanelBackground(const QColor& background, const QRect& frame, const cImageIdentifier& id)
{
    if (!id.Has("NORTH")) {
        return background;
    }
    QLinearGradient shade(frame.left() + 1, frame.top() + 1, frame.right() - 1, frame.top() + 1);
    shade.setColorAt(0, cDrawingUtility::AdjustHsv(background, -15, -60, -60, 0));
    shade.setColorAt(1, cDrawingUtility::AdjustHsv(background, 0, -100, 160, 0));
    return shade;
}

// The background pattern the option block may name is not drawn: no pattern
// images exist.
QImage PaintPanelWith(const QSize& size, const cImageIdentifier& id, const sPanelColours& colours)
{
    cCanvas canvas(size);
    if (id.Has("TRANSPARENT") || !canvas.Begin()) {
        return canvas.Finish();
    }
    const QRect frame = PanelFrame(size, id);
    const sFramePaths paths = PanelPaths(frame, id);
    QPainter& painter = canvas.Painter();
    if (colours.mEdge) {
        painter.fillPath(paths.mOuter, *colours.mEdge);
    }
    painter.fillPath(paths.mInner, PanelBackground(colours.mBackground, frame, id));
    return canvas.Finish();
}

void FillRoundedRect(QPainter& painter, const QRectF& rect, qreal radius, const QColor& colour)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    painter.fillPath(path, colour);
}

// The colours of a list item and the thickness of its edge.
struct sListItemLook {
    QColor mInner;
    QColor mEdge = QColor(102, 102, 102);
    int mEdgeThickness = 1;
};

sListItemLook UnselectedListItem(const cImageIdentifier& id)
{
    switch (id.FirstFound({"NEXT", "TOUCHED", "INACTIVE", "OVERWRITE"})) {
    case 0:
        return {QColor(57, 181, 74)};
    case 1:
        return {QColor(0, 255, 180)};
    case 2:
        return {QColor(60, 60, 60), QColor(88, 89, 91)};
    case 3:
        return {QColor(255, 0, 0).darker(130)};
    default:
        return {QColor(0, 0, 0)};
    }
}

sListItemLook SelectedListItem(const cImageIdentifier& id)
{
    switch (id.FirstFound({"SPECIAL", "STORE"})) {
    case 0:
        return {kSpecialColour};
    case 1:
        return {kStoreColour};
    default:
        return {QColor(0, 77, 54)};
    }
}

sListItemLook ListItemLook(const cImageIdentifier& id, double scale)
{
    const bool selected = id.Has("SELECTED") || id.Has("TFTACTIVE");
    // Selected and next: a thick green edge.
    if (selected && id.Has("NEXT")) {
        return {id.Has("SPECIAL") ? kSpecialColour : kStoreColour, QColor(57, 181, 74), int(std::ceil(3 * scale))};
    }
    sListItemLook look = selected ? SelectedListItem(id) : UnselectedListItem(id);
    look.mEdgeThickness = int(std::ceil(scale));
    return look;
}

struct sValueBoxColour {
    const char* mWord;
    QRgb mColour;
};

// Tested in this order; the first word found decides.
constexpr sValueBoxColour kValueBoxColours[] = {
    {"PEQ_BAND_1", qRgb(255, 70, 255)}, {"PEQ_BAND_2", qRgb(50, 190, 190)}, {"PEQ_BAND_3", qRgb(50, 100, 190)},
    {"PEQ_BAND_4", qRgb(250, 60, 60)},  {"HPF_BAND", qRgb(60, 230, 60)},    {"LPF_BAND", qRgb(230, 230, 25)},
    {"GREEN", qRgb(141, 198, 63)},      {"RED", qRgb(237, 28, 36)},         {"YELLOW", qRgb(255, 255, 0)},
};

QColor ValueBoxColour(const cImageIdentifier& id)
{
    for (const sValueBoxColour& known : kValueBoxColours) {
        if (id.Has(known.mWord)) {
            return QColor(known.mColour);
        }
    }
    if (id.Has("CUSTOM")) {
        return cImageIdentifier::ReadColourName(id.CustomColourName());
    }
    return QColor(0, 0, 0);
}

} // namespace

QImage cBasicGraphicsFactory::PaintPanel(QSize size, QString identifier)
{
    const cImageIdentifier id(identifier);
    return PaintPanelWith(size, id, WithOptions({QColor(0, 0, 0), QColor(82, 87, 92)}, id));
}

QImage cBasicGraphicsFactory::PaintBorderedPanel(QSize size, QString identifier)
{
    const cImageIdentifier id(identifier);
    sPanelColours colours {kNarloBlue, std::nullopt};
    if (id.Has("BORDER")) {
        colours.mEdge = kNarloBlue;
    }
    return PaintPanelWith(size, id, WithOptions(colours, id));
}

QImage cBasicGraphicsFactory::GetPanel(QSize size, QString identifier)
{
    QImage panel = PaintPanel(size, identifier);
    if (panel.isNull() || !cImageIdentifier(identifier).Has("TITLE")) {
        return panel;
    }
    const QImage title = GetTitleStrip(size, identifier);
    QPainter painter(&panel);
    painter.drawImage(QRect(QPoint(0, 0), title.size()), title);
    return panel;
}

QImage cBasicGraphicsFactory::GetTitleStrip(QSize size, QString identifier)
{
    const QColor edge = cImageIdentifier(identifier).TitleStripForeground().value_or(kNarloBlue);
    const int w = size.width();
    cCanvas canvas(QSize(w, kTitleStripHeight));
    if (canvas.Begin()) {
        const sFramePaths paths =
            TabCornerFrame(QRectF(0, 0, w, kTitleStripHeight), QRectF(1, 1, w - 2, kTitleStripHeight - 2));
        canvas.Painter().fillPath(paths.mOuter, edge);
        canvas.Painter().fillPath(paths.mInner, QColor(30, 30, 30));
    }
    return canvas.Finish();
}

QImage cBasicGraphicsFactory::TabBackground::GetPixmap(QSize size, QString identifier)
{
    const cImageIdentifier id(identifier);
    const int state = id.FirstFound({"INACTIVE", "ACTIVE"});
    if (state < 0) {
        LOG_ERROR("Tab type not recognised! %s", qPrintable(identifier));
        return QImage();
    }
    const bool inactive = state == 0;
    const int w = size.width();
    const int h = size.height();
    // The side that meets the panel is open: it runs past the image.
    QRectF outer(0, 0, w, h);
    const int edge = id.FirstFound({"TOP_EDGE", "LEFT_EDGE", "RIGHT_EDGE", "BOTTOM_EDGE"});
    if (edge >= 0) {
        outer = QRectF(0, edge < 2 ? 0 : -kTabOverhang, w, h + kTabOverhang);
    }
    const sFramePaths paths = TabCornerFrame(outer, cDrawingUtility::ShrinkRect(std::as_const(outer), 1));

    cCanvas canvas(size);
    if (!canvas.Begin()) {
        return canvas.Finish();
    }
    QPainter& painter = canvas.Painter();
    painter.fillPath(paths.mOuter, kNarloBlue);
    painter.fillPath(paths.mInner, inactive ? QColor(90, 90, 90) : kNarloBlue);
    // An inactive tab darkens along the side where it meets the panel.
    const int side = id.FirstFound({"TOP", "LEFT", "BOTTOM", "RIGHT"});
    if (inactive && id.Has("EDGE") && side >= 0) {
        QLinearGradient shade = side < 2 ? QLinearGradient(0, h - 1, 0, 0) : QLinearGradient(0, 0, 0, h - 1);
        shade.setColorAt(0, QColor(30, 30, 30));
        shade.setColorAt(0.2, QColor(0, 0, 0, 0));
        painter.fillPath(paths.mOuter, shade);
    }
    return canvas.Finish();
}

QImage cBasicGraphicsFactory::GetListBoxBackground(QSize size)
{
    cCanvas canvas(size);
    if (canvas.Begin()) {
        QPainter& painter = canvas.Painter();
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::black);
        painter.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 5, 5);
    }
    return canvas.Finish();
}

QImage cBasicGraphicsFactory::GetListItem(QSize size, QString identifier)
{
    const double scale = GetScreenScalingFactor();
    const sListItemLook look = ListItemLook(cImageIdentifier(identifier), scale);
    const int t = look.mEdgeThickness;
    cCanvas canvas(size);
    if (canvas.Begin()) {
        FillRoundedRect(canvas.Painter(), QRectF(0, 0, size.width(), size.height()), 3 * scale, look.mEdge);
        FillRoundedRect(canvas.Painter(), QRectF(t, t, size.width() - 2 * t, size.height() - 2 * t), 3 * scale - t,
                        look.mInner);
    }
    return canvas.Finish();
}

QImage cBasicGraphicsFactory::GetListSelection(QSize size, QString identifier)
{
    const bool disabled = cImageIdentifier(identifier).Has("DISABLED");
    const QColor body = disabled ? QColor(50, 50, 50) : QColor(0, 0, 0);
    const QColor ring = disabled ? QColor(0, 0, 0) : QColor(0, 255, 255);
    const double scale = GetScreenScalingFactor();
    const int w = size.width();
    const int h = size.height();
    cCanvas canvas(size);
    if (canvas.Begin()) {
        QPainter& painter = canvas.Painter();
        // A pill whose left end is squared off to smaller corners.
        FillRoundedRect(painter, QRectF(0, 0, w, h), h / 2.0, body);
        FillRoundedRect(painter, QRectF(0, 0, w - h, h), 8 * scale, body);
        // A ring 2 x scale wide in the left part.
        const QRectF ringRect(3, 3, w - h - 3, h - 6);
        FillRoundedRect(painter, ringRect, 5 * scale, ring);
        FillRoundedRect(painter, cDrawingUtility::ShrinkRect(ringRect, 2 * scale), 3 * scale, body);
    }
    return canvas.Finish();
}

QImage cBasicGraphicsFactory::GetListSelectionHandle(QSize size, QString identifier)
{
    const bool inactive = cImageIdentifier(identifier).Has("INACTIVE");
    const qreal w = size.width();
    const qreal h = size.height();
    cCanvas canvas(size);
    if (canvas.Begin()) {
        QPainter& painter = canvas.Painter();
        painter.setPen(QPen(inactive ? QColor(0, 0, 0) : QColor(0, 255, 255), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QRectF(1, 1, w - 4, h - 4));
        // A white arrow pointing down.
        QPainterPath arrow;
        arrow.addPolygon(QPolygonF({{0.22 * w, 0.35 * h}, {0.47 * w, 0.7 * h}, {0.72 * w, 0.35 * h}}));
        arrow.closeSubpath();
        painter.fillPath(arrow, Qt::white);
    }
    return canvas.Finish();
}

QImage cBasicGraphicsFactory::ListboxItemOverlay::GetPixmap(QSize size, QString identifier)
{
    const int state = cImageIdentifier(identifier).FirstFound({"INACTIVE", "ACTIVE", "HIGHLIGHTED"});
    if (state < 0) {
        LOG_ERROR("Unhandled GraphicsType: %s", qPrintable(identifier));
        return QImage();
    }
    const QColor tint = state == 1 ? QColor(255, 165, 0, 128) : QColor(255, 255, 255, 100);
    cCanvas canvas(size);
    if (canvas.Begin()) {
        FillRoundedRect(canvas.Painter(), QRectF(0, 0, size.width(), size.height()), 5, tint);
    }
    return canvas.Finish();
}

QImage cBasicGraphicsFactory::GetValueBackground(QSize size, QString identifier)
{
    const cImageIdentifier id(identifier);
    QColor colour = ValueBoxColour(id);
    const qreal w = size.width();
    const qreal h = size.height();
    cCanvas canvas(size);
    if (!canvas.Begin()) {
        return canvas.Finish();
    }
    QPainter& painter = canvas.Painter();
    // An active box stands in a ring: cyan round a black box, where white
    // would not set it apart. An unreadable custom colour is not black here.
    if (id.Has("_ACTIVE")) {
        const bool black = colour == QColor(0, 0, 0);
        FillRoundedRect(painter, QRectF(0, 0, w, h), 10, black ? QColor(0, 255, 255) : QColor(255, 255, 255));
    }
    if (id.Has("DISABLED")) {
        colour = QColor(50, 50, 50);
    }
    FillRoundedRect(painter, QRectF(3, 3, w - 6, h - 6), 7, colour);
    FillRoundedRect(painter, QRectF(5, 5, w - 10, h - 10), 6, QColor(0, 0, 0));
    // The header band: the top fifth, or two fifths for a label.
    painter.setClipRect(QRectF(0, 0, w, (id.Has("LABEL") ? 0.4 : 0.2) * h));
    FillRoundedRect(painter, QRectF(4, 4, w - 8, h), 5, colour);
    return canvas.Finish();
}

QImage cBasicGraphicsFactory::GetStateFrame(QSize size, QString identifier)
{
    cCanvas canvas(size);
    if (!canvas.Begin()) {
        return canvas.Finish();
    }
    QPainter& painter = canvas.Painter();
    switch (cImageIdentifier(identifier).FirstFound({"DISABLED", "ENABLED", "SELECTED"})) {
    case 1:
        painter.setBrush(QColor(90, 90, 90));
        [[fallthrough]];
    case 0:
        painter.setPen(QPen(QColor(189, 189, 189), 2));
        break;
    case 2:
        painter.setPen(QPen(QColor(78, 205, 196), 2));
        painter.setBrush(QColor(0, 174, 239));
        break;
    default:
        break;
    }
    painter.drawRect(QRect(QPoint(0, 0), size));
    return canvas.Finish();
}

QImage cBasicGraphicsFactory::GetBlankImage(QSize size)
{
    return cCanvas::FilledImage(size, QColor(0, 0, 0, 0));
}

QImage cBasicGraphicsFactory::GetTransparentImage(QSize size)
{
    return GetBlankImage(size);
}

QImage cBasicGraphicsFactory::GetBlackImage(QSize size)
{
    return cCanvas::FilledImage(size, QColor(0, 0, 0));
}
