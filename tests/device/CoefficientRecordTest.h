/*
 * Declares the coefficient-record test slots; the three _data slots feed their same-named slots,
 * and the record-order check runs once.
 */
#pragma once

#include <QObject>

class cCoefficientRecordTest : public QObject {
    Q_OBJECT
private slots:
    void coefficientToFixed_truncatesAndSaturates_data();
    void coefficientToFixed_truncatesAndSaturates();
    void records_keepDesignOrderAndReorderForDevice();
    void passThroughRecord_isExactlyOne_data();
    void passThroughRecord_isExactlyOne();
    void designedSection_survivesFixedPoint_data();
    void designedSection_survivesFixedPoint();
};
