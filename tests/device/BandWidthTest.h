/*
 * Declares the band-width test slots; the first pair is data-driven, and the other two run once.
 */
#pragma once

#include <QObject>

class cBandWidthTest : public QObject {
    Q_OBJECT
private slots:
    void widthCode_selectsQByHighByte_data();
    void widthCode_selectsQByHighByte();
    void table_followsOctaveFormula();
    void texts_nameTheOctavesOfEachQ();
};
