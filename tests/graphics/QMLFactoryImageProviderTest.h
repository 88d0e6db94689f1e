#pragma once

#include <QObject>

/// The program's image provider over the program's painters.
class cQMLFactoryImageProviderTest : public QObject {
    Q_OBJECT
private slots:
    void provider_loadsImagesAsynchronously();
    void icon_isTransparentAtTheRequestedSize();
    void unrecognised_isMagentaAndLogged();
    void faderStyleWithoutKnobOrBackground_isAQuietNull();
    void switchAndSurfaceIdentifiers_reachTheirPainters_data();
    void switchAndSurfaceIdentifiers_reachTheirPainters();
};
