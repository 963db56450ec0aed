/*
 * Shows the cell's date as short-form text and, when the editing ends, parses the typed text and
 * writes it out again in that form.
 */
#include "shell/controls/inplacedate.h"

#include "foundation/text/datetext.h"

CInPlaceDate::CInPlaceDate(QWidget* parent, const QRect& rect, Qt::Alignment alignment, int id, int row, int column,
                           const COleDateTime& date, unsigned firstKey)
    : CInPlaceEditBox(parent, rect, alignment, id, row, column)
    , m_date(date)
{
    // m_date is set by now; Escape calls InitialText again later.
    Start(InitialText(), firstKey);
}

QString CInPlaceDate::InitialText() const
{
    return FormatDateShort(m_date);
}

QString CInPlaceDate::ResultText() const
{
    if (text().isEmpty())
        return QString(QLatin1String(""));
    const COleDateTime date = ParseDate(text());
    return date.GetStatus() == COleDateTime::valid ? FormatDateShort(date) : QString(QLatin1String(""));
}
