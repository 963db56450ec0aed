#pragma once

#include <QString>

#include <cstdint>
#include <string>

// Code pages of the 8-bit conversions.
constexpr std::uint32_t CP_ACP = 0;       // the program's ANSI code page, Windows-1252
constexpr std::uint32_t CP_UTF8 = 65001;

// The text in the code page; a character the code page lacks becomes "?". Empty for an
// empty text or a code page the system does not know.
std::string ToMultiByte(const QString& text, std::uint32_t codePage);

// The text in UTF-8.
std::string ToUtf8(const QString& text);
