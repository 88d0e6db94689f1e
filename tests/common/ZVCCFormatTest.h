/*
 * Declares the Qt Test slots for the format checks: each _data slot fills a table of rows that its
 * same-named slot then fetches, and the last three slots run once without rows.
 */
#pragma once

#include <QObject>

class cZVCCFormatTest : public QObject {
    Q_OBJECT
private slots:
    void interpretValue_givesValueAndUnitTexts_data();
    void interpretValue_givesValueAndUnitTexts();
    void decimalPlaces_roundAndTruncateThroughAnInteger_data();
    void decimalPlaces_roundAndTruncateThroughAnInteger();
    void fixedText_neverShowsASignedZero_data();
    void fixedText_neverShowsASignedZero();
    void frequencyShort_givesShortTexts_data();
    void frequencyShort_givesShortTexts();
    void signedGain_marksPositiveLevels_data();
    void signedGain_marksPositiveLevels();
    void object_appliesItsOwnFormat();
    void object_threeArgumentFormsTakeTheGivenType();
    void setters_signalOnlyAChange();
};
