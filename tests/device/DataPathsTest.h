/*
 * Declares the data path test slots, one fed by its _data table.
 */
#pragma once

#include <QObject>

class cDataPathsTest : public QObject {
    Q_OBJECT
private slots:
    void makeDataPaths_followsHomeFolder_data();
    void makeDataPaths_followsHomeFolder();
    void processPaths_comeFromHome();
};
