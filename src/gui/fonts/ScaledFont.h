#pragma once

#include <QFont>

/// A font scaled by the user-interface font scale, with a cache of its
/// metrics. The records in the font tables are never written after the table
/// is built: a reader that needs the metrics takes WithMetrics(), a copy.
/// Threading: a value; the tables' records may be read on any thread.
struct sScaledFont {
    sScaledFont() = default;
    /// `base`'s family, weight and italic flag (italic when its style is not
    /// normal) at the point size trunc(base points x scale), in single
    /// precision, and never below 4 points; metrics not yet known.
    sScaledFont(const QFont& base, float scale);

    /// A copy whose ascent and descent come from the font's metrics and whose
    /// height is ascent + descent + 1; a copy already valid is returned as is.
    sScaledFont WithMetrics() const;

    QFont mFont;
    bool mMetricsValid = false;
    int mAscent = 0;
    int mDescent = 0;
    int mHeight = 0;
};
