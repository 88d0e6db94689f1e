/*
 * Feeds raw bytes through a socketless link so the kernel parses and queues them as network input,
 * with an optional observer seeing each message first. DeliverWithTicks then drains the registry
 * router's buffer between local ticks. RunFolder makes one temporary folder per run and points
 * TMPDIR at it. LLVMFuzzerInitialize calls it before any input, so every later temporary file
 * lands there.
 */
#include "fuzz/FuzzLink.h"

#include "kernel/Message.h"
#include "kernel/RegistryRouter.h"
#include "kernel/Syscall.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

cFuzzLink::cFuzzLink(UWORD connectionId)
    : cConnectionBaseQt(connectionId)
{
}

void cFuzzLink::Feed(const std::uint8_t* data, std::size_t size)
{
    ReceiveBytes(data, ULONG(size));
}

void cFuzzLink::ZVNetMessageReceived(cZVNetMessage& message)
{
    if (mObserver) {
        mObserver(message);
    }
    cConnectionBaseQt::ZVNetMessageReceived(message);
}

void DeliverWithTicks(int rounds, const std::function<void()>& tick)
{
    cZVNetMessage tickMessage;
    tickMessage.mConnectionId = LOCAL_CONNECTION_ID;
    tickMessage.mDestination = REGISTRY_HANDLE;
    tickMessage.mMethod = M_REG_TICK;
    for (int round = 0; round < rounds; ++round) {
        gRegistryRouter->ProcessMessageBuffer();
        gRegistryRouter->QueueMessage(tickMessage);
        if (tick) {
            tick();
        }
    }
    // Delivers the last tick and anything tick() posted; when rounds is zero, this is the only
    // delivery.
    gRegistryRouter->ProcessMessageBuffer();
}

const QString& RunFolder()
{
    static const QTemporaryDir folder;
    static const QString path = folder.path();
    if (!folder.isValid()) {
        std::abort();
    }
    // Being static, this sets TMPDIR only on the first call; later calls just return the path.
    static const bool temporaryFilesMoved = qputenv("TMPDIR", QFile::encodeName(path));
    (void)temporaryFilesMoved;
    return path;
}

void InitialiseKernelForInput()
{
    InitialiseZVNet(0, true);
    gRegistryRouter->SetMesspoolsFile((RunFolder() + QStringLiteral("/Messpools.txt")).toStdString());
}

// Before the first input: the application object Qt's classes expect, and
// the run's folder, so that temporary files go there from the start.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication application(*argc, *argv);
    RunFolder();
    return 0;
}
