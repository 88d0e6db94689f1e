/*
 * Declares the log tests; the _data slot feeds level and expected-line rows to the format test.
 */
#pragma once

#include <QObject>

class cLogTest : public QObject {
    Q_OBJECT
private slots:
    void logLine_hasPrefixTextAndFileReference_data();
    void logLine_hasPrefixTextAndFileReference();
    void longText_isCutTo511Characters();
    void nullFile_endsAfterFileScheme();
    void trace_writesNothing();
    void twoThreads_neverMixLines();
};
