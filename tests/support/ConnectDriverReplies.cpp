/*
 * Builds reply payloads byte by byte: a port list is a count byte followed by fixed 8-byte
 * zero-filled name slots, and a status is two bytes.
 */
#include "support/ConnectDriverReplies.h"

namespace {

constexpr int kPortNameSlotBytes = 8;

} // namespace

QByteArray PortListReply(const QList<QByteArray>& names)
{
    QByteArray payload(1, char(names.size()));
    for (const QByteArray& name : names) {
        QByteArray slot(kPortNameSlotBytes, '\0');
        slot.replace(0, name.size(), name);
        payload += slot;
    }
    return payload;
}

QByteArray StatusReply(UBYTE state, UBYTE error)
{
    QByteArray payload;
    payload.append(char(state));
    payload.append(char(error));
    return payload;
}
