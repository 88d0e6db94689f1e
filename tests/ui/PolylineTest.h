/*
 * Declares the Qt Test class for the data-driven SimplifyPolyline test.
 */
#pragma once

#include <QObject>

class cPolylineTest : public QObject {
    Q_OBJECT
private slots:
    void simplifyPolyline_dropsPointsOnTheLineOfTheirNeighbours_data();
    void simplifyPolyline_dropsPointsOnTheLineOfTheirNeighbours();
};
