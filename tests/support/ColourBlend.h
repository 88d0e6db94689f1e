#pragma once

#include <QColor>

/// Colour arithmetic for expected pixels, computed the way a painter's
/// compositing defines it, independently of the code under test.
/// Threading: pure functions; any thread.
namespace nColourBlend {

/// The colour a gradient shows a fraction `t` (0..1) of the way from `from`
/// to `to`: interpolated in premultiplied form, as Qt's gradients are.
QColor Mix(const QColor& from, const QColor& to, double t);

/// `above` laid over `below` (source-over on straight colours).
QColor Over(const QColor& below, const QColor& above);

} // namespace nColourBlend
