#pragma once

#include <QObject>

/// What a painter may not paint: an empty level range, text before the font
/// tables exist.
class cPaintRulesTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup();

    void levelRange_empty_isLoggedAndRefused_data();
    void levelRange_empty_isLoggedAndRefused();
    void levelRange_withDistinctBounds_isGiven();
    void fonts_beforeTheTables_areLoggedAndRefused();
    void fonts_onceBuilt_areGiven();
};
