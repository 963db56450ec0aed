/*
 * Gives images their 22-character ids, either by encoding 16 bytes directly or by hashing an id's
 * text down to 16 bytes first.
 */
#include "document/images/imagegid.h"

#include "codepage/codepage.h"
#include "foundation/archive/base64.h"
#include "foundation/archive/md5.h"

#include <array>

namespace {

// 128 bits at 6 per character, rounded up.
constexpr int kGidLength = 22;

} // namespace

std::string ImageGidFromGuid(std::span<const std::uint8_t, 16> bytes)
{
    return EncodeDigest(bytes);
}

std::string ImageGidFromId(const CObjectID& id)
{
    if (id.size() == kGidLength)
        return codepage::ToAnsi(id);
    const std::string bytes = codepage::ToAnsi(id);
    std::array<std::uint8_t, 16> digest{};
    MD5Digest(digest, bytes.data(), bytes.size());
    return ImageGidFromGuid(digest);
}
