/*
 * Declares the Qt Test class for section design. QtTest runs each private slot as a test, and a
 * slot ending in _data fills the row table that its same-named partner reads with QFETCH.
 */
#pragma once

#include <QObject>

class cSectionDesignTest : public QObject {
    Q_OBJECT
private slots:
    void passSlopes_matchTextbookPrototype_data();
    void passSlopes_matchTextbookPrototype();
    void passSlopes_areMinus3dBAtTheCorner_data();
    void passSlopes_areMinus3dBAtTheCorner();
    void lowPassBessel_placesSectionsAboveTheCorner();
    void butterworth12_secondSectionIsFlatBell();
    void passSection_withoutDesignLogsAndPassesThrough_data();
    void passSection_withoutDesignLogsAndPassesThrough();
    void eqBand_hasDocumentedResponse_data();
    void eqBand_hasDocumentedResponse();
    void eqBand_withoutDesignLogsAndPassesThrough_data();
    void eqBand_withoutDesignLogsAndPassesThrough();
    void flatBand_isFlatWithTheBandsOrder_data();
    void flatBand_isFlatWithTheBandsOrder();
    void flatBand_unknownTypeLogsAndPassesThrough();
    void sectionMagnitude_matchesComplexEvaluation();
    void everyCode_givesStableFixedPointRecords();
};
