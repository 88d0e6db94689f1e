/*
 * Declares the QQuickPathPainterPath tests: following a wrapper, change signals, wrapper deletion
 * and path joining.
 */
#pragma once

#include <QObject>

class cQuickPathPainterPathTest : public QObject {
    Q_OBJECT
private slots:
    void setPath_followsTheWrapper();
    void setPath_samePathIsNotAnnouncedAgain();
    void setPath_anotherWrapperLeavesTheOldUnheard();
    void deletedWrapper_isForgotten();
    void addToPath_joinsWithALine();
};
