#pragma once

#include <QString>

#include <string>

namespace codepage {

// The 8-bit ANSI code page of the program is Windows-1252, whatever the system locale, so
// that stored 8-bit texts read the same on every installation.

// Windows-1252 bytes to text. The five bytes the code page leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) become the control characters of the same value, as Windows maps them.
QString FromAnsi(const std::string& bytes);
QString FromAnsi(const char* bytes, std::size_t length);

// Text to Windows-1252 bytes; a character the code page has no byte for becomes "?".
std::string ToAnsi(const QString& text);

} // namespace codepage
