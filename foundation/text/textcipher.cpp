#include "foundation/text/textcipher.h"

#include "foundation/foundationlog.h"
#include "random/securerandom.h"

#include <QCryptographicHash>
#include <QtGlobal>

#include <utility>

namespace {

constexpr char kVersion = 3;
constexpr char kFlagCompressed = 0x01;
constexpr char kFlagChecksum = 0x02;
constexpr char kFlagHash = 0x04;
constexpr int kChecksumSize = 2;
constexpr int kHashSize = 20;

QByteArray Sha1(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
}

QByteArray ChecksumBytes(const QByteArray& payload)
{
    const std::uint16_t crc = Crc16X25(payload);
    QByteArray bytes(kChecksumSize, '\0');
    bytes[0] = static_cast<char>(crc >> 8);
    bytes[1] = static_cast<char>(crc & 0xFF);
    return bytes;
}

// The check the flags name (the checksum before the hash) and its size; 0 for none.
int IntegritySize(char flags)
{
    if (flags & kFlagChecksum)
        return kChecksumSize;
    return (flags & kFlagHash) ? kHashSize : 0;
}

QByteArray IntegrityOf(char flags, const QByteArray& payload)
{
    if (flags & kFlagChecksum)
        return ChecksumBytes(payload);
    return (flags & kFlagHash) ? Sha1(payload) : QByteArray();
}

// The compressed form of an empty input: its length, 0, and no zlib stream.
bool IsEmptyCompressedForm(const QByteArray& payload)
{
    return payload == QByteArray(4, '\0');
}

} // namespace

std::uint16_t Crc16X25(const QByteArray& bytes)
{
    return qChecksum(bytes.constData(), static_cast<uint>(bytes.size()), Qt::ChecksumIso3309);
}

CTextCipher::CTextCipher(std::uint64_t key)
{
    for (int i = 0; i < 8; ++i)
        m_keyParts[i] = static_cast<std::uint8_t>(key >> (8 * i));
    std::uint32_t seed = 0;
    securerandom::Fill(&seed, sizeof seed);
    m_random.seed(seed);
}

QByteArray CTextCipher::Encrypt(const QByteArray& plain)
{
    char flags = 0;
    QByteArray payload = plain;
    if (m_compression == CompressionAlways) {
        payload = qCompress(plain, 9);
        flags |= kFlagCompressed;
    } else if (m_compression == CompressionAuto) {
        QByteArray compressed = qCompress(plain, 9);
        if (compressed.size() < plain.size()) {
            payload = std::move(compressed);
            flags |= kFlagCompressed;
        }
    }

    if (m_protection == ProtectionChecksum)
        flags |= kFlagChecksum;
    else if (m_protection == ProtectionHash)
        flags |= kFlagHash;
    const QByteArray integrity = IntegrityOf(flags, payload);

    QByteArray block;
    block.reserve(1 + integrity.size() + payload.size());
    block.append(static_cast<char>(m_random() & 0xFF));
    block.append(integrity);
    block.append(payload);

    std::uint8_t previous = 0;
    for (int i = 0; i < block.size(); ++i) {
        previous = static_cast<std::uint8_t>(block[i]) ^ m_keyParts[i % 8] ^ previous;
        block[i] = static_cast<char>(previous);
    }

    QByteArray result;
    result.reserve(2 + block.size());
    result.append(kVersion);
    result.append(flags);
    result.append(block);
    m_lastError = ErrorNoError;
    return result;
}

QByteArray CTextCipher::Decrypt(const QByteArray& cipher)
{
    if (cipher.size() < 3)
        return QByteArray();
    if (cipher[0] != kVersion) {
        qCWarning(lcFoundation, "Invalid version or not a cyphertext.");
        m_lastError = ErrorUnknownVersion;
        return QByteArray();
    }
    const char flags = cipher[1];

    QByteArray block = cipher.mid(2);
    std::uint8_t previous = 0;
    for (int i = 0; i < block.size(); ++i) {
        const auto enciphered = static_cast<std::uint8_t>(block[i]);
        block[i] = static_cast<char>(enciphered ^ previous ^ m_keyParts[i % 8]);
        previous = enciphered;
    }
    block.remove(0, 1);

    const int integritySize = IntegritySize(flags);
    if (block.size() < integritySize) {
        m_lastError = ErrorIntegrityFailed;
        return QByteArray();
    }
    const QByteArray stored = block.left(integritySize);
    block.remove(0, integritySize);
    if (stored != IntegrityOf(flags, block)) {
        m_lastError = ErrorIntegrityFailed;
        return QByteArray();
    }

    if (flags & kFlagCompressed) {
        QByteArray expanded = qUncompress(block);
        // A payload that does not expand is damaged, whatever the check said; only the empty
        // input's form expands to nothing.
        if (expanded.isEmpty() && !IsEmptyCompressedForm(block)) {
            m_lastError = ErrorIntegrityFailed;
            return QByteArray();
        }
        block = std::move(expanded);
    }
    m_lastError = ErrorNoError;
    return block;
}
