/*
 * Edits the order and visibility of the data columns on list items, so the shared list from
 * GetDetailsColumnList stays as it was until accept replaces it. Each item carries its column's
 * kind and check state, which is all accept needs to rebuild the list from the rows. Both arrows
 * go through MoveSelected, which silences the list while it works and so has to call reset itself.
 */
#include "details/detailsdatacolumnsdlg.h"

#include "document/settings/detailscolumns.h"
#include "document/windowdisabler.h"
#include "foundation/graphics/pngresource.h"
#include "foundation/records/datacolumns.h"
#include "shell/controls/dialogbuttons.h"
#include "shell/controls/dialogopeningsize.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// The item keeps its entry's kind under this role.
constexpr int kKindRole = Qt::UserRole;

QListWidgetItem* MakeItem(const DataColumn& column)
{
    auto* item = new QListWidgetItem;
    const auto& descriptors = DataColumnDescriptors();
    const auto found = descriptors.find(column.kind);
    // A kind without a descriptor gives an item with no text, but it still carries its kind, so
    // accept writes the column back instead of losing it.
    if (found != descriptors.end()) {
        item->setText(found->second.name);
        item->setToolTip(found->second.description);
        QFont font = item->font();
        font.setBold(found->second.bold);
        font.setItalic(found->second.italic);
        item->setFont(font);
    }
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(column.shown ? Qt::Checked : Qt::Unchecked);
    item->setData(kKindRole, static_cast<int>(column.kind));
    return item;
}

// Created without a parent; the dialog becomes its parent once the row's layout is added to the
// dialog's.
QToolButton* MakeArrow(const char* picture)
{
    auto* button = new QToolButton;
    button->setIcon(QIcon(LoadPngResource(QString::fromLatin1(picture))));
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return button;
}

} // namespace

DetailsDataColumnsDlg::DetailsDataColumnsDlg(QWidget* page)
    : QDialog(page)
    , m_page(page)
{
    setWindowTitle(tr("Data Columns"));
    m_list = new QListWidget;
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    for (const DataColumn& column : GetDetailsColumnList())
        m_list->addItem(MakeItem(column));
    m_up = MakeArrow("ArrowUp");
    m_down = MakeArrow("ArrowDown");

    auto* arrows = new QVBoxLayout;
    arrows->addWidget(m_up);
    arrows->addWidget(m_down);
    arrows->addStretch();
    auto* listRow = new QHBoxLayout;
    listRow->addWidget(m_list);
    listRow->addLayout(arrows);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(listRow);
    layout->addWidget(new QLabel(kDataColumnsSpecialFieldNote.toString()));
    AddOkCancelRow(*this, *layout);
    OpenAtLayoutSize(*this);

    connect(m_list, &QListWidget::itemSelectionChanged, this, &DetailsDataColumnsDlg::reset);
    connect(m_up, &QToolButton::clicked, this, &DetailsDataColumnsDlg::moveUp);
    connect(m_down, &QToolButton::clicked, this, &DetailsDataColumnsDlg::moveDown);
    reset();
}

bool DetailsDataColumnsDlg::run()
{
    // A named object, so that it lives through exec until run returns.
    const CWindowDisabler disabler(m_page);
    // Disabling the page disables its child windows that exist, this one among them; a window
    // may be enabled again under a disabled parent.
    setEnabled(true);
    if (m_page) {
        // The size has to be settled before the move, which centres by it: a 400 by 300 dialog
        // over a page centred at (500, 400) goes to (300, 250).
        resize(OpeningSize(*this, QSize()));
        const QPoint centre = m_page->mapToGlobal(m_page->rect().center());
        move(centre - QPoint(width() / 2, height() / 2));
    }
    // exec shows the dialog itself: a dialog already shown would not become modal.
    const bool accepted = exec() == QDialog::Accepted;
    hide();
    return accepted;
}

void DetailsDataColumnsDlg::reset()
{
    std::vector<int> rows;
    for (const QListWidgetItem* item : m_list->selectedItems())
        rows.push_back(m_list->row(item));
    // With no selection both iterators are the end and must not be read, hence the empty test
    // first in each condition below. With rows 1 and 4 of five selected, up is enabled (1 > 0) and
    // down is not (4 + 1 is not below 5).
    const auto [smallest, largest] = std::minmax_element(rows.begin(), rows.end());
    m_up->setEnabled(!rows.empty() && *smallest > 0);
    m_down->setEnabled(!rows.empty() && *largest + 1 < m_list->count());
}

void DetailsDataColumnsDlg::moveUp()
{
    MoveSelected(true);
}

void DetailsDataColumnsDlg::moveDown()
{
    MoveSelected(false);
}

// Gathers the selected rows into one block, in their old order, one row beyond the leading one.
// Going up with C and E selected in A B C D E, C goes to row 1 and E to row 2, giving A C E B D.
void DetailsDataColumnsDlg::MoveSelected(bool up)
{
    std::vector<QListWidgetItem*> selected;
    for (QListWidgetItem* item : m_list->selectedItems())
        selected.push_back(item);
    if (selected.empty())
        return;
    // From the end the block grows from: the first selected row going up, the last going down.
    std::sort(selected.begin(), selected.end(), [this, up](QListWidgetItem* a, QListWidgetItem* b) {
        return up ? m_list->row(a) < m_list->row(b) : m_list->row(a) > m_list->row(b);
    });
    const int edge = m_list->row(selected.front());
    // When the leading row is already at the end of the list nothing moves, not even the other
    // selected rows.
    if (up ? edge == 0 : edge == m_list->count() - 1)
        return;
    // Taking the current item out makes another one current, so it is remembered here and restored
    // below without touching the selection.
    QListWidgetItem* current = m_list->currentItem();
    // Taking items out and back changes the selection; the moves are one change for reset.
    {
        const QSignalBlocker blocker(m_list);
        int target = up ? edge - 1 : edge + 1;
        for (QListWidgetItem* item : selected) {
            // The row is looked up anew for each item because earlier moves shift the rows.
            // takeItem hands the item over without deleting it and insertItem gives it back to the
            // list, so the pointers in selected stay valid.
            m_list->insertItem(target, m_list->takeItem(m_list->row(item)));
            target += up ? 1 : -1;
        }
        if (current)
            m_list->setCurrentItem(current, QItemSelectionModel::NoUpdate);
        m_list->clearSelection();
        for (QListWidgetItem* item : selected)
            item->setSelected(true);
    }
    // A block that has just reached row 0 must switch the up arrow off, and the blocked signals
    // did not do so.
    reset();
}

void DetailsDataColumnsDlg::accept()
{
    std::vector<DataColumn> layout;
    for (int row = 0; row < m_list->count(); ++row) {
        const QListWidgetItem* item = m_list->item(row);
        layout.push_back(DataColumn{static_cast<DataColumnKind>(item->data(kKindRole).toInt()),
                                    item->checkState() == Qt::Checked});
    }
    // Assigns through the returned reference, replacing the whole list only after every row has
    // been read.
    GetDetailsColumnList() = std::move(layout);
    QDialog::accept();
}
