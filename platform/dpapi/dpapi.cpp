/*
 * Seals byte blocks with libsodium's secretbox and opens them again, using the key that UserKey
 * loads from the user's key file. Both directions share one layout of prefix, nonce, tag and
 * encrypted bytes. The output argument is assigned only on success, so a caller's array survives
 * an error.
 */
#include "dpapi/dpapi.h"

#include "dpapi/userkey_p.h"
#include "random/securerandom.h"
#include "win/win32error.h"

#include <sodium.h>

#include <cstring>

namespace {

using dpapi::detail::UserKey;

// The prefix of a protected block, then the nonce, then the sealed bytes with their tag.
constexpr char kMagic[] = {'V', 'C', 'D', 'P', 'A', 'P', 'I', '\x01'};
constexpr int kMagicBytes = sizeof kMagic;
constexpr int kNonceBytes = crypto_secretbox_NONCEBYTES;
constexpr int kTagBytes = crypto_secretbox_MACBYTES;
// 8 bytes of prefix and 24 of nonce make a header of 32. With the 16-byte tag, an empty plain
// value gives a block of 48 bytes, the shortest accepted.
constexpr int kHeaderBytes = kMagicBytes + kNonceBytes;

auto Bytes(QByteArray& array)
{
    return reinterpret_cast<unsigned char*>(array.data());
}

auto Bytes(const QByteArray& array)
{
    return reinterpret_cast<const unsigned char*>(array.constData());
}

} // namespace

bool IsProtectedData(const QByteArray& bytes)
{
    // The length is tested first so that memcmp stays inside the array. A match says nothing yet
    // about the key or about damage.
    return bytes.size() >= kHeaderBytes + kTagBytes && std::memcmp(bytes.constData(), kMagic, kMagicBytes) == 0;
}

DWORD CryptProtectData(const QByteArray& plain, QByteArray& protectedData)
{
    if (!securerandom::Initialise())
        return ERROR_INVALID_FUNCTION;
    UserKey key;
    if (const DWORD error = key.Load(true); error != ERROR_SUCCESS)
        return error;
    QByteArray sealed(kHeaderBytes + kTagBytes + plain.size(), '\0');
    std::memcpy(sealed.data(), kMagic, kMagicBytes);
    unsigned char* nonce = Bytes(sealed) + kMagicBytes;
    // Secretbox must not see the same nonce twice under one key, so each call draws a new one;
    // equal plain values therefore give different blocks.
    securerandom::Fill(nonce, kNonceBytes);
    crypto_secretbox_easy(Bytes(sealed) + kHeaderBytes, Bytes(plain), static_cast<unsigned long long>(plain.size()),
                          nonce, key.Bytes());
    protectedData = sealed;
    return ERROR_SUCCESS;
}

DWORD CryptUnprotectData(const QByteArray& protectedData, QByteArray& plain)
{
    if (!IsProtectedData(protectedData))
        return ERROR_INVALID_DATA;
    if (!securerandom::Initialise())
        return ERROR_INVALID_FUNCTION;
    UserKey key;
    // No key is made here, since a new one could not open an existing block.
    if (const DWORD error = key.Load(false); error != ERROR_SUCCESS)
        return error;
    // Tag and encrypted bytes together: a block of 53 bytes leaves 21 here and 5 of plain value.
    const int sealedBytes = protectedData.size() - kHeaderBytes;
    QByteArray opened(sealedBytes - kTagBytes, '\0');
    if (crypto_secretbox_open_easy(Bytes(opened), Bytes(protectedData) + kHeaderBytes,
                                   static_cast<unsigned long long>(sealedBytes), Bytes(protectedData) + kMagicBytes,
                                   key.Bytes())
        != 0)
        return ERROR_INVALID_DATA;
    plain = opened;
    return ERROR_SUCCESS;
}
