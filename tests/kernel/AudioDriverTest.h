/*
 * Qt test slots for the audio driver, with a kernel fixture made fresh for each test and reset
 * afterwards.
 */
#pragma once

#include "support/KernelFixture.h"

#include <QObject>

#include <memory>

class cAudioDriverTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void deleteAudioObject_removesObjectFromNetwork();
    void destructor_withObjectLeftLogsAndStillRemovesIt();

private:
    std::unique_ptr<cKernelFixture> mKernel;
};
