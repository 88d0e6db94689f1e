/*
 * Declares the meter driver base tests; each slot runs against its own kernel fixture, built in
 * init and reset in cleanup.
 */
#pragma once

#include "support/KernelFixture.h"

#include <QObject>

#include <memory>

class cMeterDisplayDriverBaseTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void construction_withNameCreatesMeterObject();
    void construction_withoutNameHasNoObject();
    void destruction_removesMeterObjectFromNetwork();
    void displayFlag_ignoredByDefault();

private:
    std::unique_ptr<cKernelFixture> mKernel;
};
