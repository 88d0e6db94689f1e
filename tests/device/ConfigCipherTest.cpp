/*
 * Tests the configuration cipher: the block cipher against known vectors, the stored program key
 * and its known answers, refusal of bad keys, and CipherData, which pads input with zeros to whole
 * blocks and codes each block alone between two QIODevices. The key schedule is global state set
 * by BlowfishInitialise and used by every later block, so each test sets the key it needs first.
 * Failure cases check both the false return and a single logged error line.
 */
#include "device/ConfigCipherTest.h"

#include "device/config/ConfigCipher.h"
#include "support/LogCapture.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Sets the shared key schedule from a test key of any length; later ProcessBlock and CipherData
// calls use it.
void Initialise(const QByteArray& key)
{
    BlowfishInitialise(reinterpret_cast<const UBYTE*>(key.constData()), key.size());
}

// Restores the program's own key, which the published-vector rows replace with theirs.
void UseProgramKey()
{
    BlowfishInitialise(gConfigCipherKey, CONFIG_CIPHER_KEY_BYTES);
}

// Codes one block under whatever schedule was last set; out is sized to one block, so in should
// hold a whole block too.
QByteArray ProcessBlock(const QByteArray& in, bool encrypt)
{
    QByteArray out(BLOWFISH_BLOCK_BYTES, '\0');
    BlowfishProcessBlock(reinterpret_cast<const UBYTE*>(in.constData()), reinterpret_cast<UBYTE*>(out.data()), encrypt);
    return out;
}

// Bytes that differ from block to block, so a mode with chaining or a
// misplaced block would show.
QByteArray PlainBytes(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i) {
        // The & 0xFF keeps each value in a byte; for i = 0, 1, 2 this gives 11, 48, 85.
        bytes[i] = char((i * 37 + 11) & 0xFF);
    }
    return bytes;
}

struct sCipherRun {
    bool ok = false;
    QByteArray output;
};

sCipherRun RunCipher(const QByteArray& input, bool encrypt)
{
    // QBuffer needs a non-const QByteArray, so the input is copied first.
    QByteArray inBytes = input;
    QBuffer in(&inBytes);
    QBuffer out;
    in.open(QIODevice::ReadOnly);
    out.open(QIODevice::WriteOnly);
    const bool ok = CipherData(&in, &out, encrypt);
    // out.data() holds whatever CipherData wrote, even after a failure, so callers can check the
    // partial output.
    return {ok, out.data()};
}

} // namespace

