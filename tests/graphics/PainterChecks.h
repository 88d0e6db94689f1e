#pragma once

#include <QColor>
#include <QImage>
#include <QMetaType>
#include <QRect>
#include <QSize>
#include <QString>

/// A painter as a data-table column: the static painters that take a size
/// alone are wrapped to ignore the identifier.
using tPainter = QImage (*)(QSize, QString);
Q_DECLARE_METATYPE(tPainter)

/// Checks the painter tests share.
namespace nPainterChecks {

/// Empty when `painter` answers `identifier` at `size` with a null image and
/// logs exactly one line, which contains `line`; else what it did instead.
QString NullWithOneLogLine(tPainter painter, const QSize& size, const QString& identifier, const QString& line);

/// How many pixels of `area` are within `tolerance` of `colour`.
int CountNear(const QImage& image, const QRect& area, const QColor& colour, int tolerance);

} // namespace nPainterChecks
