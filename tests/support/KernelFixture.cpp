/*
 * Brings the kernel up and down around a single test and provides helpers to drive it from the
 * test thread. Messages are queued with Post and delivered only when the test calls Pump or Tick.
 * MadeLinks reconstructs the system builder's work from messages captured by a recording hook. It
 * decodes each add or remove message to a link end, resolves both handles to object names through
 * the registry, and merges a message with its immediately following reverse into one "bidirect"
 * line, using the same text format as CurrentLinkCommand.
 */
#include "support/KernelFixture.h"

#include "kernel/Message.h"
#include "kernel/RegistryRouter.h"
#include "kernel/Syscall.h"
#include "kernel/SystemBuilder.h"
#include "support/RecordingMessageHook.h"

#include <QtEndian>

#include <utility>
#include <vector>

cKernelFixture::cKernelFixture(bool createSystemBuilder)
{
    InitialiseZVNet(0, createSystemBuilder);
}

cKernelFixture::~cKernelFixture()
{
    // The running flag is cleared before the kernel is shut down.
    SetSystemRunning(false);
    ShutdownZVNet();
}

cRegistryRouter& cKernelFixture::Registry()
{
    return *gRegistryRouter;
}

cSystemBuilder* cKernelFixture::Builder()
{
    return gSystemBuilder;
}

void cKernelFixture::Pump()
{
    gRegistryRouter->ProcessMessageBuffer();
}

void cKernelFixture::Tick()
{
    // The tick is delivered together with anything it queues before Tick returns, because Pump
    // runs the whole buffer.
    Post(REGISTRY_HANDLE, M_REG_TICK);
    Pump();
}

void cKernelFixture::Post(ZV_NET_DATA_SCALE destination, ZV_NET_DATA_SCALE method, const QByteArray& payload,
                          ZV_NET_DATA_SCALE source, UWORD connectionId)
{
    cZVNetMessage message = MakeZVNetMessage(connectionId, destination, source, method, payload);
    // The message is only buffered here; nothing reaches the destination until Pump.
    gRegistryRouter->QueueMessage(message);
}

ULONG cKernelFixture::Buffered() const
{
    return gRegistryRouter->GetNumberOfBufferedMessages();
}

QByteArray PayloadOf(const cZVNetMessage& message)
{
    // Copies GetLength() bytes starting at GetData() into a QByteArray of its own.
    return QByteArray(reinterpret_cast<const char*>(message.GetData()), message.GetLength());
}

QByteArray Words(std::initializer_list<UWORD> words)
{
    QByteArray bytes;
    for (const UWORD word : words) {
        // The high byte goes first. For example, Words({0x1004, 0x0001}) gives the bytes 10 04 00
        // 01.
        bytes.append(char(word >> 8));
        bytes.append(char(word & 0xFF));
    }
    return bytes;
}