// Each row keys the cipher, then checks one block both ways; the first 34 rows use 8-byte keys,
// and the next 24 use the first 1 to 24 bytes of one longer key.
void cConfigCipherTest::publishedVector_enciphersAndDeciphers_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<QByteArray>("cipher");
    // Eric Young's electronic-codebook vectors: 8-byte keys, then one block
    // under the first 1 to 24 bytes of a longer key.
    const char* const fixedKey[][3] = {
        {"0000000000000000", "0000000000000000", "4EF997456198DD78"},
        {"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
        {"3000000000000000", "1000000000000001", "7D856F9A613063F2"},
        {"1111111111111111", "1111111111111111", "2466DD878B963C9D"},
        {"0123456789ABCDEF", "1111111111111111", "61F9C3802281B096"},
        {"1111111111111111", "0123456789ABCDEF", "7D0CC630AFDA1EC7"},
        {"0000000000000000", "0000000000000000", "4EF997456198DD78"},
        {"FEDCBA9876543210", "0123456789ABCDEF", "0ACEAB0FC6A0A28D"},
        {"7CA110454A1A6E57", "01A1D6D039776742", "59C68245EB05282B"},
        {"0131D9619DC1376E", "5CD54CA83DEF57DA", "B1B8CC0B250F09A0"},
        {"07A1133E4A0B2686", "0248D43806F67172", "1730E5778BEA1DA4"},
        {"3849674C2602319E", "51454B582DDF440A", "A25E7856CF2651EB"},
        {"04B915BA43FEB5B6", "42FD443059577FA2", "353882B109CE8F1A"},
        {"0113B970FD34F2CE", "059B5E0851CF143A", "48F4D0884C379918"},
        {"0170F175468FB5E6", "0756D8E0774761D2", "432193B78951FC98"},
        {"43297FAD38E373FE", "762514B829BF486A", "13F04154D69D1AE5"},
        {"07A7137045DA2A16", "3BDD119049372802", "2EEDDA93FFD39C79"},
        {"04689104C2FD3B2F", "26955F6835AF609A", "D887E0393C2DA6E3"},
        {"37D06BB516CB7546", "164D5E404F275232", "5F99D04F5B163969"},
        {"1F08260D1AC2465E", "6B056E18759F5CCA", "4A057A3B24D3977B"},
        {"584023641ABA6176", "004BD6EF09176062", "452031C1E4FADA8E"},
        {"025816164629B007", "480D39006EE762F2", "7555AE39F59B87BD"},
        {"49793EBC79B3258F", "437540C8698F3CFA", "53C55F9CB49FC019"},
        {"4FB05E1515AB73A7", "072D43A077075292", "7A8E7BFA937E89A3"},
        {"49E95D6D4CA229BF", "02FE55778117F12A", "CF9C5D7A4986ADB5"},
        {"018310DC409B26D6", "1D9D5C5018F728C2", "D1ABB290658BC778"},
        {"1C587F1C13924FEF", "305532286D6F295A", "55CB3774D13EF201"},
        {"0101010101010101", "0123456789ABCDEF", "FA34EC4847B268B2"},
        {"1F1F1F1F0E0E0E0E", "0123456789ABCDEF", "A790795108EA3CAE"},
        {"E0FEE0FEF1FEF1FE", "0123456789ABCDEF", "C39E072D9FAC631D"},
        {"0000000000000000", "FFFFFFFFFFFFFFFF", "014933E0CDAFF6E4"},
        {"FFFFFFFFFFFFFFFF", "0000000000000000", "F21E9A77B71C49BC"},
        {"0123456789ABCDEF", "0000000000000000", "245946885754369A"},
        {"FEDCBA9876543210", "FFFFFFFFFFFFFFFF", "6B5C5A9C5D9E0A5A"},
    };
    int row = 0;
    for (const auto& v : fixedKey) {
        // Row names are numbered so that repeated vectors in the list still get distinct names.
        QTest::addRow("fixed key %02d: %s", ++row, v[0])
            << QByteArray::fromHex(v[0]) << QByteArray::fromHex(v[1]) << QByteArray::fromHex(v[2]);
    }
    const QByteArray longKey = QByteArray::fromHex("F0E1D2C3B4A5968778695A4B3C2D1E0F0011223344556677");
    const QByteArray plain = QByteArray::fromHex("FEDCBA9876543210");
    const char* const variableKey[] = {
        "F9AD597C49DB005E", "E91D21C1D961A6D6", "E9C2B70A1BC65CF3", "BE1E639408640F05",
        "B39E44481BDB1E6E", "9457AA83B1928C0D", "8BB77032F960629D", "E87A244E2CC85E82",
        "15750E7A4F4EC577", "122BA70B3AB64AE0", "3A833C9AFFC537F6", "9409DA87A90F6BF2",
        "884F80625060B8B4", "1F85031C19E11968", "79D9373A714CA34F", "93142887EE3BE15C",
        "03429E838CE2D14B", "A4299E27469FF67B", "AFD5AED1C1BC96A8", "10851C0E3858DA9F",
        "E6F51ED79B9DB21F", "64A6E14AFD36B46F", "80C7D7D45A5479AD", "05044B62FA52D080",
    };
    int length = 0;
    for (const char* cipher : variableKey) {
        ++length;
        // left(length) gives the key prefix, so row n uses n bytes, all with the same plain block.
        QTest::addRow("key of %d bytes", length) << longKey.left(length) << plain << QByteArray::fromHex(cipher);
    }
}

void cConfigCipherTest::publishedVector_enciphersAndDeciphers()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, plain);
    QFETCH(QByteArray, cipher);
    Initialise(key);
    // Comparing hex text makes a mismatch print readably.
    QCOMPARE(ProcessBlock(plain, true).toHex(), cipher.toHex());
    QCOMPARE(ProcessBlock(cipher, false).toHex(), plain.toHex());
}

void cConfigCipherTest::programKey_holdsTheStoredBytes()
{
    const QByteArray key(reinterpret_cast<const char*>(gConfigCipherKey), CONFIG_CIPHER_KEY_BYTES);
    // Pins the stored key bytes, so a changed key fails here before the known-answer rows do.
    QCOMPARE(key.toHex(), QByteArray("6f3a91c2d4e85b07a1f2c3d94e5b6a78"));
}

void cConfigCipherTest::programKey_givesKnownAnswers_data()
{
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<QByteArray>("cipher");
    // Answers taken from an independent Blowfish implementation with this key.
    QTest::newRow("zero block") << QByteArray::fromHex("0000000000000000") << QByteArray::fromHex("64464049f12b0075");
    QTest::newRow("counting block") << QByteArray::fromHex("0123456789abcdef") << QByteArray::fromHex("dbcfd9b82e26ef22");
    QTest::newRow("all ones") << QByteArray::fromHex("ffffffffffffffff") << QByteArray::fromHex("256e13b7452e53d8");
    QTest::newRow("file opening") << QByteArray::fromHex("885b03000102c2ba") << QByteArray::fromHex("298b79cdd4c9e29c");
}

