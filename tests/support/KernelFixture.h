#pragma once

#include "kernel/Types.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <initializer_list>

class cRecordingMessageHook;
class cRegistryRouter;
class cSystemBuilder;
class cZVNetMessage;

/// Brings the kernel up (InitialiseZVNet) for one test and down again
/// (ShutdownZVNet), without starting the delivery thread: the test delivers
/// buffered messages itself with Pump, and ticks with Tick.
/// Create it before the net objects of the test and delete it after them.
/// Threading: test thread.
class cKernelFixture {
public:
    explicit cKernelFixture(bool createSystemBuilder = true);
    ~cKernelFixture();
    cKernelFixture(const cKernelFixture&) = delete;
    cKernelFixture& operator=(const cKernelFixture&) = delete;

    cRegistryRouter& Registry();
    cSystemBuilder* Builder();

    /// Delivers every buffered message, and whatever they queue, on this thread.
    void Pump();
    /// Posts M_REG_TICK and pumps: every ticked object, then every tocked one.
    void Tick();
    /// Queues a local message, as an object with handle `source` would post it.
    static void Post(ZV_NET_DATA_SCALE destination, ZV_NET_DATA_SCALE method, const QByteArray& payload = QByteArray(),
                     ZV_NET_DATA_SCALE source = INVALID_HANDLE, UWORD connectionId = LOCAL_CONNECTION_ID);
    ULONG Buffered() const;
};

/// The payload bytes of a message.
QByteArray PayloadOf(const cZVNetMessage& message);
/// Big-endian bytes of 16-bit words, for building payloads in tests.
QByteArray Words(std::initializer_list<UWORD> words);
/// The system builder's head link command as one line: source path and
/// parameter, ">", destination path and parameter, then the flags that are
/// set, e.g. "Unit 0x1004 > Switch 0x1000 sync bidirect"; empty without one.
QString CurrentLinkCommand();
/// The links the system builder made while `hook` recorded, in order, one
/// line each as CurrentLinkCommand writes a command (a link made both ways
/// is one line with "bidirect"; a removal has no "sync"). Read from the
/// builder's add and remove messages, so call it while the linked objects
/// are still registered.
QStringList MadeLinks(const cRecordingMessageHook& hook);
