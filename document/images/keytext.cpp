#include "document/images/keytext.h"

#include "foundation/archive/base64.h"
#include "shell/compression.h"

#include <QByteArray>

std::string EncodeKeyText(const std::string& text)
{
    if (text.empty())
        return text;
    const auto packed = CompressBytes(reinterpret_cast<const std::uint8_t*>(text.data()),
                                      static_cast<std::uint32_t>(text.size()), -1);
    return Base64Encode(packed.data(), packed.size(), true);
}

std::string DecodeKeyText(const std::string& text)
{
    if (text.empty())
        return text;
    QByteArray packed;
    if (!Base64Decode(text, packed) || packed.isEmpty())
        return text;
    const auto unpacked = UncompressBytes(reinterpret_cast<const std::uint8_t*>(packed.constData()),
                                          static_cast<std::uint32_t>(packed.size()));
    if (unpacked.empty())
        return text;
    return std::string(unpacked.begin(), unpacked.end());
}
