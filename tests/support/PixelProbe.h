#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

/// Reads the pixels of a painted image as straight (not premultiplied) colours
/// and reports the first pixel that differs from what a test expects, so that
/// a failing comparison names the pixel and both colours:
///
///     const cPixelProbe probe(image);
///     QCOMPARE(probe.Mismatch(QRect(0, 0, 10, 3), QColor(255, 0, 0)), QString());
///     QCOMPARE(probe.AlphaMismatch(QPoint(0, 0), 0), QString());
///
/// Probe pixels the geometry fixes and keep away from antialiased edges and
/// text; use a tolerance where premultiplication rounds a translucent colour.
/// Threading: a value; one thread.
class cPixelProbe {
public:
    /// A straight-alpha copy of `image`.
    explicit cPixelProbe(const QImage& image);

    int Width() const { return mImage.width(); }
    int Height() const { return mImage.height(); }
    QRect Rect() const { return mImage.rect(); }

    /// The straight colour at (x, y); invalid outside the image.
    QColor At(int x, int y) const;

    /// Empty when every pixel of `area` is within `tolerance` of `expected`
    /// in each of red, green, blue and alpha; else the first that is not,
    /// with its position. An area reaching outside the image is a mismatch.
    QString Mismatch(const QRect& area, const QColor& expected, int tolerance = 0) const;
    QString Mismatch(const QPoint& point, const QColor& expected, int tolerance = 0) const;
    /// As Mismatch, comparing only the alpha channel.
    QString AlphaMismatch(const QRect& area, int alpha, int tolerance = 0) const;
    QString AlphaMismatch(const QPoint& point, int alpha, int tolerance = 0) const;

    /// "(r, g, b, a)".
    static QString Describe(const QColor& colour);

private:
    template <typename tMatches>
    QString FirstMismatch(const QRect& area, const QString& expected, tMatches&& matches) const;

    QImage mImage;
};
