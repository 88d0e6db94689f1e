/*
 * Implements Blowfish in electronic-codebook mode over one process-wide key state, and streams
 * whole files through it. BlowfishInitialise resets the P-array and S-boxes from the starting
 * constants, mixes in the key, and then reschedules every table with BlowfishEncipher. After that,
 * BlowfishProcessBlock turns 8 bytes into two big-endian halves and runs one of the two ciphers on
 * them. CipherData pulls 8-byte blocks from one device, ciphers each in place and writes it to the
 * other, so nothing may be ciphered before the key schedule has run.
 */
#include "device/config/ConfigCipher.h"

#include "device/config/BlowfishConstants.h"
#include "kernel/Log.h"

#include <QIODevice>

#include <cstring>
#include <utility>

// The key the saves manager passes to BlowfishInitialise; every configuration file is enciphered
// and deciphered with these 16 bytes.
const UBYTE gConfigCipherKey[CONFIG_CIPHER_KEY_BYTES] = {
    0x6f, 0x3a, 0x91, 0xc2, 0xd4, 0xe8, 0x5b, 0x07,
    0xa1, 0xf2, 0xc3, 0xd9, 0x4e, 0x5b, 0x6a, 0x78};

namespace {

constexpr int kRounds = 16;

struct sBlowfishState {
    ULONG mP[BLOWFISH_P_ENTRIES] = {};
    ULONG mS[BLOWFISH_S_BOXES][BLOWFISH_S_ENTRIES] = {};
};

// Written once by the key schedule before any file is ciphered; read-only after.
sBlowfishState gState;

// The round function: bytes a, b, c and d of x, from the most significant down, each index their
// own S-box, and the results combine as ((S0[a] + S1[b]) ^ S2[c]) + S3[d].
ULONG Feistel(ULONG x)
{
    const ULONG sum = gState.mS[0][x >> 24] + gState.mS[1][(x >> 16) & 0xFF];
    return (sum ^ gState.mS[2][(x >> 8) & 0xFF]) + gState.mS[3][x & 0xFF];
}

ULONG ReadBigEndian(const UBYTE* bytes)
{
    return (ULONG(bytes[0]) << 24) | (ULONG(bytes[1]) << 16) | (ULONG(bytes[2]) << 8) | ULONG(bytes[3]);
}

void WriteBigEndian(ULONG value, UBYTE* bytes)
{
    bytes[0] = UBYTE(value >> 24);
    bytes[1] = UBYTE(value >> 16);
    bytes[2] = UBYTE(value >> 8);
    bytes[3] = UBYTE(value);
}

// Replaces `count` words of `table`, two at a time, with the running encipherment
// of the all-zero block, carrying the last output on to the next table.
void ScheduleTable(ULONG* table, int count, ULONG& left, ULONG& right)
{
    // The table is filled two words per encipherment, so count must be even. 18 P entries take 9
    // calls and each 256-entry box takes 128, which gives 521 in all. Every call already uses the
    // words written by the calls before it.
    for (int i = 0; i < count; i += 2) {
        BlowfishEncipher(left, right);
        table[i] = left;
        table[i + 1] = right;
    }
}

// Reads exactly `count` bytes; a short read is a fault the caller reports.
bool ReadBlock(QIODevice* in, UBYTE* block, qint64 count)
{
    // A short read can also come from a device that is not at the position the caller expects,
    // because the byte count comes from size() and not from what is left to read.
    const qint64 got = in->read(reinterpret_cast<char*>(block), count);
    if (got != count) {
        LOG_ERROR("Read error: only read %d bytes", int(got));
        return false;
    }
    return true;
}

bool ProcessAndWrite(UBYTE* block, QIODevice* out, bool encrypt)
{
    // The block is overwritten with its ciphered form, so the caller's plain bytes are gone after
    // this call.
    BlowfishProcessBlock(block, block, encrypt);
    const qint64 written = out->write(reinterpret_cast<const char*>(block), BLOWFISH_BLOCK_BYTES);
    // A return of -1 means the device failed outright, and it is logged apart from a partial
    // write.
    if (written == -1) {
        LOG_ERROR("Write error: could not write to file");
        return false;
    }
    if (written != BLOWFISH_BLOCK_BYTES) {
        LOG_ERROR("Write error: only wrote %d bytes", int(written));
        return false;
    }
    return true;
}

} // namespace

