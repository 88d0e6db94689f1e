/*
 * Declares the band-response tests; each _data slot feeds rows to the slot of the same name
 * without the suffix.
 */
#pragma once

#include <QObject>

class cBandResponseTest : public QObject {
    Q_OBJECT
private slots:
    void bandCurve_followsTheAnalogueResponse_data();
    void bandCurve_followsTheAnalogueResponse();
    void magnitudeResponse_everyCountMatchesTheLogarithm_data();
    void magnitudeResponse_everyCountMatchesTheLogarithm();
    void magnitudeResponse_zeroMagnitudeIsMinus80Db();
};
