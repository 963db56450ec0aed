/*
 * Compares the measured sizes of an opened dialog and its column headings with the room they need.
 * The checks are EXPECTs, so one run reports each shortfall, and hidden grids and headers are
 * passed over.
 */
#include "support/dialogroom.h"

#include "shell/controls/dialogunits.h"
#include "shell/controls/gridctrl.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QFontMetrics>
#include <QHeaderView>

namespace dialogtest {

void ExpectRoomy(const QDialog& dialog, const QSize& templateUnits)
{
    const QSize hint = dialog.sizeHint();
    EXPECT_GE(dialog.width(), hint.width()) << "narrower than its layout asks for";
    EXPECT_GE(dialog.height(), hint.height()) << "lower than its layout asks for";
    // The design size is converted with the dialog's own font, so a larger font asks for more
    // pixels.
    const QSize designed = DialogUnitsToPixels(templateUnits, DialogBaseUnitsOf(dialog.font()));
    EXPECT_GE(dialog.width(), designed.width()) << "narrower than its design";
    EXPECT_GE(dialog.height(), designed.height()) << "lower than its design";
}

void ExpectHeadingsWhole(const QDialog& dialog)
{
    for (const CGridCtrl* grid : dialog.findChildren<CGridCtrl*>()) {
        if (!grid->isVisible())
            continue;
        // Counting starts after the fixed columns, so those are not checked. In the others each
        // fixed row is a heading, and a column of width zero counts as hidden.
        for (int column = grid->GetFixedColumnCount(); column < grid->GetColumnCount(); ++column) {
            const int width = grid->GetColumnWidth(column);
            for (int row = 0; width > 0 && row < grid->GetFixedRowCount(); ++row)
                EXPECT_GE(width, grid->GetCellExtent(row, column).width())
                    << "cuts the heading \"" << grid->GetItemText(row, column).toStdString() << '"';
        }
    }
    for (const QHeaderView* header : dialog.findChildren<QHeaderView*>()) {
        if (!header->isVisible() || !header->model() || header->orientation() != Qt::Horizontal)
            continue;
        const QFontMetrics metrics(header->font());
        for (int section = 0; section < header->count(); ++section) {
            if (header->isSectionHidden(section))
                continue;
            const QString text = header->model()->headerData(section, Qt::Horizontal).toString();
            // The bare text width is the lower limit; margins and a sort arrow are not added.
            EXPECT_GE(header->sectionSize(section), metrics.horizontalAdvance(text))
                << "cuts the heading \"" << text.toStdString() << '"';
        }
    }
}

} // namespace dialogtest
