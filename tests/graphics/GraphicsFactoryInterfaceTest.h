#pragma once

#include <QObject>

/// The image cache over recording painters: the getter contract, its keys
/// and the life of the one instance.
class cGraphicsFactoryInterfaceTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void instance_isOneUntilDeleted();
    void zeroSize_givesNullWithoutPainting_data();
    void zeroSize_givesNullWithoutPainting();
    void secondRequest_sharesThePixelsWithoutPainting();
    void sizesAndNames_areSeparateEntries_data();
    void sizesAndNames_areSeparateEntries();
    void painters_neverShareAnEntry();
    void nullResult_isPaintedAgain();
    void negativeSize_reachesThePainter();
    void cacheImage_replacesTheEntry();
    void getters_callTheirPainters_data();
    void getters_callTheirPainters();
};
