#pragma once

#include "network/discovery/DiscoveryTypes.h"

#include <QByteArray>
#include <QObject>
#include <QString>

class QTimer;
class QUdpSocket;

/// The unit's side of discovery: announces the unit once per tick to the
/// broadcast address of every local IPv4 address, and answers a bare find
/// request for its find name with its unit name.
/// Threading: owner thread (its parent's), through that thread's event loop.
class cFindMe : public QObject {
    Q_OBJECT
public:
    /// listen: answer find requests (binds the request port).
    cFindMe(const QString& findName, const QString& unitName, const QString& extra, QObject* parent, bool listen,
            sDiscoverySettings settings = {});

    /// Changes the unit name in the reply and the announcement.
    void SetUnitName(const QString& name);
    void BuildAnnouncement();

    /// The announcement datagram: "ZV_UFV2", find name, unit name, extra, each
    /// NUL-terminated, all in Latin-1 (as every finder reads them).
    QByteArray GetAnnouncement() const { return mAnnouncement; }
    /// The answer to a find request: the unit name in Latin-1 and a NUL.
    QByteArray GetReply() const { return mReply; }
    /// The port find requests are taken on; 0 when not listening.
    quint16 GetListenPort() const;

public slots:
    void UDPRead();
    void TimerFired();

private:
    const sDiscoverySettings mSettings;
    const QString mFindName;
    QString mUnitName;
    QByteArray mReply;
    const QString mExtra;
    QUdpSocket* mListenSocket = nullptr;
    QUdpSocket* mAnnounceSocket = nullptr;
    QTimer* mTimer = nullptr;
    QByteArray mAnnouncement;
};
