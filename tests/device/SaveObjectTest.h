/*
 * Declares the Qt Test slots for the cSaveObject base tests, plus the data table that feeds the
 * name rows.
 */
#pragma once

#include <QObject>

class cSaveObjectTest : public QObject {
    Q_OBJECT
private slots:
    void name_isCopiedAndCut_data();
    void name_isCopiedAndCut();
    void baseOperations_logThatTheyAreMissing();
    void construction_withoutManager_isLogged();
    void destroyedObject_leavesTheManagersList();
    void destroyedManager_releasesItsObjects();
};
