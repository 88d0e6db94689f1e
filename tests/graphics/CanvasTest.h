/*
 * Declares the Qt Test slots for cCanvas. Two of the tests read their rows from matching _data
 * slots.
 */
#pragma once

#include <QObject>

/// The canvas painters start from.
class cCanvasTest : public QObject {
    Q_OBJECT
private slots:
    void canvas_isTransparentPremultiplied();
    void canvas_takesTheFillItIsGiven();
    void begin_setsTheChosenHints_data();
    void begin_setsTheChosenHints();
    void emptySize_hasNothingToPaint_data();
    void emptySize_hasNothingToPaint();
    void finish_keepsWhatWasPainted();
};