void BlowfishInitialise(const UBYTE* key, int keyLength)
{
    if (!key || keyLength < 1) {
        LOG_ERROR("Cipher key refused: %d bytes", keyLength);
        return;
    }
    // Both tables are reset first, so keying the cipher again starts from the constants and not
    // from an earlier key's schedule.
    std::memcpy(gState.mP, gBlowfishInitialP, sizeof gState.mP);
    std::memcpy(gState.mS, gBlowfishInitialS, sizeof gState.mS);
    int next = 0;
    for (ULONG& entry : gState.mP) {
        ULONG word = 0;
        for (int i = 0; i < 4; ++i) {
            // The key is read cyclically: with 16 bytes, P[0] to P[3] take bytes 0 to 15, and P[4]
            // starts again at byte 0. The 72 bytes needed run through the key four and a half
            // times.
            word = (word << 8) | key[next];
            next = (next + 1) % keyLength;
        }
        entry ^= word;
    }
    ULONG left = 0;
    ULONG right = 0;
    // The P-array must be scheduled before the S-boxes. The left and right words carry over
    // between tables.
    ScheduleTable(gState.mP, BLOWFISH_P_ENTRIES, left, right);
    for (ULONG* box : gState.mS) {
        ScheduleTable(box, BLOWFISH_S_ENTRIES, left, right);
    }
}

void BlowfishEncipher(ULONG& left, ULONG& right)
{
    ULONG l = left;
    ULONG r = right;
    for (int round = 0; round < kRounds; ++round) {
        l ^= gState.mP[round];
        r ^= Feistel(l);
        std::swap(l, r);
    }
    // This swap undoes the one made in the last round, so the final whitening applies P[16] to r
    // and P[17] to l.
    std::swap(l, r);
    right = r ^ gState.mP[kRounds];
    left = l ^ gState.mP[kRounds + 1];
}

void BlowfishDecipher(ULONG& left, ULONG& right)
{
    ULONG l = left;
    ULONG r = right;
    // Runs the rounds with P[17] down to P[2], the reverse of encipherment, and finishes with P[1]
    // and P[0].
    for (int round = kRounds + 1; round > 1; --round) {
        l ^= gState.mP[round];
        r ^= Feistel(l);
        std::swap(l, r);
    }
    std::swap(l, r);
    right = r ^ gState.mP[1];
    left = l ^ gState.mP[0];
}

void BlowfishProcessBlock(const UBYTE in[BLOWFISH_BLOCK_BYTES], UBYTE out[BLOWFISH_BLOCK_BYTES], bool encrypt)
{
    ULONG left = ReadBigEndian(in);
    ULONG right = ReadBigEndian(in + 4);
    if (encrypt) {
        BlowfishEncipher(left, right);
    } else {
        BlowfishDecipher(left, right);
    }
    WriteBigEndian(left, out);
    WriteBigEndian(right, out + 4);
}

bool CipherData(QIODevice* in, QIODevice* out, bool encrypt)
{
    if (!in || !out) {
        LOG_ERROR("Cipher needs an input and an output file");
        return false;
    }
    const qint64 size = in->size();
    // Example: 20 bytes give 2 full blocks and a 4-byte rest. Enciphering writes 24 bytes, and
    // deciphering refuses the input before it writes anything.
    const qint64 fullBlocks = size / BLOWFISH_BLOCK_BYTES;
    const qint64 rest = size % BLOWFISH_BLOCK_BYTES;
    if (!encrypt && rest != 0) {
        LOG_ERROR("Input file is incorrect size for decrpyting");
        return false;
    }
    UBYTE block[BLOWFISH_BLOCK_BYTES];
    for (qint64 i = 0; i < fullBlocks; ++i) {
        if (!ReadBlock(in, block, BLOWFISH_BLOCK_BYTES) || !ProcessAndWrite(block, out, encrypt)) {
            return false;
        }
    }
    if (rest != 0) {
        // A short tail is padded with zeros: a stored file is always whole blocks.
        std::memset(block, 0, sizeof block);
        // Only rest bytes are read, and the zeroed block supplies the others.
        return ReadBlock(in, block, rest) && ProcessAndWrite(block, out, encrypt);
    }
    return true;
}