void cConfigCipherTest::programKey_givesKnownAnswers()
{
    QFETCH(QByteArray, plain);
    QFETCH(QByteArray, cipher);
    // Set per row because an earlier test may have left another key in the schedule.
    UseProgramKey();
    QCOMPARE(ProcessBlock(plain, true).toHex(), cipher.toHex());
    QCOMPARE(ProcessBlock(cipher, false).toHex(), plain.toHex());
}

void cConfigCipherTest::badKey_isRefusedAndKeepsSchedule_data()
{
    QTest::addColumn<bool>("nullKey");
    QTest::addColumn<int>("length");
    // The null row passes a full key length, so only the null pointer can cause its refusal.
    QTest::newRow("null key") << true << CONFIG_CIPHER_KEY_BYTES;
    QTest::newRow("empty key") << false << 0;
    QTest::newRow("negative length") << false << -3;
}

void cConfigCipherTest::badKey_isRefusedAndKeepsSchedule()
{
    QFETCH(bool, nullKey);
    QFETCH(int, length);
    UseProgramKey();
    const QByteArray zero(BLOWFISH_BLOCK_BYTES, '\0');
    // Records the program key's output first, so an unchanged result after the refusal shows the
    // schedule was kept.
    const QByteArray before = ProcessBlock(zero, true);
    cLogCapture capture;
    BlowfishInitialise(nullKey ? nullptr : gConfigCipherKey, length);
    // The logged length is the one passed in, including -3.
    QCOMPARE(capture.Count(QStringLiteral("ERROR: Cipher key refused: %1 bytes").arg(length)), 1);
    QCOMPARE(ProcessBlock(zero, true).toHex(), before.toHex());
}

void cConfigCipherTest::cipherData_padsToWholeBlocksAndRoundTrips_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("empty") << 0;
    QTest::newRow("one byte") << 1;
    QTest::newRow("one short of a block") << 7;
    QTest::newRow("one block") << 8;
    QTest::newRow("one past a block") << 9;
    QTest::newRow("configuration stream") << 394;
    QTest::newRow("stored configuration") << 400;
}

void cConfigCipherTest::cipherData_padsToWholeBlocksAndRoundTrips()
{
    QFETCH(int, size);
    UseProgramKey();
    const QByteArray plain = PlainBytes(size);
    const sCipherRun enciphered = RunCipher(plain, true);
    QVERIFY(enciphered.ok);
    // Rounds up to whole blocks: 0 stays 0, 9 gives 16, 394 gives 400.
    const int stored = (size + BLOWFISH_BLOCK_BYTES - 1) / BLOWFISH_BLOCK_BYTES * BLOWFISH_BLOCK_BYTES;
    QCOMPARE(enciphered.output.size(), stored);
    // Padding is zero bytes, so the expected blocks come from the plain data plus stored - size
    // zeros.
    const QByteArray padded = plain + QByteArray(stored - size, '\0');
    // Codebook mode: every block stands alone, so each must match the block cipher.
    for (int offset = 0; offset < stored; offset += BLOWFISH_BLOCK_BYTES) {
        QCOMPARE(enciphered.output.mid(offset, BLOWFISH_BLOCK_BYTES).toHex(),
                 ProcessBlock(padded.mid(offset, BLOWFISH_BLOCK_BYTES), true).toHex());
    }
    // Deciphering keeps the padding, so the output is stored bytes long, not size.
    const sCipherRun deciphered = RunCipher(enciphered.output, false);
    QVERIFY(deciphered.ok);
    QCOMPARE(deciphered.output.toHex(), padded.toHex());
}

