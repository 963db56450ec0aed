/*
 * Orders texts without regard to case and builds matching hash keys. LessNoCase walks both texts
 * while they are ASCII and hands over to Qt at the first other unit; NoCaseKey folds unit by unit.
 */
#include "foundation/text/nocaseorder.h"

#include <QChar>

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
        // Only equal ASCII units are skipped; equal units from 0x80 up still go to Qt's comparison
        // below.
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
    // One text is a prefix of the other but for case, so the shorter sorts first.
    return left.size() < right.size();
}

std::u32string NoCaseKey(QStringView text)
{
    std::u32string key;
    key.reserve(static_cast<std::size_t>(text.size()));
    char16_t previous = 0;
    for (const QChar unit : text) {
        const char16_t code = unit.unicode();
        char32_t character = code;
        // The high surrogate already has its own entry in the key; the low one adds the folded
        // whole character, keeping one entry per unit.
        if (QChar::isLowSurrogate(code) && QChar::isHighSurrogate(previous))
            character = QChar::surrogateToUcs4(previous, code);
        previous = code;
        key.push_back(code < kFirstNonAscii ? FoldAscii(code) : QChar::toCaseFolded(static_cast<uint>(character)));
    }
    return key;
}
