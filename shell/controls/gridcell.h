#pragma once

#include "shell/controls/drawtext.h"
#include "shell/controls/gridtypes.h"

#include <QColor>
#include <QFont>
#include <QString>

// One cell of a grid: its text (carriage returns kept as pilcrows), its typed value and how
// it is drawn. The grid owns its cells; owners reach them through the grid's item access.
class CGridCell {
public:
    // The format a cell starts with: one line, centred vertically.
    static constexpr unsigned DefaultFormat = DT_VCENTER | DT_SINGLELINE;

    QString text;
    // Set while no text has been given, or a null text was.
    bool noText = true;
    oleauto::Variant value;
    int kind = GridTypes::CellKind::Text;
    // The number of decimals of a Real cell.
    int kindParam = 0;
    unsigned state = 0;
    unsigned format = DefaultFormat;
    int ellipsis = GridTypes::Ellipsis::End;
    int image = -1;
    // An invalid colour means the grid's colour.
    QColor bkColour;
    QColor fgColour;
    QFont font;
    int param = 0;
    oleauto::Variant extra;

    // Copies the fields that item.mask names into the cell, as they stand: nothing is
    // converted between text and value.
    void Apply(const GridTypes::ItemInfo& item);
    // Copies the fields that item.mask names out of the cell into item.
    void CopyTo(GridTypes::ItemInfo& item) const;
};
