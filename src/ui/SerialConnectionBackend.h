#pragma once

#include "device/link/SerialProtocol.h"
#include "kernel/NetObject.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>

/// Brings the device link to QML: whether a connection is wanted, the link
/// state, the device ports and the device's version. It is also the net object
/// "Serial Connection Backend NetObject", linked by name to the serial connect
/// driver, which it polls on the tick: the port list every 251 ticks while no
/// request is in progress, the state and last error every 51 ticks while one
/// is.
///
/// Replies arrive on the delivery thread, where they are checked and parsed;
/// the values reach the properties through queued signals, so every property
/// is written on the GUI thread, where QML reads it.
/// Threading: GUI thread for the QML interface, construction and destruction
/// (create it under LockRegistry while the delivery thread runs);
/// ActionTick and EntrypointMessage on the delivery thread. The request flag
/// and the tick counter are atomic; everything else belongs to one thread.
class cSerialConnectionBackend : public QObject, public cNetObject {
    Q_OBJECT
    Q_PROPERTY(bool connect READ GetConnect NOTIFY connectChanged)
    Q_PROPERTY(nSerialLink::eConnectionState state READ GetState NOTIFY stateChanged)
    Q_PROPERTY(QStringList portNames READ GetPortNames NOTIFY portNamesChanged)
    Q_PROPERTY(QString version READ GetVersion NOTIFY versionChanged)

public:
    static constexpr const char* kName = "Serial Connection Backend NetObject";
    static constexpr const char* kDriverName = "Serial Connection Driver NetObject";
    static constexpr ZV_NET_DATA_SCALE kParameters = 5;
    static constexpr ZV_NET_DATA_SCALE kConnectMethod = PARAMETER_BASE + 0;
    static constexpr ZV_NET_DATA_SCALE kPortListMethod = PARAMETER_BASE + 1;
    static constexpr ZV_NET_DATA_SCALE kVersionMethod = PARAMETER_BASE + 2;
    static constexpr ZV_NET_DATA_SCALE kStateAndErrorMethod = PARAMETER_BASE + 3;
    static constexpr ZV_NET_DATA_SCALE kSyncDoneMethod = PARAMETER_BASE + 4;
    /// Bytes of a connect request: the flag and an 8-byte port-name field.
    static constexpr int kConnectRequestBytes = 9;
    /// Bytes of one port-name slot in the port list, NUL included.
    static constexpr int kPortNameSlotBytes = 8;
    /// Ticks between two polls are one more than these.
    static constexpr UBYTE kStatusPollTicks = 50;
    static constexpr UBYTE kPortListPollTicks = 250;

    explicit cSerialConnectionBackend(QObject* parent = nullptr);
    /// Takes the net object off the network (if DisconnectNetObject has not).
    ~cSerialConnectionBackend() override;

    bool GetConnect() const { return mConnect; }
    eConnectionState GetState() const { return mState; }
    QStringList GetPortNames() const { return mPortNames; }
    QString GetVersion() const { return mVersion; }
    /// Whether a connect or disconnect request is in progress (status polling).
    bool IsPending() const { return mPending.load(); }

    /// Takes the net object off the network; safe to call more than once.
    void DisconnectNetObject();

    Q_INVOKABLE void setSyncDone();

    void ActionTick() override;
    void EntrypointMessage(cZVNetMessage& message) override;

public slots:
    /// Connects to the first listed port; nothing when none is listed.
    void connectToUnit();
    void connectToNamedUnit(const QString& name);
    void disconnectFromUnit();
    void updatePortNames(const QStringList& names);

signals:
    void connectChanged();
    void versionChanged();
    void stateChanged();
    void portNamesChanged();
    /// Carries a new port list from the delivery thread to the GUI thread.
    void updatePortNamesSignal(const QStringList& names);
    /// A failed connect: 1 device in use, 2 device not found, 3 timeout.
    void errorEvent(int whichError);

    // Carry replies from the delivery thread to the GUI thread.
    void linkStateSignal(int state);
    void statusSignal(int state, int error);
    void versionSignal(const QString& version);

private slots:
    void applyLinkState(int state);
    void applyStatus(int state, int error);
    void applyVersion(const QString& version);

private:
    void LinkToSerialConnectDriver();
    void SendConnect(const QString& name);
    void SendConnectRequest(bool connect, const QByteArray& name);
    void RequestPortNames();
    void RequestVersion();
    void RequestStatus();
    /// The request in progress has ended: back to polling the port list.
    void EndRequest();
    void SetConnect(bool connect);

    void ReadLinkState(const cZVNetMessage& message);
    void ReadPortList(const cZVNetMessage& message);
    void ReadVersion(const cZVNetMessage& message);
    void ReadStatus(const cZVNetMessage& message);

    // GUI thread only.
    bool mConnect = false;
    eConnectionState mState = NOT_CONNECTED;
    QStringList mPortNames;
    QString mVersion;

    // Set on the GUI thread, read by the tick on the delivery thread. Plain
    // sequentially consistent atomics: each is a lone flag or count that
    // publishes nothing else, and a lost race costs at most one poll's timing.
    std::atomic<bool> mPending {false};
    std::atomic<UBYTE> mTickCounter {0};
};
