#pragma once

#include <QObject>

/// The saves-dialog back end against the real saves manager and files.
class cSavesDialogRoundTripTest : public QObject {
    Q_OBJECT
private slots:
    void saveThenRecall_succeedsForAnyPath_data();
    void saveThenRecall_succeedsForAnyPath();
    void recall_ofACorruptedFileFails();
};
