#pragma once

#include <QColor>
#include <QImage>
#include <QMetaType>
#include <QSize>
#include <QString>

/// A painter as a data-table column: the static painters that take a size
/// alone are wrapped to ignore the identifier.
using tPainter = QImage (*)(QSize, QString);
Q_DECLARE_METATYPE(tPainter)

/// Checks the painter tests share.
namespace nPainterChecks {

/// `top` drawn over `bottom` (source-over in straight colours, rounded to 8
/// bits): what a translucent layer over another should give.
QColor Over(const QColor& top, const QColor& bottom);

/// Empty when the program's image provider answers `identifier` at
/// `requested` with exactly `expected` (the painter's own image, not null);
/// else what differs.
QString ProviderMismatch(const QString& identifier, const QSize& requested, const QImage& expected);

/// Empty when `painter` answers `identifier` at `size` with a null image and
/// logs exactly one line, which contains `line`; else what it did instead.
QString NullWithOneLogLine(tPainter painter, const QSize& size, const QString& identifier, const QString& line);

/// How many pixels of `area` are within `tolerance` of `colour`.
int CountNear(const QImage& image, const QRect& area, const QColor& colour, int tolerance);

} // namespace nPainterChecks
