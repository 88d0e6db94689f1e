/*
 * Tests the application as a node of the object network. A raw loopback peer handshakes with the
 * application's TCP server and finds the saves manager by name. It then listens to one of the
 * manager's parameters, sends save or recall requests carrying file paths and reads the single
 * answer byte. init clears the sandbox home and brings up the bridge and then the application.
 * cleanup drops the peer first, then stops delivery and deletes the connection manager before the
 * application.
 */
#include "app/ApplicationNodeTest.h"

#include "app/Application.h"
#include "app/ApplicationFixture.h"
#include "device/DataPaths.h"
#include "device/config/SavesManager.h"
#include "kernel/Syscall.h"
#include "network/NetworkConnection.h"
#include "network/TransportBridge.h"
#include "network/ZVNetTCPServer.h"
#include "support/LogCapture.h"
#include "support/ManualSerialPortEnumerator.h"
#include "support/NetworkTestSupport.h"
#include "support/RawPeer.h"
#include "support/SimSerialPort.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <sys/stat.h>

namespace {

// The handle the peer passes with each look-up, listen and request.
constexpr quint16 kPeerHandle = 7;
const char kSavesManagerName[] = "Saves Manager NetObject";

} // namespace

cApplicationNodeTest::cApplicationNodeTest() = default;
cApplicationNodeTest::~cApplicationNodeTest() = default;

void cApplicationNodeTest::initTestCase()
{
    QVERIFY2(!SandboxHome().isEmpty(), kNoSandboxHome);
}

// As the program starts: the bridge first, so that the kernel's start makes
// the connection manager, then the application object with its TCP server.
void cApplicationNodeTest::init()
{
    QVERIFY(ClearSandboxHome());
    InstallNetworkBridge();
    mApplication = BuildApplication([] { return std::make_unique<cSimSerialPort>(); },
                                    std::make_shared<cManualSerialPortEnumerator>());
    StartThreads(*mApplication);
    const auto* server = mApplication->findChild<cZVNetTCPServer*>();
    QVERIFY(server != nullptr);
    mPeer = std::make_unique<cRawPeer>();
    QVERIFY(mPeer->Connect(server->serverPort()));
    QVERIFY(mPeer->Handshake() != 0);
}

// Delivery stops before the manager goes, the manager before the kernel.
void cApplicationNodeTest::cleanup()
{
    // The peer's socket closes while the node is still fully up.
    mPeer.reset();
    SetSystemRunning(false);
    if (mApplication) {
        mApplication->StopSyscallThread();
    }
    cNetworkConnection::DeleteInstance();
    mApplication.reset();
}

quint16 cApplicationNodeTest::ListenToSavesManager(quint16 parameter)
{
    const quint16 handle = mPeer->FindHandle(kSavesManagerName, kPeerHandle);
    mPeer->Listen(handle, kPeerHandle, parameter);
    // Consumes the M_OBJECT_ADD_TO_DELETE_LIST message that the listen brings, so the next read
    // finds the request's answer.
    mPeer->NextMessage(M_OBJECT_ADD_TO_DELETE_LIST);
    return handle;
}

int cApplicationNodeTest::Request(quint16 savesManager, quint16 parameter, const QString& path)
{
    // The path goes as the payload, ended by a NUL.
    mPeer->Send(nTestFrames::V1(0, savesManager, kPeerHandle, parameter, path.toUtf8() + '\0'));
    const QByteArray answer = nTestFrames::PayloadOf(mPeer->NextMessage(parameter));
    // Any answer that is not exactly one byte counts as -1, which no test expects.
    return answer.size() == 1 ? int(answer.at(0)) : -1;
}

void cApplicationNodeTest::remoteSave_writesOnlyIntoTheSaveFolder()
{
    const quint16 manager = ListenToSavesManager(cSavesManager::kSaveParameter);
    const QString outside = SandboxHome() + QStringLiteral("/outside.cfg");
    const QString inside = GetSaveDataPath() + QStringLiteral("remote.cfg");
    cLogCapture log;

    QCOMPARE(Request(manager, cSavesManager::kSaveParameter, outside), 0);
    // GetSaveDataPath ends in SaveData/, so "../escape.cfg" points into the program folder checked
    // below.
    QCOMPARE(Request(manager, cSavesManager::kSaveParameter, GetSaveDataPath() + QStringLiteral("../escape.cfg")), 0);
    QCOMPARE(Request(manager, cSavesManager::kSaveParameter, inside), 1);

    QVERIFY(!QFileInfo::exists(outside));
    QVERIFY(!QFileInfo::exists(SandboxHome() + QStringLiteral("/DI Deroz/NarloGUI-V1.00/escape.cfg")));
    // The accepted save is written in full: 400 bytes.
    QCOMPARE(QFileInfo(inside).size(), qint64(400));
    // Both refused paths log the refusal, and each names connection 1, the peer.
    QCOMPARE(log.Count(QStringLiteral("from connection 1 refused: not a file in the save folder")), 2);
}

void cApplicationNodeTest::remoteRecall_ofAFifo_isAnsweredAtOnce()
{
    const quint16 manager = ListenToSavesManager(cSavesManager::kRecallParameter);
    const QString fifo = GetSaveDataPath() + QStringLiteral("pipe.cfg");
    // Opening a FIFO for reading can block until a writer appears; the recall must still answer 0
    // at once.
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    cLogCapture log;

    QCOMPARE(Request(manager, cSavesManager::kRecallParameter, fifo), 0);

    // The delivery thread is free: the next look-up is answered too.
    QCOMPARE(mPeer->FindHandle(kSavesManagerName, kPeerHandle), manager);
    QCOMPARE(log.Count(QStringLiteral("ERROR: Failed to open Save Stream!")), 1);
}
