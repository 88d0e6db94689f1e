/*
 * Declares the data-driven Qt Test slots that check the gain script's constants and conversions.
 */
#pragma once

#include <QObject>

class cGainsScriptTest : public QObject {
    Q_OBJECT
private slots:
    void constant_isTheGainItNames_data();
    void constant_isTheGainItNames();
    void conversion_mapsMinusInfinityToCodeZero_data();
    void conversion_mapsMinusInfinityToCodeZero();
};
