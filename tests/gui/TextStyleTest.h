#pragma once

#include <QObject>

/// A text style copies its pair and signals only real changes.
class cTextStyleTest : public QObject {
    Q_OBJECT
private slots:
    void construction_copiesThePair();
    void setColour_signalsOnlyAChange();
    void setFont_signalsOnlyAChange();
};
