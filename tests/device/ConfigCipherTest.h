/*
 * Declares the Qt Test slots for the config cipher. Each slot ending in _data fills a table that
 * QTest feeds, row by row, to the slot of the same name without that ending. The other slots run
 * once.
 */
#pragma once

#include <QObject>

class cConfigCipherTest : public QObject {
    Q_OBJECT
private slots:
    void publishedVector_enciphersAndDeciphers_data();
    void publishedVector_enciphersAndDeciphers();
    void programKey_holdsTheStoredBytes();
    void programKey_givesKnownAnswers_data();
    void programKey_givesKnownAnswers();
    void badKey_isRefusedAndKeepsSchedule_data();
    void badKey_isRefusedAndKeepsSchedule();
    void cipherData_padsToWholeBlocksAndRoundTrips_data();
    void cipherData_padsToWholeBlocksAndRoundTrips();
    void cipherData_roundTripsThroughFiles();
    void decipher_refusesPartialBlock_data();
    void decipher_refusesPartialBlock();
    void cipherData_shortReadFails_data();
    void cipherData_shortReadFails();
    void cipherData_writeFailureFails();
    void cipherData_nullDeviceFails();
};
