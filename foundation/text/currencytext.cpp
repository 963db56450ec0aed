#include "foundation/text/currencytext.h"

#include "foundation/text/datetext.h"
#include "oleauto/currency.h"

namespace {

constexpr double kUnitsPerWhole = 10000.0;

} // namespace

COleCurrency ParseCurrency(const QString& text)
{
    if (text.isEmpty())
        return COleCurrency(CY{0}, COleCurrency::null);
    CY value{0};
    if (FAILED(VarCyFromStr(reinterpret_cast<const OLECHAR*>(text.utf16()), GetUserLocale(), &value)))
        return COleCurrency(CY{0}, COleCurrency::invalid);
    return COleCurrency(value);
}

QString FormatCurrency(const COleCurrency& amount)
{
    if (amount.GetStatus() != COleCurrency::valid)
        return QString();
    return GetUserLocale().toCurrencyString(static_cast<double>(amount.m_cur.int64) / kUnitsPerWhole);
}
