/*
 * Declares the message tests, grouped by the operation under test. The groups are construction and
 * defaults, length and capacity, copying, MakeZVNetMessage, Resize growth, appends and their
 * limits, indexed and sequential reads, strings, and buffer adoption. The two _data slots feed
 * table rows to the Resize growth and append encoding checks.
 */
#pragma once

#include <QObject>

class cMessageTest : public QObject {
    Q_OBJECT
private slots:
    void newMessage_hasDefaults();
    void setLength_zeroKeepsBuffer();
    void setLength_aboveCapacityTakesNewBuffer();
    void assignment_copiesHeaderAndPayloadNotReadIndex();
    void copyConstructor_resetsReadIndex();
    void make_setsHeaderAndPayload();
    void make_payloadPastMaximumIsDroppedAndLogged();
    void resize_growsCapacity_data();
    void resize_growsCapacity();
    void resize_nearLimitNeverBelowRequest();
    void append_writesBigEndian_data();
    void append_writesBigEndian();
    void append_pastMaximumFailsAndLogs();
    void appendString_longerThanMaximumFailsBeforeNarrowing();
    void indexedGet_signedAndUnsigned();
    void indexedAccess_outsideLengthIsSafe();
    void read_sequenceDecodesValues();
    void read_pastLengthGivesZeroAndStays();
    void readString_withoutNulIsEmptyAndStopsAtLength();
    void getString_withoutNulIsEmpty();
    void readQString_roundTripsUtf8();
    void adoptBuffer_takesOwnership();
    void setCapacity_keepsPayload();
};
