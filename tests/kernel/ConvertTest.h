/*
 * Declares the Qt test slots for the kernel's conversion functions; these tests need no kernel
 * fixture, and each _data slot feeds rows to its same-named test.
 */
#pragma once

#include <QObject>

class cConvertTest : public QObject {
    Q_OBJECT
private slots:
    void ubyteToBool_data();
    void ubyteToBool();
    void boolToUbyte_isZeroOrOne();
    void gainCodes_data();
    void gainCodes();
    void frequencyToCode_data();
    void frequencyToCode();
    void codeToFrequency_data();
    void codeToFrequency();
    void timeToCode_data();
    void timeToCode();
    void codeToTime_data();
    void codeToTime();
    void codeToValueToCode_isStableAcrossAllCodes();
};
