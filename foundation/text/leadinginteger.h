#pragma once

#include <QStringView>

#include <cstdint>
#include <string_view>

// The decimal number a text starts with, read as the C library's atoi family reads it: white
// space skipped, one optional sign, then digits; 0 when no digit follows. A number beyond the
// result's range is held at the nearer limit, never wrapped.
std::int32_t LeadingInt32(QStringView text);
std::int32_t LeadingInt32(std::string_view text);
std::int64_t LeadingInt64(std::string_view text);

// The same for an unsigned result; a number with a "-" gives 0.
std::uint64_t LeadingUInt64(std::string_view text);
