#include "device/SerialReplyFuzzTest.h"

#include "support/LogCapture.h"
#include "support/SerialLinkFixture.h"

#include <QTest>

#include <random>

namespace {

constexpr int kStreamBytes = 64 * 1024;
constexpr int kMaxChunk = 700;

class cRandom {
public:
    explicit cRandom(quint32 seed) : mEngine(seed) {}
    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(mEngine); }
    QByteArray Bytes(int count)
    {
        QByteArray bytes(count, '\0');
        for (char& byte : bytes) {
            byte = char(Between(0, 255));
        }
        return bytes;
    }

private:
    std::mt19937 mEngine;
};

QByteArray VersionReply(int index)
{
    return ReplyFrame(SERIAL_CMD_VERSION, QByteArray(1, char(index / 256)) + QByteArray(1, char(index % 256)));
}

QByteArray VersionText(int index)
{
    return "V" + QByteArray::number(index / 256) + "." + QByteArray::number(index % 256);
}

/// A well-formed reply the parser takes without changing the version text.
QByteArray OtherReply(cRandom& random)
{
    static const quint8 kCommands[] = {SERIAL_CMD_STATUS, SERIAL_CMD_COEFFICIENTS, SERIAL_CMD_FILTER_SYNC,
                                       SERIAL_CMD_METERS, 5, SERIAL_CMD_PARAMETER, SERIAL_CMD_STRIP_SYNC,
                                       SERIAL_CMD_PAIR, SERIAL_CMD_DELAY_SYNC, 12, 255};
    const quint8 command = kCommands[random.Between(0, int(sizeof kCommands) - 1)];
    return ReplyFrame(command, random.Bytes(random.Between(0, nSerialFrame::kReceiveAreaBytes)));
}

/// One piece of a hostile stream: noise, a frame cut short, a header with any
/// length at all, frame starts on their own, or a good reply.
QByteArray HostilePiece(cRandom& random)
{
    switch (random.Between(0, 5)) {
    case 0:
        return random.Bytes(random.Between(1, 64));
    case 1: {
        const QByteArray reply = OtherReply(random);
        return reply.left(random.Between(1, reply.size()));
    }
    case 2: {
        const quint32 length = random.Between(0, 1) ? quint32(random.Between(0, 600))
                                                    : quint32(random.Between(0, 0x7FFFFFFF)) * 2u + quint32(random.Between(0, 1));
        return ReplyFrame(quint8(random.Between(0, 255)), random.Bytes(random.Between(0, 40)), length);
    }
    case 3:
        return QByteArray::fromHex("a5a500a5a5a500").left(random.Between(1, 7));
    case 4:
        return VersionReply(random.Between(0, 0xFFFF));
    default:
        return OtherReply(random);
    }
}

/// Feeds `stream` in random pieces, taking in 0 to 3 replies after each.
void FeedInPieces(sManagerFixture& link, const QByteArray& stream, cRandom& random, QList<QByteArray>* versions)
{
    for (int offset = 0; offset < stream.size();) {
        const int chunk = random.Between(1, kMaxChunk);
        link.port->feed(stream.mid(offset, chunk));
        offset += chunk;
        for (int calls = random.Between(0, 3); calls > 0; --calls) {
            link.manager->ProcessReceived();
            const QByteArray version = link.manager->GetVersionString();
            if (versions && (versions->isEmpty() || versions->last() != version)) {
                versions->append(version);
            }
        }
    }
}

/// Takes in replies until the port and the parser hold nothing more (bounded).
void DrainReplies(sManagerFixture& link, QList<QByteArray>* versions)
{
    for (int call = 0; call < 4 * kStreamBytes / nSerialFrame::kHeaderBytes; ++call) {
        link.manager->ProcessReceived();
        const QByteArray version = link.manager->GetVersionString();
        if (versions && (versions->isEmpty() || versions->last() != version)) {
            versions->append(version);
        }
    }
}

void AddSeeds()
{
    QTest::addColumn<quint32>("seed");
    for (quint32 seed : {1u, 7u, 42u, 2024u, 65537u}) {
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
    }
}

} // namespace

void cSerialReplyFuzzTest::validReplies_randomlySplit_areAllTakenInOrder_data()
{
    AddSeeds();
}

void cSerialReplyFuzzTest::validReplies_randomlySplit_areAllTakenInOrder()
{
    QFETCH(quint32, seed);
    cRandom random(seed);
    sManagerFixture link;
    cLogCapture log;
    QByteArray stream;
    QList<QByteArray> expected;
    for (int index = 1; stream.size() < kStreamBytes; ++index) {
        if (random.Between(0, 2) == 0) {
            stream += VersionReply(index);
            expected.append(VersionText(index));
        } else {
            stream += OtherReply(random);
        }
    }

    QList<QByteArray> versions;
    FeedInPieces(link, stream, random, &versions);
    DrainReplies(link, &versions);

    versions.removeAll(QByteArray());
    QVERIFY(expected.size() > 50);
    QCOMPARE(versions, expected);
    // Well-formed replies that are too short for their command are the only
    // complaints; nothing was skipped as out of step.
    QCOMPARE(log.Count(QStringLiteral("out of step")), 0);
    QCOMPARE(log.Count(QStringLiteral("receive area")), 0);
}

void cSerialReplyFuzzTest::hostileStream_neverOverrunsAndResynchronises_data()
{
    AddSeeds();
}

void cSerialReplyFuzzTest::hostileStream_neverOverrunsAndResynchronises()
{
    QFETCH(quint32, seed);
    cRandom random(seed);
    sManagerFixture link;
    cLogCapture log;
    QByteArray stream;
    while (stream.size() < kStreamBytes) {
        stream += HostilePiece(random);
    }

    FeedInPieces(link, stream, random, nullptr);
    // More than a whole receive area of bytes that cannot start a frame ends
    // any reply still waiting for its payload; the reply after it must be found.
    link.port->feed(QByteArray(nSerialFrame::kReceiveAreaBytes + nSerialFrame::kHeaderBytes, '\0'));
    link.port->feed(ReplyFrame(SERIAL_CMD_VERSION, QByteArray::fromHex("c9ca")));
    DrainReplies(link, nullptr);

    QCOMPARE(link.port->bytesAvailable(), qint64(0));
    QCOMPARE(link.manager->GetVersionString(), QByteArray("V201.202"));
}
