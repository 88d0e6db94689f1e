/*
 * Holds a filled image in ARGB32 premultiplied and a painter on it. Begin opens the painter with
 * one of three hint sets, and Finish closes it if it is open and returns the image.
 */
#include "graphics/painters/Canvas.h"

#include "gui/drawing/DrawingUtility.h"

cCanvas::cCanvas(const QSize& size, const QColor& fill)
    : mImage(FilledImage(size, fill))
{
}

bool cCanvas::Begin(eRenderHints hints)
{
    // A null image fails Begin before the painter is opened.
    if (mImage.isNull() || !mPainter.begin(&mImage)) {
        return false;
    }
    switch (hints) {
    case eRenderHints::Standard:
        cDrawingUtility::SetRenderHints(mPainter);
        break;
    case eRenderHints::AntialiasingOnly:
        mPainter.setRenderHint(QPainter::Antialiasing);
        break;
    case eRenderHints::None:
        break;
    }
    return true;
}

QImage cCanvas::Finish()
{
    // Finish may follow a failed Begin; it then returns the image as it was made, filled or null.
    if (mPainter.isActive()) {
        mPainter.end();
    }
    return mImage;
}

QImage cCanvas::FilledImage(const QSize& size, const QColor& fill)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    return image;
}
