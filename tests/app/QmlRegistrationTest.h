/*
 * Declares the QML registration test case, whose private slots QTest runs in declaration order.
 */
#pragma once

#include <QObject>

/* initTestCase runs once before all tests and cleanup after each one. Each _data slot supplies
   rows for the slot of the same name without that suffix. */
class cQmlRegistrationTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void frameworkTypes_areKnownUnderTheirNames_data();
    void frameworkTypes_areKnownUnderTheirNames();
    void backEnds_cannotBeCreatedInQml_data();
    void backEnds_cannotBeCreatedInQml();
    void enumerations_areReadByName_data();
    void enumerations_areReadByName();
    void singletons_areReadThroughQml();
    void singletons_outliveEveryEngine();
    void themeAndFonts_areReadThroughQmlAndOutliveEveryEngine();
    void unsetSingleton_isUnavailableInQml();
    void valueFormat_isCreatableInQml();
    void drivers_canBeCreatedInQml_data();
    void drivers_canBeCreatedInQml();
    void eqGraphTypes_cannotBeCreatedInQml_data();
    void eqGraphTypes_cannotBeCreatedInQml();
    void eqGraph_isBuiltAndDrawnFromQml();
    void faderStrips_createdInQmlTakeTheDefaultsAndNeverShareANetObject();
    void lowMidHighPanel_isKnownUnderItsShortPointerName();
};
