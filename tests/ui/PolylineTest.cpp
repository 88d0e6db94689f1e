/*
 * Table-driven test for SimplifyPolyline: each row gives an input polygon and the exact points
 * expected back. The helpers build points on one line, literal polygons, and subsets picked by
 * index, so each row can state which input indices survive.
 */
#include "ui/PolylineTest.h"

#include "ui/eq/Polyline.h"

#include <QPolygonF>
#include <QTest>

namespace {

/// Points (i, 2i + 1): all on one line.
QPolygonF Collinear(int count)
{
    QPolygonF points;
    for (int i = 0; i < count; ++i) {
        points << QPointF(i, 2 * i + 1);
    }
    return points;
}

QPolygonF Points(std::initializer_list<QPointF> points)
{
    return QPolygonF(QVector<QPointF>(points));
}

QPolygonF Pick(const QPolygonF& points, std::initializer_list<int> indices)
{
    QPolygonF picked;
    for (const int i : indices) {
        picked << points[i];
    }
    return picked;
}

} // namespace

void cPolylineTest::simplifyPolyline_dropsPointsOnTheLineOfTheirNeighbours_data()
{
    QTest::addColumn<QPolygonF>("points");
    QTest::addColumn<QPolygonF>("expected");

    QTest::newRow("no point") << QPolygonF() << QPolygonF();
    QTest::newRow("one point") << Collinear(1) << Collinear(1);
    QTest::newRow("two points") << Collinear(2) << Collinear(2);
    QTest::newRow("three collinear points") << Collinear(3) << Pick(Collinear(3), {0, 2});
    QTest::newRow("five collinear points: first and last") << Collinear(5) << Pick(Collinear(5), {0, 4});
    // Runs of collinear points are not always cut down to their ends: these rows pin the exact
    // indices kept, which depend on the point count.
    QTest::newRow("six collinear points: 0, 2, 4 and 5") << Collinear(6) << Pick(Collinear(6), {0, 2, 4, 5});
    QTest::newRow("seven collinear points: 0, 4 and 6") << Collinear(7) << Pick(Collinear(7), {0, 4, 6});
    const QPolygonF peak = Points({{0, 0}, {1, 0}, {2, 5}, {3, 0}, {4, 0}});
    QTest::newRow("a peak is kept whole") << peak << peak;
    const QPolygonF near = Points({{0, 0}, {1, 0.099}, {2, 0}});
    // The drop threshold lies between 0.099 and 0.1 pixel of distance from the neighbours' line.
    QTest::newRow("0.099 pixel off the line is dropped") << near << Pick(near, {0, 2});
    const QPolygonF off = Points({{0, 0}, {1, 0.1}, {2, 0}});
    QTest::newRow("0.1 pixel off the line is kept") << off << off;
    const QPolygonF back = Points({{0, 0}, {1, 1}, {0, 0}});
    // Both neighbours are at the same place, so there is no line to measure against, and the
    // middle point must be kept.
    QTest::newRow("neighbours that coincide keep a point away from them") << back << back;
}

void cPolylineTest::simplifyPolyline_dropsPointsOnTheLineOfTheirNeighbours()
{
    QFETCH(QPolygonF, points);
    QFETCH(QPolygonF, expected);
    QCOMPARE(QPolygonF(SimplifyPolyline(points)), expected);
}
