#pragma once

#include "document/images/lutentry.h"
#include "shell/controls/gridctrl.h"

#include <memory>
#include <vector>

// The table grid of the look-up-table editor: a heading row, a fixed column and the names in
// column 1, whole rows selected one at a time. Each data row owns a copy of its entry, which
// goes with the row when the row is deleted.
class CLutGrid : public CGridCtrl {
    Q_OBJECT

public:
    static constexpr int kNameColumn = 1;

    // heading: the grid's window text, whose first '|'-separated field heads the names.
    CLutGrid(const QString& heading, QWidget* parent);

    // Appends a row for a copy of entry; its index.
    int AppendEntry(const LutEntry& entry);
    // The copy a data row owns; null for the heading row or a row outside the grid.
    LutEntry* EntryAt(int row) const;
    // The data row the user is on; -1 when there is none.
    int SelectedRow() const;
    // Makes row the one the user is on, selected and in view.
    void GoToRow(int row);

protected:
    void OnRowDeleting(int row) override;

private:
    std::vector<std::unique_ptr<LutEntry>> m_copies;
};
