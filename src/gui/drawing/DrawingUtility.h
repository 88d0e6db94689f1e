#pragma once

#include "kernel/Types.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>

class QPainter;
class QPainterPath;
class QPixmap;
class QWidget;

/// The corner of a rounded outline that a quarter arc draws. Any int is a
/// value of the type, so that an unknown sector can be told and logged.
enum eEllipseSector : int {
    TOP_LEFT_SECTOR = 0,
    TOP_RIGHT_SECTOR = 1,
    BOTTOM_RIGHT_SECTOR = 2,
    BOTTOM_LEFT_SECTOR = 3,
};

/// The small painting routines the graphics factory's painters share: painter
/// set-up, rectangle insets and centring, rounded outlines and arcs, HSV
/// colour adjustment and a few image routines. Every routine is static; the
/// one instance exists so that it can be reached through Instance().
/// Threading: any thread (no state); the widget routine on the GUI thread.
class cDrawingUtility {
public:
    cDrawingUtility() = default;
    virtual ~cDrawingUtility() = default;
    cDrawingUtility(const cDrawingUtility&) = delete;
    cDrawingUtility& operator=(const cDrawingUtility&) = delete;

    /// The application's instance (gDrawingUtility); null, with an error
    /// line, before the application object has created it.
    static cDrawingUtility* Instance();

    /// Antialiasing and smooth pixmap transformation, the hints of every
    /// painter unless it says otherwise.
    static void SetRenderHints(QPainter& painter);

    // The returning forms take a const or temporary rectangle; for a
    // non-const one the in-place forms below are chosen.
    /// (x + d, y + d, width - 2d, height - 2d).
    static QRectF ShrinkRect(const QRectF& rect, qreal d);
    /// Edges x1 + d, y1 + d, x2 - d, y2 - d.
    static QRect ShrinkRect(const QRect& rect, int d);
    static void ShrinkRect(QRectF& rect, qreal d);
    static void ShrinkRect(QRect& rect, int d);

    /// Moves `rect`, keeping its size, to the middle of `within`.
    static void CentreRect(QRectF& rect, const QRectF& within);
    /// As above in integers: the offsets are halved towards zero.
    static void CentreRect(QRect& rect, const QRect& within);

    /// Adds a clockwise quarter arc of `radius` from the path's current point,
    /// continuing an outline round the corner `sector`.
    static void DrawClockwiseQuarterEllipse(QPainterPath& path, eEllipseSector sector, int radius);
    /// Adds an anticlockwise quarter arc of `radius` from the current point.
    static void DrawAntiClockwiseQuarterEllipse(QPainterPath& path, eEllipseSector sector, int radius);

    /// Adds a closed rounded rectangle, clockwise from its top edge; a corner
    /// has radiusB when its flag is set, else radiusA.
    static void AddRoundedRectPath(QPainterPath& path, const QRectF& rect, qreal radiusA, qreal radiusB,
                                   bool topLeftB, bool topRightB, bool bottomRightB, bool bottomLeftB);
    /// As AddRoundedRectPath, but a corner whose first flag is false is square.
    static void AddSelectiveRoundedRectPath(QPainterPath& path, const QRectF& rect, qreal radiusA, qreal radiusB,
                                            bool topLeft, bool topRight, bool bottomRight, bool bottomLeft,
                                            bool topLeftB, bool topRightB, bool bottomRightB, bool bottomLeftB);
    /// Adds a circular arc across a band `width` pixels wide whose ends lie
    /// 8 x the screen scaling factor inside each side and whose top is half
    /// that margin below `top`; `angleRadians` is the angle the arc spans. An
    /// angle whose half has no sine (0, a whole turn) adds nothing: the circle
    /// would have no finite radius.
    static void AddArcPath(QPainterPath& path, int width, qreal angleRadians, qreal top);

    /// Asks a visible, non-empty widget to repaint through its "update" slot.
    static void RequestWidgetUpdate(QWidget* widget);

    /// Gives every pixel that is not fully transparent the alpha `alpha`,
    /// keeping its colour: in a premultiplied image the colour channels are
    /// rescaled with it, so every pixel stays valid. Only 32-bit images with
    /// an alpha channel are changed; others are refused with an error line.
    static void SetOpaquePixelsAlpha(QImage& image, UBYTE alpha);

    /// The colour with its hue shifted and wrapped into 0..359 and its
    /// saturation, value and alpha shifted and clamped into 0..255.
    static QColor AdjustHsv(const QColor& colour, int dHue, int dSaturation, int dValue, int dAlpha);

    /// Replaces the pixmap by itself rotated by `degrees` (fast transformation).
    static void RotatePixmap(QPixmap& pixmap, qreal degrees);

    /// The SVG file rendered into a transparent 32-bit ARGB image of `size`.
    static QImage RenderSvgToImage(const QString& path, const QSize& size);
};

/// The application's drawing utility; null until the application object sets
/// it, then kept for the rest of the run.
extern cDrawingUtility* gDrawingUtility;
