#pragma once

#include <QByteArray>

#include <cstdint>
#include <random>

// A light obfuscation of byte strings with integrity checks, not protection: a running XOR
// with the eight bytes of a 64-bit key, chained through the previous output byte, after an
// optional compression and with a CRC or SHA-1 over the payload. Anyone who has the program
// can undo it; it keeps stored data from being read or edited casually, and it tells a
// damaged block from a sound one. Enciphered blocks are stored with jobs, so the layout is
// fixed:
//   byte 0   the version, 3
//   byte 1   flags: 1 the payload is compressed, 2 a CRC is present, 4 a SHA-1 is present
//   then     the enciphered form of: one random byte, the CRC (2 bytes, big-endian) or the
//            SHA-1 (20 bytes) of the payload, the payload (the input, or its compressed form:
//            its length as 32-bit big-endian, then its zlib stream at level 9)
// Stored blocks come from files and databases the program does not control, so bad input is
// an ordinary outcome here, not an exception: the result is empty and m_lastError says why
// (a block of an unknown version is also noted in Qt's message log).
class CTextCipher {
public:
    enum Compression { CompressionAuto = 0, CompressionAlways = 1, CompressionNever = 2 };
    enum Protection { ProtectionNone = 0, ProtectionChecksum = 1, ProtectionHash = 2 };
    // The last error. Code 1 (no key set) cannot arise: every cipher is made with its key.
    enum Error { ErrorNoError = 0, ErrorUnknownVersion = 2, ErrorIntegrityFailed = 3 };

    explicit CTextCipher(std::uint64_t key);

    QByteArray Encrypt(const QByteArray& plain);
    // Too short to hold even the header and the random byte (under 3 bytes): empty, and
    // m_lastError is not touched, as there is nothing to diagnose.
    QByteArray Decrypt(const QByteArray& cipher);

    // Callers may read or set these before a call; the program keeps the defaults.
    int m_compression = CompressionAuto;
    int m_protection = ProtectionChecksum;
    int m_lastError = ErrorNoError;

private:
    // The key's bytes, least significant first.
    std::uint8_t m_keyParts[8];
    // The random first byte of each block comes from the cipher's own generator, so that
    // nobody else's sequence of the C library's generator is disturbed.
    std::minstd_rand m_random;
};

// CRC-16/X-25 (ISO 3309: reflected polynomial 0x1021, initial value 0xFFFF, final
// complement), the cipher's checksum; "123456789" gives 0x906E.
std::uint16_t Crc16X25(const QByteArray& bytes);
