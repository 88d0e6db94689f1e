#include "ui/eq/Polyline.h"

namespace {

/// Squared distance below which a point adds nothing to the line: 0.1 pixel.
constexpr double kMinimumSquaredDistance = 0.010000000000000002;

double Dot(const QPointF& a, const QPointF& b)
{
    return a.x() * b.x() + a.y() * b.y();
}

/// Squared distance of `m` from the straight line through `p` and `n` (from
/// `p` when the two coincide).
double SquaredDistanceFromLine(const QPointF& m, const QPointF& p, const QPointF& n)
{
    const QPointF direction = n - p;
    const QPointF offset = p - m;
    const double length2 = Dot(direction, direction);
    if (length2 == 0.0) {
        return Dot(offset, offset);
    }
    const QPointF normal = offset - Dot(offset, direction) / length2 * direction;
    return Dot(normal, normal);
}

QVector<QPointF> SimplifyOnce(const QVector<QPointF>& points)
{
    QVector<QPointF> kept;
    kept.reserve(points.size());
    int i = 0;
    for (; i < points.size() - 2; i += 2) {
        kept.append(points[i]);
        if (SquaredDistanceFromLine(points[i + 1], points[i], points[i + 2]) >= kMinimumSquaredDistance) {
            kept.append(points[i + 1]);
        }
    }
    for (; i < points.size(); ++i) {
        kept.append(points[i]);
    }
    return kept;
}

} // namespace

QVector<QPointF> SimplifyPolyline(const QVector<QPointF>& points)
{
    QVector<QPointF> result = points;
    while (result.size() >= 2) {
        QVector<QPointF> simpler = SimplifyOnce(result);
        const bool again = 3 * simpler.size() < 2 * result.size();
        result = std::move(simpler);
        if (!again) {
            break;
        }
    }
    return result;
}
