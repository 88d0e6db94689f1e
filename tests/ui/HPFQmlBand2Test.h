/*
 * Declares the high-pass band tests for drag, pinch, coarse calculation and type change.
 */
#pragma once

#include <QObject>

class cHPFQmlBand2Test : public QObject {
    Q_OBJECT
private slots:
    void drag_movesTheFrequencyOnlyAndTheDragPoint();
    void pinch_changesNothing();
    void coarseCalculation_stillCoversEveryColumn();
    void setType_marksACoarseCalculation();
};
