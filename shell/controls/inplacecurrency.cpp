/*
 * Formats the cell's amount for the shared edit box and, when the editing ends, parses the typed
 * text and formats it anew.
 */
#include "shell/controls/inplacecurrency.h"

#include "foundation/text/currencytext.h"

CInPlaceCurrency::CInPlaceCurrency(QWidget* parent, const QRect& rect, Qt::Alignment alignment, int id, int row,
                                   int column, const COleCurrency& amount, unsigned firstKey)
    : CInPlaceEditBox(parent, rect, alignment, id, row, column)
    , m_amount(amount)
{
    // Called here because InitialText needs m_amount, which the base constructor cannot see yet.
    Start(InitialText(), firstKey);
}

QString CInPlaceCurrency::InitialText() const
{
    return FormatCurrency(m_amount);
}

QString CInPlaceCurrency::ResultText() const
{
    if (text().isEmpty())
        return QString(QLatin1String(""));
    const COleCurrency amount = ParseCurrency(text());
    return amount.GetStatus() == COleCurrency::valid ? FormatCurrency(amount) : QString(QLatin1String(""));
}
