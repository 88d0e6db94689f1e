/*
 * Declares the QtTest slots that check cInstanceGuard across live guards, released guards and a
 * crashed child process.
 */
#pragma once

#include <QObject>

class cInstanceGuardTest : public QObject {
    Q_OBJECT
private slots:
    void firstInstance_isAlone();
    void secondInstance_seesFirst();
    void staleSegment_isReleased();
    void releasedGuard_letsNextInstanceRun();
};
