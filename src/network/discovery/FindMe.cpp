#include "network/discovery/FindMe.h"

#include <QNetworkDatagram>
#include <QTimer>
#include <QUdpSocket>

#include <utility>

namespace {

void AppendField(QByteArray& datagram, const QString& text)
{
    datagram += text.toLatin1();
    datagram += '\0';
}

// The find name alone, without terminator or tag.
bool IsBareRequest(const QByteArray& data, const QString& findName)
{
    return !data.isEmpty() && !data.contains('\0') && QString::fromLatin1(data) == findName;
}

} // namespace

cFindMe::cFindMe(const QString& findName, const QString& unitName, const QString& extra, QObject* parent, bool listen,
                 sDiscoverySettings settings)
    : QObject(parent)
    , mSettings(std::move(settings))
    , mFindName(findName)
    , mExtra(extra)
{
    SetUnitName(unitName);
    if (listen) {
        mListenSocket = new QUdpSocket(this);
        connect(mListenSocket, &QUdpSocket::readyRead, this, &cFindMe::UDPRead);
        mListenSocket->bind(mSettings.listenAddress, mSettings.requestPort);
    }
    mTimer = new QTimer(this);
    connect(mTimer, &QTimer::timeout, this, &cFindMe::TimerFired);
    if (mSettings.tickMs > 0) {
        mTimer->start(mSettings.tickMs);
    }
    mAnnounceSocket = new QUdpSocket(this);
}

void cFindMe::SetUnitName(const QString& name)
{
    mUnitName = name;
    mReply = name.toLatin1();
    mReply += '\0';
    BuildAnnouncement();
}

// Written in Latin-1 because that is how every finder reads the fields; a
// unit name in another encoding would be listed under a garbled name.
void cFindMe::BuildAnnouncement()
{
    QByteArray announcement;
    for (const QString& field : {gUnitFinderAnnouncementTag, mFindName, mUnitName, mExtra}) {
        AppendField(announcement, field);
    }
    mAnnouncement = announcement;
}

quint16 cFindMe::GetListenPort() const
{
    return mListenSocket != nullptr ? mListenSocket->localPort() : quint16(0);
}

// Only the bare request (the find name alone, no terminator) is answered: the
// longer V2 form comes from finders that also hear the announcements.
void cFindMe::UDPRead()
{
    while (mListenSocket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = mListenSocket->receiveDatagram();
        if (!datagram.isValid()) {
            break;
        }
        if (IsBareRequest(datagram.data(), mFindName)) {
            mListenSocket->writeDatagram(mReply, datagram.senderAddress(), quint16(datagram.senderPort()));
        }
    }
}

void cFindMe::TimerFired()
{
    const QList<QNetworkAddressEntry> entries = mSettings.localAddressEntries();
    for (const QNetworkAddressEntry& entry : entries) {
        if (!entry.broadcast().isNull()) {
            mAnnounceSocket->writeDatagram(mAnnouncement, entry.broadcast(), mSettings.announcePort);
        }
    }
}
