#pragma once

#include <QObject>

/// Feeds the port manager's reply parser random streams (fixed seeds, bounded
/// sizes); the sanitizer builds turn any overrun into a failure.
class cSerialReplyFuzzTest : public QObject {
    Q_OBJECT
private slots:
    void validReplies_randomlySplit_areAllTakenInOrder_data();
    void validReplies_randomlySplit_areAllTakenInOrder();
    void hostileStream_neverOverrunsAndResynchronises_data();
    void hostileStream_neverOverrunsAndResynchronises();
};
