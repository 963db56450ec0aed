#include "document/details/detailvalue.h"

#include "document/details/detailsfields.h"
#include "foundation/text/datetext.h"
#include "oleauto/bstr.h"
#include "oleauto/changetype.h"

namespace {

// The standard conversion; VT_EMPTY when it fails.
oleauto::Variant Converted(const oleauto::Variant& value, VARTYPE type)
{
    oleauto::Variant result;
    if (FAILED(VariantChangeType(result.Receive(), value.ptr(), 0, type)))
        return oleauto::Variant();
    return result;
}

QString DateText(DATE date)
{
    return FormatDateShort(COleDateTime(date));
}

} // namespace

QString DetailValueToText(const oleauto::Variant& value)
{
    switch (value.vt()) {
    case VT_EMPTY:
        return QString();
    case VT_I4:
        return QString::number(value.get().lVal);
    case VT_R8:
        return QString::number(value.get().dblVal, 'f', 2);
    case VT_DATE:
        return DateText(value.get().date);
    default: {
        const oleauto::Variant text = Converted(value, VT_BSTR);
        return text.vt() == VT_BSTR ? oleauto::ToQString(text.get().bstrVal) : QString();
    }
    }
}

oleauto::Variant ConvertDetailValue(const oleauto::Variant& value, std::uint32_t fieldType)
{
    switch (fieldType) {
    case DetailFieldText:
        if (value.vt() == VT_DATE)
            return oleauto::Variant(DateText(value.get().date));
        return Converted(value, VT_BSTR);
    case DetailFieldInteger:
        return Converted(value, VT_I4);
    case DetailFieldReal:
        return Converted(value, VT_R8);
    case DetailFieldCurrency:
        return Converted(value, VT_CY);
    case DetailFieldYesNo:
        return Converted(value, VT_BOOL);
    case DetailFieldDate:
        if (value.vt() == VT_EMPTY)
            return oleauto::Variant();
        if (value.vt() == VT_BSTR) {
            const COleDateTime date = ParseDate(oleauto::ToQString(value.get().bstrVal));
            return date.GetStatus() == COleDateTime::valid ? oleauto::Variant::FromDate(date.m_dt)
                                                           : oleauto::Variant();
        }
        return Converted(value, VT_DATE);
    default:
        return oleauto::Variant();
    }
}
