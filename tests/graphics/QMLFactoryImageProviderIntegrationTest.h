#pragma once

#include <QObject>

/// QML Image items loading from the provider on the engine's image thread.
class cQMLFactoryImageProviderIntegrationTest : public QObject {
    Q_OBJECT
private slots:
    void image_loadsAtItsSourceSize_data();
    void image_loadsAtItsSourceSize();
};
