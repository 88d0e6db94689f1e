#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QSize>

/// Which render hints a painter turns on.
enum class eRenderHints {
    Standard,         ///< cDrawingUtility::SetRenderHints
    AntialiasingOnly, ///< the fader painters
    None,             ///< painters that copy images or draw text
};

/// The canvas every painter starts from: a new image of the requested size in
/// ARGB32 premultiplied, filled with (0,0,0,0) unless the painter names
/// another fill, and a painter on it with the chosen render hints. An empty
/// or negative size gives a null image with nothing to paint on.
///
///     cCanvas canvas(size);
///     if (canvas.Begin()) {
///         canvas.Painter().fillPath(path, colour);
///     }
///     return canvas.Finish();
///
/// Threading: one painting thread; canvases share nothing.
class cCanvas {
public:
    explicit cCanvas(const QSize& size, const QColor& fill = QColor(0, 0, 0, 0));
    cCanvas(const cCanvas&) = delete;
    cCanvas& operator=(const cCanvas&) = delete;

    /// Opens the painter with `hints`; false, and no painter, when the image
    /// is null.
    [[nodiscard]] bool Begin(eRenderHints hints = eRenderHints::Standard);
    /// The painter opened by Begin.
    QPainter& Painter() { return mPainter; }
    /// Closes the painter and hands over the image.
    QImage Finish();

    /// A new image of `size` in the painters' format, filled with `fill`,
    /// for the painters that fill without painting.
    static QImage FilledImage(const QSize& size, const QColor& fill);

private:
    QImage mImage;
    QPainter mPainter;
};
