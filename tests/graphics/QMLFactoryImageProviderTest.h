/*
 * Declares the test case for cQMLFactoryImageProvider's direct image requests, with the font
 * manager set up once before its slots run and torn down once after them.
 */
#pragma once

#include <QObject>

/// The program's image provider over the program's painters.
class cQMLFactoryImageProviderTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void provider_loadsImagesAsynchronously();
    void icon_isTransparentAtTheRequestedSize();
    void unrecognised_isMagentaAndLogged();
    void faderStyleWithoutKnobOrBackground_isAQuietNull();
    void identifiers_reachTheirPainters_data();
    void identifiers_reachTheirPainters();
};
