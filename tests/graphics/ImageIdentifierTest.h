/*
 * Declares paired Qt Test slots for the identifier readers. Each slot ending in _data only adds
 * named rows of inputs and expected results. Qt Test then runs the slot of the same name once for
 * every row, so each check is paired with its own table and keeps no state between rows.
 */
#pragma once

#include <QObject>

/// Reading an identifier's words, level fields, option block and colour names.
class cImageIdentifierTest : public QObject {
    Q_OBJECT
private slots:
    void words_areFoundCaseSensitivelyAnywhere_data();
    void words_areFoundCaseSensitivelyAnywhere();
    void firstFound_decidesByTheListsOrder_data();
    void firstFound_decidesByTheListsOrder();
    void firstPrefix_testsOnlyTheBeginning_data();
    void firstPrefix_testsOnlyTheBeginning();
    void levelFields_readFieldsOneAndThree_data();
    void levelFields_readFieldsOneAndThree();
    void decimalFields_readFractions_data();
    void decimalFields_readFractions();
    void options_readTheBlockMatchAfterMatch_data();
    void options_readTheBlockMatchAfterMatch();
    void titleStrip_readsOnlyItsForeground_data();
    void titleStrip_readsOnlyItsForeground();
    void customColourName_isTheRestAfterTheFirstMarker_data();
    void customColourName_isTheRestAfterTheFirstMarker();
    void colourNames_areReadAsQColorReadsThem_data();
    void colourNames_areReadAsQColorReadsThem();
};
