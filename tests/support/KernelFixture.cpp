#include "support/KernelFixture.h"

#include "kernel/Message.h"
#include "kernel/RegistryRouter.h"
#include "kernel/Syscall.h"
#include "kernel/SystemBuilder.h"

cKernelFixture::cKernelFixture(bool createSystemBuilder)
{
    InitialiseZVNet(0, createSystemBuilder);
}

cKernelFixture::~cKernelFixture()
{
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
    Post(REGISTRY_HANDLE, M_REG_TICK);
    Pump();
}

void cKernelFixture::Post(ZV_NET_DATA_SCALE destination, ZV_NET_DATA_SCALE method, const QByteArray& payload,
                          ZV_NET_DATA_SCALE source, UWORD connectionId)
{
    cZVNetMessage message = MakeZVNetMessage(connectionId, destination, source, method, payload);
    gRegistryRouter->QueueMessage(message);
}

ULONG cKernelFixture::Buffered() const
{
    return gRegistryRouter->GetNumberOfBufferedMessages();
}

QByteArray PayloadOf(const cZVNetMessage& message)
{
    return QByteArray(reinterpret_cast<const char*>(message.GetData()), message.GetLength());
}

QByteArray Words(std::initializer_list<UWORD> words)
{
    QByteArray bytes;
    for (const UWORD word : words) {
        bytes.append(char(word >> 8));
        bytes.append(char(word & 0xFF));
    }
    return bytes;
}

QString CurrentLinkCommand()
{
    sParameterLinkingCommand command;
    gSystemBuilder->GetCurrentLinkCommand(command);
    if (command.mSourcePath[0] == '\0') {
        return QString();
    }
    QString text = QStringLiteral("%1 0x%2 > %3 0x%4")
                       .arg(QString::fromLatin1(command.mSourcePath))
                       .arg(command.SourceParam, 0, 16)
                       .arg(QString::fromLatin1(command.mDestinationPath))
                       .arg(command.DestParam, 0, 16);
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
