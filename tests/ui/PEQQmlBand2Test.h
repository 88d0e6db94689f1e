/*
 * Declares the Qt Test class for the graph band. Qt Test runs each private slot as a test, and
 * runs the slot without the _data suffix once for each row its _data partner adds.
 */
#pragma once

#include <QObject>

class cPEQQmlBand2Test : public QObject {
    Q_OBJECT
private slots:
    void drag_holdsFrequencyAndGainToTheirRanges_data();
    void drag_holdsFrequencyAndGainToTheirRanges();
    void drag_typeWithoutGainMovesTheFrequencyOnly();
    void pinch_changesTheWidthOfBellAndNotchOnly_data();
    void pinch_changesTheWidthOfBellAndNotchOnly();
    void calculation_fineCoversEveryColumnAndCoarseEveryTenth();
    void calculation_pathsRunFromAndBackToTheZeroLine();
    void calculation_widthIndexAbove44IsLoggedAndUsesTheNarrowest();
    void graphDragPoint_isTheBandsPointAsFractions_data();
    void graphDragPoint_isTheBandsPointAsFractions();
    void withoutBackEnd_nothingIsCalculatedOrMoved();
    void setType_fromQmlAnnouncesAndFromTheDriverCalculates();
    void rangeProperties_storeCodesAndSignalOnlyChanges();
};