void cConfigCipherTest::cipherData_roundTripsThroughFiles()
{
    UseProgramKey();
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray plain = PlainBytes(394);
    QFile plainFile(dir.filePath(QStringLiteral("plain")));
    QFile storedFile(dir.filePath(QStringLiteral("Save.cfg")));
    QFile recalledFile(dir.filePath(QStringLiteral("recalled")));
    QVERIFY(plainFile.open(QIODevice::ReadWrite));
    QCOMPARE(plainFile.write(plain), qint64(plain.size()));
    // Rewinds so CipherData reads the bytes just written from their start.
    QVERIFY(plainFile.seek(0));
    QVERIFY(storedFile.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    QVERIFY(CipherData(&plainFile, &storedFile, true));
    storedFile.close();
    // 394 plaintext bytes are stored as 400, the next multiple of the block size.
    QCOMPARE(storedFile.size(), qint64(400));

    QVERIFY(storedFile.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
    QVERIFY(recalledFile.open(QIODevice::ReadWrite));
    QVERIFY(CipherData(&storedFile, &recalledFile, false));
    // Rewinds the recalled file, which the write left at its end.
    QVERIFY(recalledFile.seek(0));
    const QByteArray recalled = recalledFile.readAll();
    QCOMPARE(recalled.size(), 400);
    QCOMPARE(recalled.left(394).toHex(), plain.toHex());
    // The six padding bytes come back as zeros.
    QCOMPARE(recalled.mid(394).toHex(), QByteArray(6, '\0').toHex());
}

void cConfigCipherTest::decipher_refusesPartialBlock_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("one byte") << 1;
    QTest::newRow("one short of a block") << 7;
    // 401 is one past 50 whole blocks, so a size that is not a multiple of the block is refused
    // even when large.
    QTest::newRow("one past a stored configuration") << 401;
}

void cConfigCipherTest::decipher_refusesPartialBlock()
{
    QFETCH(int, size);
    UseProgramKey();
    cLogCapture capture;
    const sCipherRun run = RunCipher(PlainBytes(size), false);
    QVERIFY(!run.ok);
    // Nothing is written when the size check fails.
    QVERIFY(run.output.isEmpty());
    QCOMPARE(capture.Count(QStringLiteral("ERROR: Input file is incorrect size for decrpyting")), 1);
}

void cConfigCipherTest::cipherData_shortReadFails_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("startAt");
    QTest::addColumn<bool>("encrypt");
    QTest::addColumn<int>("readCount");
    QTest::addColumn<int>("writtenBeforeFailure");
    // The rows expect reads planned from the buffer's whole size: 16 bytes seeked to 4 leave 12,
    // the first block of 8 is written, and the second read finds only 4.
    QTest::newRow("full block cut short when enciphering") << 16 << 4 << true << 4 << 8;
    QTest::newRow("full block cut short when deciphering") << 16 << 4 << false << 4 << 8;
    // 12 bytes plan one block plus a 4-byte padded tail; starting at 2, the tail read finds only
    // 2.
    QTest::newRow("padded tail cut short") << 12 << 2 << true << 2 << 8;
    // Seeking to the end leaves nothing, so the first read gets 0 and nothing is written.
    QTest::newRow("nothing left to read") << 8 << 8 << true << 0 << 0;
}

void cConfigCipherTest::cipherData_shortReadFails()
{
    QFETCH(int, size);
    QFETCH(int, startAt);
    QFETCH(bool, encrypt);
    QFETCH(int, readCount);
    QFETCH(int, writtenBeforeFailure);
    UseProgramKey();
    QByteArray bytes = PlainBytes(size);
    QBuffer in(&bytes);
    QBuffer out;
    QVERIFY(in.open(QIODevice::ReadOnly));
    QVERIFY(out.open(QIODevice::WriteOnly));
    // Seeks after opening so fewer bytes remain than the buffer holds.
    QVERIFY(in.seek(startAt));
    cLogCapture capture;
    QVERIFY(!CipherData(&in, &out, encrypt));
    QCOMPARE(capture.Count(QStringLiteral("ERROR: Read error: only read %1 bytes").arg(readCount)), 1);
    QCOMPARE(out.data().size(), writtenBeforeFailure);
}

void cConfigCipherTest::cipherData_writeFailureFails()
{
    UseProgramKey();
    QByteArray bytes = PlainBytes(16);
    QBuffer in(&bytes);
    QByteArray stored;
    QBuffer out(&stored);
    QVERIFY(in.open(QIODevice::ReadOnly));
    // Opened read-only so that the first write fails.
    QVERIFY(out.open(QIODevice::ReadOnly));
    // QBuffer warns on the refused write; ignoreMessage expects that warning so it does not fail
    // the test.
    QTest::ignoreMessage(QtWarningMsg, "QIODevice::write (QBuffer): ReadOnly device");
    cLogCapture capture;
    QVERIFY(!CipherData(&in, &out, true));
    QCOMPARE(capture.Count(QStringLiteral("ERROR: Write error: could not write to file")), 1);
    // stored backs the output buffer, so staying empty shows no bytes got through.
    QVERIFY(stored.isEmpty());
}

void cConfigCipherTest::cipherData_nullDeviceFails()
{
    QBuffer device;
    QVERIFY(device.open(QIODevice::ReadWrite));
    cLogCapture capture;
    QVERIFY(!CipherData(nullptr, &device, true));
    QVERIFY(!CipherData(&device, nullptr, false));
    // Each null case logs the same error once, giving two in all.
    QCOMPARE(capture.Count(QStringLiteral("ERROR: Cipher needs an input and an output file")), 2);
}
