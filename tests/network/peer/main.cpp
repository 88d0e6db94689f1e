// A second object-network node for the loopback tests and the benchmark: the
// kernel, the connection manager with its heartbeat, the TCP server and one
// net object ("Peer Value"). It prints "PORT <tcp port>" once it listens,
// then one line per event; it reads commands from standard input:
//   set <value>   "Peer Value" tells its listeners a new value
//   quit          ends the program (so does the end of the input)
// Options: --heartbeat-ms <ms> (default 1000), --udp-base <port> (default the
// product's).

#include "PeerObject.h"

#include "kernel/Syscall.h"
#include "kernel/SyscallThread.h"
#include "network/NetworkConnection.h"
#include "network/TransportBridge.h"
#include "network/ZVNetTCPServer.h"
#include "support/SanitizerDefaults.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QStringList>

#include <cstdio>
#include <memory>

#include <unistd.h>

namespace {

int OptionValue(const QStringList& arguments, const QString& name, int fallback)
{
    const int index = arguments.indexOf(name);
    return index >= 0 && index + 1 < arguments.size() ? arguments.at(index + 1).toInt() : fallback;
}

void PrintLine(const QString& line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

void ReportLinks(cNetworkConnection* manager)
{
    QObject::connect(manager, &cNetworkConnection::ConnectionDisconnected, manager,
                     [](UWORD id, const std::string& host, bool error, QAbstractSocket::SocketError) {
                         PrintLine(QStringLiteral("DISCONNECTED %1 %2 %3").arg(id).arg(QString::fromStdString(host)).arg(error));
                     }, Qt::DirectConnection);
    QObject::connect(manager, &cNetworkConnection::LostComms, manager, [](UWORD id, const std::string& host) {
        PrintLine(QStringLiteral("LOST %1 %2").arg(id).arg(QString::fromStdString(host)));
    }, Qt::DirectConnection);
}

void RunCommand(const QByteArray& line, cPeerObject& object)
{
    const QList<QByteArray> words = line.trimmed().split(' ');
    if (words.value(0) == "set" && words.size() == 2) {
        object.SetValue(UWORD(words.at(1).toUInt()));
    } else if (words.value(0) == "quit") {
        QCoreApplication::quit();
    }
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const int heartbeatMs = OptionValue(arguments, QStringLiteral("--heartbeat-ms"), LOST_COMMS_TICK_MS);
    const int udpBase = OptionValue(arguments, QStringLiteral("--udp-base"), ZVNET_UDP_BASE_PORT);

    InstallNetworkBridge();
    InitialiseZVNet(0, false);
    cNetworkConnection* manager = cNetworkConnection::Instance();
    manager->SetPorts({ZVNET_TCP_PORT, quint16(udpBase)});
    manager->InitialiseLostComms(heartbeatMs);
    ReportLinks(manager);
    auto delivery = std::make_unique<cSyscallThread>();
    delivery->Start();
    auto object = std::make_unique<cPeerObject>();
    auto server = std::make_unique<cZVNetTCPServer>(nullptr, quint16(0));
    PrintLine(QStringLiteral("PORT %1").arg(server->serverPort()));

    QByteArray pending;
    QSocketNotifier notifier(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, [&pending, &object] {
        char chunk[256];
        const ssize_t count = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (count <= 0) {
            QCoreApplication::quit();
            return;
        }
        pending.append(chunk, int(count));
        for (int end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
            RunCommand(pending.left(end), *object);
            pending.remove(0, end + 1);
        }
    });
    const int result = application.exec();

    server.reset();
    delivery.reset();
    manager->UninitialiseLostComms();
    cNetworkConnection::DeleteInstance();
    object.reset();
    ShutdownZVNet();
    return result;
}
