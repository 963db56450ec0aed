#pragma once

#include "shell/controls/inplaceeditbox.h"

#include "foundation/text/oledatetime.h"

// The editor of date cells: the date in the user's short date form, read back in the
// locale's order of day, month and year. A text that is no date comes back empty.
class CInPlaceDate : public CInPlaceEditBox {
    Q_OBJECT

public:
    CInPlaceDate(QWidget* parent, const QRect& rect, Qt::Alignment alignment, int id, int row, int column,
                 const COleDateTime& date, unsigned firstKey);

protected:
    QString InitialText() const override;
    QString ResultText() const override;

private:
    COleDateTime m_date;
};
