#pragma once

#include <QObject>

class cMessageBatchTest : public QObject {
    Q_OBJECT
private slots:
    void add_copiesInOrderUntilFull();
    void clear_keepsSmallBuffersAndLetsLargeOnesGo();
};
