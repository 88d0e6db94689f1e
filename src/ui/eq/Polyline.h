#pragma once

#include <QPointF>
#include <QVector>

/// A polyline in pixels with the points dropped that lie within 0.1 pixel of
/// the straight line through their neighbours: every second point is tested
/// against the kept point before it and the point after it, and the result
/// is simplified again while that removes more than a third of the points.
/// Fewer than two points come back as they are.
/// Threading: any thread (a pure function).
QVector<QPointF> SimplifyPolyline(const QVector<QPointF>& points);