namespace {

QString LinkText(const sParameterLinkingCommand& command)
{
    // Parameters are printed in hex without zero padding, so 0x1004 prints as "0x1004" and 0x5
    // prints as "0x5".
    QString text = QStringLiteral("%1 0x%2 > %3 0x%4")
                       .arg(QString::fromLatin1(command.mSourcePath))
                       .arg(command.SourceParam, 0, 16)
                       .arg(QString::fromLatin1(command.mDestinationPath))
                       .arg(command.DestParam, 0, 16);
    // Flags are always appended in this fixed order: sync, remove, bidirect, datagram. With Sync
    // and Bidirect set, the line ends in " sync bidirect".
    const std::pair<bool, const char*> flags[] = {
        {command.Sync, " sync"}, {command.Remove, " remove"}, {command.Bidirect, " bidirect"},
        {command.DataGram, " datagram"}};
    for (const auto& [set, name] : flags) {
        if (set) {
            text += QLatin1String(name);
        }
    }
    return text;
}

/// A builder message to one end of a link, in its plain (not V2) layout:
/// the other end's connection and handle, the method the other end receives
/// under, the parameter here; adds then carry the datagram and sync bytes.
struct sLinkMessage {
    // Stays false when the message is not a well-formed add or remove. Callers drop such messages.
    bool mValid = false;
    bool mRemove = false;
    // The object that received the message, which is the end this record describes.
    ZV_NET_DATA_SCALE mHere = INVALID_HANDLE;
    ZV_NET_DATA_SCALE mThere = INVALID_HANDLE;
    UWORD mThereMethod = 0;
    UWORD mHereParameter = 0;
    bool mDataGram = false;
    bool mSync = false;
};

sLinkMessage ReadLinkMessage(const cZVNetMessage& message)
{
    sLinkMessage link;
    link.mRemove = message.mMethod == M_OBJECT_REMOVE_FROM_INFORM_LIST;
    // Removals carry 8 payload bytes and adds carry 10. Any other length, or any other method,
    // yields an invalid record.
    const std::size_t size = link.mRemove ? 8 : 10;
    if ((!link.mRemove && message.mMethod != M_OBJECT_ADD_TO_INFORM_LIST) || message.GetLength() != size) {
        return link;
    }
    const uchar* data = message.GetData();
    link.mValid = true;
    link.mHere = message.mDestination;
    // Bytes 0 and 1 (the other end's connection) are skipped. The remaining fields are big-endian
    // words at 2, 4 and 6, and adds also carry one flag byte each at 8 and 9.
    link.mThere = qFromBigEndian<quint16>(data + 2);
    link.mThereMethod = qFromBigEndian<quint16>(data + 4);
    link.mHereParameter = qFromBigEndian<quint16>(data + 6);
    // Removals have no flag bytes, so both flags stay false for them. This is why a removal line
    // never shows "sync".
    link.mDataGram = !link.mRemove && data[8] != 0;
    link.mSync = !link.mRemove && data[9] != 0;
    return link;
}

/// Whether `reverse` is the other half of the link `forward` makes both ways.
bool IsReverseOf(const sLinkMessage& reverse, const sLinkMessage& forward)
{
    // The two ends must swap roles. The reverse's local parameter must equal the forward's method,
    // and vice versa; for example, a forward of A 0x1004 to B 0x1000 pairs with a reverse of B
    // 0x1000 to A 0x1004.
    return reverse.mValid && reverse.mRemove == forward.mRemove && reverse.mHere == forward.mThere &&
           reverse.mThere == forward.mHere && reverse.mHereParameter == forward.mThereMethod &&
           reverse.mThereMethod == forward.mHereParameter;
}

} // namespace

QString CurrentLinkCommand()
{
    sParameterLinkingCommand command;
    gSystemBuilder->GetCurrentLinkCommand(command);
    // An empty source path means the builder has no head command, so an empty string is returned.
    if (command.mSourcePath[0] == '\0') {
        return QString();
    }
    return LinkText(command);
}

QStringList MadeLinks(const cRecordingMessageHook& hook)
{
    std::vector<sLinkMessage> links;
    for (const cZVNetMessage& message : hook.mMessages) {
        const sLinkMessage link = ReadLinkMessage(message);
        // Only messages sent by the builder itself count. Adds and removes posted by other objects
        // are ignored.
        if (link.mValid && message.mSource == gSystemBuilder->GetHandle()) {
            links.push_back(link);
        }
    }
    QStringList lines;
    for (std::size_t i = 0; i < links.size(); ++i) {
        const sLinkMessage& forward = links[i];
        sParameterLinkingCommand command;
        // Both handles must still resolve to names that the command accepts. Otherwise the line
        // reads "unnamed object", and the next message is then read on its own, not checked as a
        // reverse.
        if (!command.SetSourcePath(gRegistryRouter->GetObjectName(forward.mHere)) ||
            !command.SetDestinationPath(gRegistryRouter->GetObjectName(forward.mThere))) {
            lines << QStringLiteral("unnamed object");
            continue;
        }
        command.SourceParam = forward.mHereParameter;
        command.DestParam = forward.mThereMethod;
        command.DataGram = forward.mDataGram;
        command.Sync = forward.mSync;
        command.Remove = forward.mRemove;
        // Pairing looks only at the very next builder message. A reverse that arrives later, after
        // some other link message, gives a separate line.
        command.Bidirect = i + 1 < links.size() && IsReverseOf(links[i + 1], forward);
        // Skips the reverse half so it is not reported a second time.
        i += command.Bidirect ? 1 : 0;
        lines << LinkText(command);
    }
    return lines;
}
