#pragma once

#include "network/discovery/DiscoveryTypes.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <vector>

class QUdpSocket;

/// Finds the units of one find name: sends a find request from every local
/// IPv4 address and reports each unit that answers.
/// Threading: owner thread (its parent's), through that thread's event loop.
class cUnitFinder : public QObject {
    Q_OBJECT
public:
    cUnitFinder(const QString& findName, QObject* parent, const sDiscoverySettings& settings = {});

    /// Collects the replies already waiting, then sends the request again.
    void SendFindRequest();

    QString GetFindName() const { return mFindName; }
    /// The find name alone for the earlier unit families' find names,
    /// else find name, NUL, "V2", NUL; Latin-1.
    QByteArray GetRequest() const { return mRequest; }
    /// Whether findName is one of the earlier families' find names
    /// (compared case-sensitively).
    static bool IsListedFindName(const QString& findName);

signals:
    /// A unit answered; isV2 is false (replies carry no version).
    void UnitSeen(sUnit Unit, bool isV2);

public slots:
    void UDPRead();

private:
    std::vector<QUdpSocket*> mSockets; // children
    const QString mFindName;
    QByteArray mRequest;
    const bool mListed;
    const QHostAddress mRequestTarget;
    const quint16 mRequestPort;
};
