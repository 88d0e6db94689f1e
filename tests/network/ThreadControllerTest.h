#pragma once

#include <QObject>

/// A controller's thread runs its worker's start-up there and destroys the
/// worker there when it ends.
class cThreadControllerTest : public QObject {
    Q_OBJECT
private slots:
    void worker_startsAndDiesOnItsOwnThread();
};
