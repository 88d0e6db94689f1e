/*
 * Declares the syscall test slots. Only cleanup is declared, so each case that needs a kernel
 * initialises it itself.
 */
#pragma once

#include <QObject>

class cSyscallTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup();

    void initialise_createsRegistryBuilderAndNetwork();
    void initialise_withoutBuilder();
    void initialise_twiceKeepsTheKernel();
    void setSystemBuilder_secondIsRefused();
    void systemRunning_flagFollowsSetter();
    void postMessage_localIsQueuedRemoteGoesToBridge();
    void postMessage_hookSeesFirstAndMayConsume();
    void postDatagram_bypassesHook();
    void post_withoutKernelIsDropped();
    void lockRegistry_isRecursiveAndSharedWithRegistry();
};
