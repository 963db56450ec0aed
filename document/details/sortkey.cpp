#include "document/details/sortkey.h"

#include <cstdint>

namespace {

// Ten digits fill the key's number field; more would no longer sort by width.
constexpr int kNumberWidth = 10;

QString NumberPrefix(const QString& text)
{
    std::int64_t number = 0;
    int digits = 0;
    // Ten decimal digits need more than 32 bits, so the number is read as 64 bits.
    while (digits < text.size() && digits < kNumberWidth && text[digits] >= u'0' && text[digits] <= u'9') {
        number = number * 10 + (text[digits].unicode() - u'0');
        ++digits;
    }
    if (digits == 0)
        return text.isEmpty() ? QStringLiteral("_") : QStringLiteral("?");
    return QStringLiteral("%1").arg(static_cast<qlonglong>(number), kNumberWidth);
}

} // namespace

QString MakeSortKey(const QString& text, const QString& second, const QString& third)
{
    return NumberPrefix(text) + u'/' + text + u'/' + second + u'/' + third;
}
