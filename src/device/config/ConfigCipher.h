#pragma once

#include "kernel/Types.h"

class QIODevice;

/// Blowfish in electronic-codebook mode, the cipher of configuration files,
/// and the key the program stores them under.
/// Threading: one process-wide cipher state. BlowfishInitialise writes it and
/// must run once, before any other thread enciphers; afterwards every routine
/// only reads it and may run on any thread.

constexpr int BLOWFISH_BLOCK_BYTES = 8;
constexpr int CONFIG_CIPHER_KEY_BYTES = 16;

/// The key every configuration file is enciphered with.
extern const UBYTE gConfigCipherKey[CONFIG_CIPHER_KEY_BYTES];

/// Runs the key schedule for `keyLength` bytes of `key` (cycled through the
/// P-array). A null key or a length below 1 is refused and logged; the state
/// then stays as it was.
void BlowfishInitialise(const UBYTE* key, int keyLength);

/// One block as two 32-bit halves, in place.
void BlowfishEncipher(ULONG& left, ULONG& right);
void BlowfishDecipher(ULONG& left, ULONG& right);

/// One 8-byte block: bytes 0-3 the left half, 4-7 the right, both big-endian.
/// `in` and `out` may be the same block.
void BlowfishProcessBlock(const UBYTE in[BLOWFISH_BLOCK_BYTES], UBYTE out[BLOWFISH_BLOCK_BYTES], bool encrypt);

/// Ciphers `in->size()` bytes, read from `in`'s current position (the caller
/// rewinds it), into `out`, block by block. Enciphering pads a short last block with zero
/// bytes; deciphering refuses an input that is not a whole number of blocks
/// and writes nothing then. Both devices must be open and random-access.
/// Returns false, after logging, on a refused size or a short read or write;
/// blocks written before the failure stay in `out`.
[[nodiscard]] bool CipherData(QIODevice* in, QIODevice* out, bool encrypt);
