/*
 * Declares the LED driver lifetime test, which gets a fresh kernel fixture per slot from init and
 * drops it in cleanup.
 */
#pragma once

#include "support/KernelFixture.h"

#include <QObject>

#include <memory>

class cLEDBaseDriverTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void lifetime_objectOnNetworkWhileDriverLives();

private:
    std::unique_ptr<cKernelFixture> mKernel;
};
