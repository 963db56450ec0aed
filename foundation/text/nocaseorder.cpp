#include "foundation/text/nocaseorder.h"

namespace {

constexpr char16_t kFirstNonAscii = 0x80;

constexpr char16_t FoldAscii(char16_t unit)
{
    return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit + (u'a' - u'A')) : unit;
}

} // namespace

bool LessNoCase(QStringView left, QStringView right) noexcept
{
    const qsizetype shorter = left.size() < right.size() ? left.size() : right.size();
    const QChar* const a = left.data();
    const QChar* const b = right.data();
    for (qsizetype at = 0; at < shorter; ++at) {
        const char16_t unitA = a[at].unicode();
        const char16_t unitB = b[at].unicode();
        if (unitA == unitB && unitA < kFirstNonAscii)
            continue;
        if (unitA >= kFirstNonAscii || unitB >= kFirstNonAscii) {
            // Folding outside ASCII may join or split units; the equal ASCII prefix leaves
            // the order to the rest.
            return left.mid(at).compare(right.mid(at), Qt::CaseInsensitive) < 0;
        }
        const char16_t foldedA = FoldAscii(unitA);
        const char16_t foldedB = FoldAscii(unitB);
        if (foldedA != foldedB)
            return foldedA < foldedB;
    }
    return left.size() < right.size();
}
