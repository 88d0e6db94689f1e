/*
 * Declares the Qt Test slots for the GUI resource checks; each _data slot supplies the rows for
 * the test of the same stem.
 */
#pragma once

#include <QObject>

class cNarloGuiResourcesTest : public QObject {
    Q_OBJECT
private slots:
    void styles_reachedWithoutAnImport_data();
    void styles_reachedWithoutAnImport();
    void images_loadAtTheirPaths_data();
    void images_loadAtTheirPaths();
    void images_drawnForTheSizeTheWindowsShow_data();
    void images_drawnForTheSizeTheWindowsShow();
    void windowFont_answersToTheFamilyTheWindowsUse();
};
