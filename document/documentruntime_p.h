#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <functional>

// A random code from 16 random bytes, drawing the replacements for letter runs from
// randomNumber (0 to n, or 1 to n when oneBased, as RandomNumber does).
QString MakeRandomCodeFrom(const std::array<std::uint8_t, 16>& bytes,
                           const std::function<int(int n, bool oneBased)>& randomNumber);
