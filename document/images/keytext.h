#pragma once

#include <string>

// The packed form of the SQL store's chroma-key texts (profile and region lists): the 8-bit
// text compressed with zlib and written in URL-safe Base64 with its padding. An empty text
// stays empty both ways.
std::string EncodeKeyText(const std::string& text);
// A text that does not unpack (stores written before the texts were packed) is kept as it
// is.
std::string DecodeKeyText(const std::string& text);
