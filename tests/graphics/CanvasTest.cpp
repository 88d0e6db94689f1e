/*
 * Tests cCanvas. Begin() opens its painter with a chosen set of render hints and reports whether
 * there is anything to paint. Painter() draws in between, and Finish() hands back the image.
 * Images are premultiplied ARGB32 and start fully transparent unless FilledImage gives them a
 * colour.
 */
#include "graphics/CanvasTest.h"

#include "graphics/painters/Canvas.h"
#include "support/PixelProbe.h"

#include <QTest>

Q_DECLARE_METATYPE(eRenderHints)

void cCanvasTest::canvas_isTransparentPremultiplied()
{
    // Begin() then Finish() with nothing painted must leave every pixel transparent black.
    cCanvas canvas(QSize(7, 5));
    QVERIFY(canvas.Begin());
    const QImage image = canvas.Finish();
    QCOMPARE(image.size(), QSize(7, 5));
    QCOMPARE(image.format(), QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(cPixelProbe(image).Mismatch(image.rect(), QColor(0, 0, 0, 0)), QString());
}

void cCanvasTest::canvas_takesTheFillItIsGiven()
{
    const QImage image = cCanvas::FilledImage(QSize(3, 3), QColor(90, 90, 90));
    QCOMPARE(image.format(), QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(cPixelProbe(image).Mismatch(image.rect(), QColor(90, 90, 90)), QString());
}

void cCanvasTest::begin_setsTheChosenHints_data()
{
    QTest::addColumn<eRenderHints>("hints");
    QTest::addColumn<int>("expected");

    QTest::newRow("standard") << eRenderHints::Standard
                              << int(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QTest::newRow("antialiasing only") << eRenderHints::AntialiasingOnly << int(QPainter::Antialiasing);
    QTest::newRow("none") << eRenderHints::None << 0;
}

void cCanvasTest::begin_setsTheChosenHints()
{
    QFETCH(eRenderHints, hints);
    QFETCH(int, expected);
    cCanvas canvas(QSize(4, 4));
    QVERIFY(canvas.Begin(hints));
    // Only the two shape hints are compared, so other hints the painter may carry do not affect
    // the result.
    const int shapeHints = QPainter::Antialiasing | QPainter::SmoothPixmapTransform;
    QCOMPARE(int(canvas.Painter().renderHints()) & shapeHints, expected);
}

void cCanvasTest::emptySize_hasNothingToPaint_data()
{
    QTest::addColumn<QSize>("size");

    QTest::newRow("no width") << QSize(0, 5);
    QTest::newRow("no height") << QSize(5, 0);
    QTest::newRow("negative width") << QSize(-1, 5);
}

// With a zero or negative side, Begin() fails, the painter stays inactive and Finish() returns a
// null image.
void cCanvasTest::emptySize_hasNothingToPaint()
{
    QFETCH(QSize, size);
    cCanvas canvas(size);
    QVERIFY(!canvas.Begin());
    QVERIFY(!canvas.Painter().isActive());
    QVERIFY(canvas.Finish().isNull());
}

void cCanvasTest::finish_keepsWhatWasPainted()
{
    cCanvas canvas(QSize(6, 6));
    QVERIFY(canvas.Begin(eRenderHints::None));
    canvas.Painter().fillRect(QRect(1, 1, 2, 2), QColor(255, 0, 0));
    const cPixelProbe probe(canvas.Finish());
    QCOMPARE(probe.Mismatch(QRect(1, 1, 2, 2), QColor(255, 0, 0)), QString());
    // Pixels the fill never reached keep alpha 0.
    QCOMPARE(probe.AlphaMismatch(QRect(3, 3, 3, 3), 0), QString());
}
