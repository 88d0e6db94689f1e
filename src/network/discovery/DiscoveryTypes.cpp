/*
 * Defines discovery's protocol tags, the check for whether two records are the same unit, the
 * enumeration of local IPv4 addresses and the NUL-terminated field reader that announcements are
 * parsed with.
 */
#include "network/discovery/DiscoveryTypes.h"

#include <QNetworkInterface>

const QString gUnitFinderAnnouncementTag = QStringLiteral("ZV_UFV2");
const QString gUnitFinderV2RequestTag = QStringLiteral("V2");

bool sUnit::IsSameUnit(const sUnit& other) const
{
    // extra is left out, so a unit that changes its free text still counts as the same unit.
    return address == other.address && unitName == other.unitName && findName == other.findName;
}

QList<QNetworkAddressEntry> LocalIPv4AddressEntries()
{
    QList<QNetworkAddressEntry> entries;
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& networkInterface : interfaces) {
        if (!networkInterface.isValid()) {
            continue;
        }
        const QList<QNetworkAddressEntry> addressEntries = networkInterface.addressEntries();
        for (const QNetworkAddressEntry& entry : addressEntries) {
            const QHostAddress ip = entry.ip();
            if (!ip.isNull() && ip.protocol() == QAbstractSocket::IPv4Protocol && ip != QHostAddress(QHostAddress::LocalHost)) {
                entries << entry;
            }
        }
    }
    return entries;
}

bool ReadNextString(const QByteArray& datagram, int& index, QString& text)
{
    if (index < 0 || index >= datagram.size()) {
        return false;
    }
    // Example: for the bytes A B NUL C NUL and index 0, end is 2, text becomes "AB" and index
    // moves to 3, where C starts.
    const int end = datagram.indexOf('\0', index);
    if (end < 0) {
        return false;
    }
    text = QString::fromLatin1(datagram.constData() + index, end - index);
    index = end + 1;
    return true;
}
