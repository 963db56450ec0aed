/*
 * Feeds bytes to Qt's MD5 hash and copies out the 16-byte result; the free functions run a context
 * through Init, Update and Final for one block.
 */
#include "foundation/archive/md5.h"

#include <algorithm>
#include <climits>

MD5Context::MD5Context()
    : m_hash(QCryptographicHash::Md5)
{
}

void MD5Context::Init()
{
    m_hash.reset();
}

void MD5Context::Update(const void* bytes, std::size_t length)
{
    // The hash takes int lengths; blobs beyond 2 GB go in pieces.
    const char* data = static_cast<const char*>(bytes);
    while (length > 0) {
        // 3 GiB goes in as 2147483647 bytes, then 1073741825; with a zero length the pointer is
        // never used.
        const std::size_t piece = std::min<std::size_t>(length, INT_MAX);
        m_hash.addData(data, static_cast<int>(piece));
        data += piece;
        length -= piece;
    }
}

void MD5Context::Final(std::span<std::uint8_t, 16> digest)
{
    const QByteArray result = m_hash.result();
    // Copies as many bytes as the result has, which for MD5 is exactly the span's 16.
    std::copy(result.begin(), result.end(), digest.begin());
}

void MD5Digest(std::span<std::uint8_t, 16> digest, const void* bytes, std::size_t length)
{
    MD5Context context;
    context.Init();
    context.Update(bytes, length);
    context.Final(digest);
}

std::array<std::uint8_t, 16> MD5OfByteArray(const QByteArray& bytes)
{
    std::array<std::uint8_t, 16> digest{};
    MD5Digest(digest, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return digest;
}
