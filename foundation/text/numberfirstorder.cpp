#include "foundation/text/numberfirstorder.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// The value of a decimal number at the start of a text (after blanks, with an optional sign),
// 0 when there is none; a value too large for 32 bits stops at the limit.
std::int64_t NumberPrefix(const QString& text) noexcept
{
    qsizetype at = 0;
    while (at < text.size() && text.at(at).isSpace())
        ++at;
    bool negative = false;
    if (at < text.size() && (text.at(at) == u'-' || text.at(at) == u'+')) {
        negative = text.at(at) == u'-';
        ++at;
    }
    constexpr std::int64_t limit = std::numeric_limits<std::int32_t>::max();
    std::int64_t value = 0;
    for (; at < text.size() && text.at(at) >= u'0' && text.at(at) <= u'9'; ++at)
        value = std::min(limit, value * 10 + (text.at(at).unicode() - u'0'));
    return negative ? -value : value;
}

} // namespace

bool LessNumberFirst(const QString& left, const QString& right) noexcept
{
    const std::int64_t x = NumberPrefix(left);
    const std::int64_t y = NumberPrefix(right);
    if (x != 0)
        return y == 0 || x < y;
    return y == 0 && left.compare(right, Qt::CaseInsensitive) < 0;
}

bool SameNumberFirst(const QString& left, const QString& right) noexcept
{
    return !LessNumberFirst(left, right) && !LessNumberFirst(right, left);
}
