/*
 * Compares two detail values by the type of their field and puts names into name case.
 * CompareDetailValues settles texts and empty values itself; for the other types it picks a
 * conversion, since a stored variant need not have the field's own type. Results are reduced to
 * -1, 0 or 1 by Order.
 */
#include "document/details/detailorder.h"

#include "document/details/detailsfields.h"
#include "document/details/detailvalue.h"
#include "document/details/documentdetailslog.h"

#include <QCollator>
#include <QLocale>

#include <optional>

namespace {

template <class T>
int Order(T a, T b)
{
    // Comparing instead of subtracting cannot overflow, even for the largest and smallest
    // integers.
    return a < b ? -1 : (b < a ? 1 : 0);
}

bool IsEmpty(const oleauto::Variant& value)
{
    return value.vt() == VT_EMPTY;
}

// The value in the variant type; none when it does not convert (logged, as sorting goes on).
std::optional<oleauto::Variant> Converted(const oleauto::Variant& value, VARTYPE type)
{
    // ChangeType converts in place, so it works on a copy and the caller's value keeps its type.
    oleauto::Variant copy = value;
    if (FAILED(copy.ChangeType(type))) {
        qCDebug(lcDocumentDetails) << "A detail value of type" << value.vt() << "does not convert to" << type
                                   << "for sorting; it sorts as equal.";
        return std::nullopt;
    }
    return copy;
}

int CompareConverted(const oleauto::Variant& a, const oleauto::Variant& b, VARTYPE type)
{
    // Both sides are converted before either is tested, so two bad values are both logged.
    const auto left = Converted(a, type);
    const auto right = Converted(b, type);
    if (!left || !right)
        return 0;
    const VARIANT& x = left->get();
    const VARIANT& y = right->get();
    switch (type) {
    case VT_I4:
        return Order(x.lVal, y.lVal);
    case VT_R8:
        return Order(x.dblVal, y.dblVal);
    case VT_CY:
        // A currency variant is a 64-bit integer in ten-thousandths, so 1.5 is 15000 and the
        // amounts compare exactly, without rounding.
        return Order(x.cyVal.int64, y.cyVal.int64);
    case VT_BOOL:
        // Yes (non-zero) comes first.
        return Order(x.boolVal == 0, y.boolVal == 0);
    default:
        return 0;
    }
}

int CompareDates(const oleauto::Variant& a, const oleauto::Variant& b)
{
    const oleauto::Variant left = ConvertDetailValue(a, DetailFieldDate);
    const oleauto::Variant right = ConvertDetailValue(b, DetailFieldDate);
    // The type of the result has to be checked, as the date member may be read only from a VT_DATE
    // variant.
    if (left.vt() != VT_DATE || right.vt() != VT_DATE) {
        qCDebug(lcDocumentDetails) << "A detail value is no date; it sorts as equal.";
        return 0;
    }
    return Order(left.get().date, right.get().date);
}

} // namespace

int CompareDetailValues(const oleauto::Variant& a, const oleauto::Variant& b, std::uint32_t fieldType)
{
    // A text pair with an empty side falls through to the next test, so the switch below needs no
    // case for text.
    if (fieldType == DetailFieldText && !IsEmpty(a) && !IsEmpty(b)) {
        QCollator collator{QLocale()};
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        const int result = collator.compare(DetailValueToText(a), DetailValueToText(b));
        return Order(result, 0);
    }
    // False sorts before true: with a empty and b filled this compares false with true and gives
    // -1. Two empty values give 0.
    if (IsEmpty(a) || IsEmpty(b))
        return Order(!IsEmpty(a), !IsEmpty(b));
    switch (fieldType) {
    case DetailFieldInteger:
        return CompareConverted(a, b, VT_I4);
    case DetailFieldReal:
        return CompareConverted(a, b, VT_R8);
    case DetailFieldDate:
        return CompareDates(a, b);
    case DetailFieldCurrency:
        return CompareConverted(a, b, VT_CY);
    case DetailFieldYesNo:
        return CompareConverted(a, b, VT_BOOL);
    case DetailFieldGraphic:
        return Order(QString::compare(DetailValueToText(a), DetailValueToText(b), Qt::CaseSensitive), 0);
    default:
        return 0;
    }
}

QString MakeNameCase(const QString& text)
{
    QString result = text;
    int i = 0;
    while (i < result.size()) {
        if (!result[i].isLetter()) {
            ++i;
            continue;
        }
        // A word is an unbroken run of letters, so an apostrophe, a hyphen or a digit starts a new
        // one: "o'neil" is handled as "o" and "neil".
        const int start = i;
        while (i < result.size() && result[i].isLetter()) {
            result[i] = result[i].toLower();
            ++i;
        }
        // This relies on the run being in lower case already, so it must come before the first
        // letter is raised. The length test keeps start + 2 inside the word: "mc" alone becomes
        // "Mc", "MCDONALD" becomes "McDonald".
        if (i - start > 2 && result[start] == u'm' && result[start + 1] == u'c')
            result[start + 2] = result[start + 2].toUpper();
        result[start] = result[start].toUpper();
    }
    return result;
}
