/*
 * Declares the Qt Test slots for cProjectCCFormat: its value texts, three cases that log, and
 * dispatch on an object's project type.
 */
#pragma once

#include <QObject>

class cProjectCCFormatTest : public QObject {
    Q_OBJECT
private slots:
    void interpretValue_givesProjectTexts_data();
    void interpretValue_givesProjectTexts();
    void zeroDecayRate_logsAndShowsInfinity();
    void wideWidthCode_logsAndShowsNothing();
    void unknownType_logsAndShowsTheCode();
    void object_usesItsProjectType();
};
