/*
 * Turns bytes into Base64 text and back. Encoding cuts the input into three-byte groups and looks
 * up four characters for each in the chosen alphabet. Decoding maps characters of both alphabets
 * to 6-bit values through one function, then packs the values down to bytes. The digest form runs
 * the URL-safe encoder and cuts off the padding.
 */
#include "foundation/archive/base64.h"

#include <algorithm>

namespace {

constexpr char kStandardAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kUrlSafeAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr char kPad = '=';
constexpr int kNotBase64 = -1;

int CharacterValue(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    switch (c) {
    case '+':
    case '-':
        return 62;
    case '/':
    case '_':
        return 63;
    case kPad:
        return 0;
    default:
        return kNotBase64;
    }
}

} // namespace

std::string Base64Encode(const void* bytes, std::size_t length, bool urlSafe)
{
    const char* alphabet = urlSafe ? kUrlSafeAlphabet : kStandardAlphabet;
    const auto* in = static_cast<const std::uint8_t*>(bytes);
    std::string text;
    // Enough for four characters per started group of three, so appending never reallocates: 1
    // byte gives 12 / 3 = 4.
    text.reserve((4 * length + 8) / 3);
    std::size_t i = 0;
    for (; i + 3 <= length; i += 3) {
        const std::uint32_t group = (in[i] << 16) | (in[i + 1] << 8) | in[i + 2];
        text += alphabet[(group >> 18) & 0x3F];
        text += alphabet[(group >> 12) & 0x3F];
        text += alphabet[(group >> 6) & 0x3F];
        text += alphabet[group & 0x3F];
    }
    const std::size_t left = length - i;
    if (left > 0) {
        // One or two bytes remain, and the missing ones count as zero bits: a single 0xFF gives 63
        // and 48, "/w==" in the standard alphabet.
        const std::uint32_t group = (in[i] << 16) | (left == 2 ? in[i + 1] << 8 : 0);
        text += alphabet[(group >> 18) & 0x3F];
        text += alphabet[(group >> 12) & 0x3F];
        text += left == 2 ? alphabet[(group >> 6) & 0x3F] : kPad;
        text += kPad;
    }
    return text;
}

bool Base64Decode(std::string_view text, QByteArray& bytes)
{
    bytes.clear();
    if (text.empty())
        return true;
    while (!text.empty() && text.back() == kPad)
        text.remove_suffix(1);
    const std::size_t n = text.size();
    // Four characters carry three bytes, so a last group of one character holds no whole
    // byte (and nothing at all cannot come from a non-empty input).
    if (n % 4 == 1 || n == 0)
        return false;
    // Each started group of four characters yields one byte fewer than it has characters: 6
    // characters make 6 - 9 / 4 = 4 bytes.
    const std::size_t m = n - (n + 3) / 4;

    // The character values go into the output first and are packed down in place, so that
    // long blobs need no second buffer.
    bytes.resize(static_cast<int>(n));
    char* out = bytes.data();
    for (std::size_t i = 0; i < n; ++i) {
        const int value = CharacterValue(text[i]);
        if (value == kNotBase64)
            return false;
        out[i] = static_cast<char>(value);
    }
    std::size_t written = 0;
    for (std::size_t i = 0; i < n; i += 4) {
        const std::size_t group = std::min<std::size_t>(4, n - i);
        std::uint32_t bits = 0;
        // The group's values are all gathered before its bytes are written, and writing starts at
        // 3 * i / 4, so no unread value is overwritten.
        for (std::size_t k = 0; k < 4; ++k)
            bits = (bits << 6) | (k < group ? static_cast<std::uint8_t>(out[i + k]) : 0);
        for (std::size_t k = 0; k + 1 < group; ++k)
            out[written++] = static_cast<char>((bits >> (16 - 8 * k)) & 0xFF);
    }
    bytes.resize(static_cast<int>(m));
    return written == m;
}

std::string EncodeDigest(std::span<const std::uint8_t, 16> digest)
{
    std::string text = Base64Encode(digest.data(), digest.size(), true);
    // 16 bytes are five groups and one byte over, so "==" stands at 22 of 24 characters; the fixed
    // span size guarantees that a pad is found.
    text.resize(text.find(kPad));
    return text;
}
