/*
 * Builds a tree of folders by walking two callbacks from the empty root id, and keeps two maps in
 * step with it: id to item for finding the starting folder, item to id for reading the choice. The
 * constructor fills everything; afterwards selection changes drive the OK button, and accept turns
 * the selected item into the id that the caller reads.
 */
#include "shell/folderselectdlg.h"

#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/controls/dialogbuttons.h"
#include "shell/controls/dialogitem.h"
#include "shell/controls/dialogopeningsize.h"
#include "shell/folderpictures.h"
#include "shell/modalrunner.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The picture of a folder in the strip, for the normal and the selected state alike.
constexpr int kFolderImage = 2;

} // namespace

CFolderSelectDlg::CFolderSelectDlg(FolderTree folders, const CObjectID& folderId, QWidget* parent, bool allowNone)
    : QDialog(parent)
    , m_folders(std::move(folders))
    , m_folderId(folderId)
    , m_tree(new QTreeWidget(this))
    , m_folderIcon(FolderPicture(kFolderImage))
{
    setWindowTitle(QStringLiteral("Select Folder"));
    OpenAtLayoutSize(*this);
    SetDialogItemId(m_tree, IDC_FOLDERS);
    m_tree->setHeaderHidden(true);
    m_tree->setIconSize(kFolderPictureSize);
    auto* column = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("&Folders"), this);
    label->setBuddy(m_tree);
    column->addWidget(label);
    column->addWidget(m_tree);
    auto* row = new QHBoxLayout;
    row->addStretch();
    m_ok = AddOkCancelButtons(*this, *row);
    m_cancel = qobject_cast<QPushButton*>(FindDialogItem(this, 2));
    connect(m_ok, &QPushButton::clicked, this, &CFolderSelectDlg::accept);
    column->addLayout(row);

    if (allowNone) {
        auto* none = new QTreeWidgetItem(m_tree, QStringList(LoadStringResource(IDS_NONE)));
        // Entered under the empty id, so an empty starting folder selects this item. Without it
        // ItemOf finds nothing for the empty id and OK starts disabled.
        m_items[CObjectID()] = none;
        m_ids.insert(none, CObjectID());
    }
    FillChildren(CObjectID(), m_tree->invisibleRootItem());

    connect(m_tree, &QTreeWidget::itemSelectionChanged, this, &CFolderSelectDlg::UpdateOk);
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, &CFolderSelectDlg::accept);
    if (QTreeWidgetItem* item = ItemOf(m_folderId)) {
        m_tree->setCurrentItem(item);
        m_tree->scrollToItem(item);
        m_tree->setFocus();
    } else {
        m_tree->clearSelection();
        m_tree->setCurrentItem(nullptr);
        if (m_cancel)
            m_cancel->setFocus();
    }
    UpdateOk();
}

// Adds the whole subtree depth first. The callbacks must describe a finite tree, as a folder that
// turned up below itself would recurse without end. Sorting moves the items but not their
// addresses, so the pointers in both maps stay good; a "[none]" item is sorted among the top
// folders.
void CFolderSelectDlg::FillChildren(const CObjectID& parent, QTreeWidgetItem* parentItem)
{
    for (const CObjectID& folder : m_folders.childFolders(parent)) {
        auto* item = new QTreeWidgetItem(parentItem, QStringList(m_folders.folderName(folder)));
        item->setIcon(0, m_folderIcon);
        m_items[folder] = item;
        m_ids.insert(item, folder);
        FillChildren(folder, item);
        parentItem->sortChildren(0, Qt::AscendingOrder);
    }
}

QTreeWidgetItem* CFolderSelectDlg::ItemOf(const CObjectID& folder) const
{
    const auto found = m_items.find(folder);
    return found == m_items.end() ? nullptr : found->second;
}

int CFolderSelectDlg::DoModal()
{
    return RunModal(*this);
}

void CFolderSelectDlg::UpdateOk()
{
    m_ok->setEnabled(!m_tree->selectedItems().isEmpty());
}

// Checks the selection itself, because a double click arrives here without going through the OK
// button. Cancel leaves m_folderId at the starting folder.
void CFolderSelectDlg::accept()
{
    const QList<QTreeWidgetItem*> selected = m_tree->selectedItems();
    if (selected.isEmpty())
        return;
    m_folderId = m_ids.value(selected.front());
    QDialog::accept();
}
