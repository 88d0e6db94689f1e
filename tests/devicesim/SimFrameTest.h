/*
 * Declares the Qt Test slots for the frame encoder and decoder. Each _data slot fills the rows for
 * the slot of the same name.
 */
#pragma once

#include <QObject>

class cSimFrameTest : public QObject {
    Q_OBJECT
private slots:
    void encode_isByteExact_data();
    void encode_isByteExact();
    void encode_lengthFieldOverride_keepsPayload();
    void decode_frameSplitIntoSingleBytes_isWhole();
    void decode_skipsGarbageAndCountsIt_data();
    void decode_skipsGarbageAndCountsIt();
    void decode_lengthAboveLimit_resynchronisesOnNextFrame();
    void decode_incompleteFrame_waitsForTheRest();
};
