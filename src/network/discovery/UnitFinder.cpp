#include "network/discovery/UnitFinder.h"

#include <QNetworkDatagram>
#include <QUdpSocket>

#include <algorithm>
#include <array>
#include <memory>

namespace {

// Units of the earlier families answer only a request that is their find
// name alone; they do not know the V2 form.
const std::array<QString, 11> kListedFindNames = {
    QStringLiteral("DZ200Find"), QStringLiteral("DZ220Find"), QStringLiteral("DZ240Find"),
    QStringLiteral("DZ260Find"), QStringLiteral("DZ400Find"), QStringLiteral("DZ420Find"),
    QStringLiteral("DZ440Find"), QStringLiteral("DZ460Find"), QStringLiteral("DZ800Find"),
    QStringLiteral("DZ820Find"), QStringLiteral("DZ840Find"),
};

QByteArray MakeRequest(const QString& findName, bool listed)
{
    QByteArray request = findName.toLatin1();
    if (!listed) {
        request += '\0';
        request += gUnitFinderV2RequestTag.toLatin1();
        request += '\0';
    }
    return request;
}

} // namespace

cUnitFinder::cUnitFinder(const QString& findName, QObject* parent, const sDiscoverySettings& settings)
    : QObject(parent)
    , mFindName(findName)
    , mListed(IsListedFindName(findName))
    , mRequestTarget(settings.requestTarget)
    , mRequestPort(settings.requestPort)
{
    mRequest = MakeRequest(mFindName, mListed);
    const QList<QNetworkAddressEntry> entries = settings.localAddressEntries();
    for (const QNetworkAddressEntry& entry : entries) {
        // An address that cannot be bound (gone since the list was made) is skipped.
        auto socket = std::make_unique<QUdpSocket>();
        if (!socket->bind(entry.ip(), 0)) {
            continue;
        }
        socket->setParent(this);
        connect(socket.get(), &QUdpSocket::readyRead, this, &cUnitFinder::UDPRead);
        mSockets.push_back(socket.release());
    }
}

bool cUnitFinder::IsListedFindName(const QString& findName)
{
    return std::find(kListedFindNames.begin(), kListedFindNames.end(), findName) != kListedFindNames.end();
}

void cUnitFinder::SendFindRequest()
{
    UDPRead();
    for (QUdpSocket* socket : mSockets) {
        socket->writeDatagram(mRequest, mRequestTarget, mRequestPort);
    }
}

// A reply is the unit name and a NUL; an empty name or a missing NUL is not
// a reply.
void cUnitFinder::UDPRead()
{
    for (QUdpSocket* socket : mSockets) {
        while (socket->hasPendingDatagrams()) {
            const QNetworkDatagram datagram = socket->receiveDatagram();
            if (!datagram.isValid()) {
                break;
            }
            int index = 0;
            QString unitName;
            if (ReadNextString(datagram.data(), index, unitName) && !unitName.isEmpty()) {
                emit UnitSeen(sUnit{datagram.senderAddress(), unitName, mFindName, QString()}, false);
            }
        }
    }
}
