#pragma once

#include <QByteArray>
#include <QCryptographicHash>

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// MD5 (RFC 1321), the digest behind the program's content ids: keys, bitmaps and saved
// objects become 16 bytes, written as text with EncodeDigest.
class MD5Context {
public:
    MD5Context();

    void Init();
    void Update(const void* bytes, std::size_t length);
    // The digest of everything since Init; the context must be initialised again for the
    // next one.
    void Final(std::span<std::uint8_t, 16> digest);

private:
    QCryptographicHash m_hash;
};

// The digest of one block of bytes.
void MD5Digest(std::span<std::uint8_t, 16> digest, const void* bytes, std::size_t length);

// The digest of a byte array's bytes.
std::array<std::uint8_t, 16> MD5OfByteArray(const QByteArray& bytes);
