/*
 * Declares the batch tests for ordered taking and for which buffers clearing keeps.
 */
#pragma once

#include <QObject>

class cMessageBatchTest : public QObject {
    Q_OBJECT
private slots:
    void take_movesInOrderUntilFull();
    void clear_keepsSmallBuffersAndLetsLargeOnesGo();
    void clear_boundsWhatAllSlotsHoldTogether();
};
