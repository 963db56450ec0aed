#pragma once

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Base64 as RFC 4648 gives it, with the standard alphabet ("+", "/") or the URL-safe one
// ("-", "_"). Binary values kept in text columns and settings, and the program's content ids,
// are written with these.

// Always padded with "=" to a multiple of four characters, whichever the alphabet.
std::string Base64Encode(const void* bytes, std::size_t length, bool urlSafe);

// Reads either alphabet, even both mixed; trailing "=" are dropped and an "=" inside the text
// counts as 0. False for any other character (blanks and line breaks included) and for a
// length that cannot come from whole bytes; the output is then not to be used.
bool Base64Decode(std::string_view text, QByteArray& bytes);

// The 22-character id of a 16-byte digest: URL-safe Base64 without its padding.
std::string EncodeDigest(std::span<const std::uint8_t, 16> digest);
