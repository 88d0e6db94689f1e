/*
 * Declares the test slots for the PEQ net object: parameter receipt, short and QType payloads,
 * what a tick sends, and band and fully-bypassed linking.
 */
#pragma once

#include <QObject>

class cPEQNetObject2Test : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void networkValue_isStoredAndSignalledOnceOnChange_data();
    void networkValue_isStoredAndSignalledOnceOnChange();
    void shortPayload_isLoggedAndDropped_data();
    void shortPayload_isLoggedAndDropped();
    void qTypeGroup_isLoggedAndDropped();
    void tick_sendsOnlyGainFrequencyWidthTypeAndBandPassFrequency_data();
    void tick_sendsOnlyGainFrequencyWidthTypeAndBandPassFrequency();
    void tick_doesNotSendBackAValueFromTheNetwork();
    void linkBand_linksGivenParametersAndWritesTheOtherDefaults();
    void linkBand_bandOutsideIsLoggedAndLinksNothing();
    void linkFullyBypassed_linksTheUnitToParameter4096();
};
