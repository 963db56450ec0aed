#pragma once

#include "shell/controls/inplaceeditbox.h"

#include "foundation/text/oledatetime.h"

// The editor of currency cells: the amount in the user's currency format, read back as an
// amount. A text that is no amount comes back empty.
class CInPlaceCurrency : public CInPlaceEditBox {
    Q_OBJECT

public:
    CInPlaceCurrency(QWidget* parent, const QRect& rect, Qt::Alignment alignment, int id, int row, int column,
                     const COleCurrency& amount, unsigned firstKey);

protected:
    QString InitialText() const override;
    QString ResultText() const override;

private:
    COleCurrency m_amount;
};
