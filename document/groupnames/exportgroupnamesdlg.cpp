/*
 * Shows the job's folders as a tree of check boxes and keeps the set of checked folder ids in step
 * with it. The constructor fills the tree before it connects itemChanged; from then on a click
 * runs through OnItemChanged, which updates the set, spreads a check downwards and enables or
 * disables OK. Two hashes link folder ids and tree items in both directions. The extra items live
 * in the shared export settings as one tab-separated string, which the constructor turns into
 * lines and accept turns back.
 */
#include "document/groupnames/exportgroupnamesdlg.h"

#include "document/groupnames/groupnamesexportsettings.h"
#include "document/thedocument.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/controls/dialogbuttons.h"
#include "shell/controls/dialogitembuilding.h"
#include "shell/folderpictures.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace {

// The pictures of bitmap 107 the tree shows: the root, a folder without a group page and a
// folder with one.
constexpr int kRootPicture = 1;
constexpr int kFolderPicture = 2;
constexpr int kGroupFolderPicture = 3;

} // namespace

CExportGroupNamesDlg::CExportGroupNamesDlg(CTheDocument& document, QWidget* parent)
    : QDialog(parent)
    , m_document(document)
    , m_tree(WithDialogItemId(new QTreeWidget(this), kFolderTree))
    , m_extra(WithDialogItemId(new QPlainTextEdit(this), kExtraEdit))
{
    setWindowTitle(QStringLiteral("Export"));
    m_tree->setHeaderHidden(true);
    m_tree->setIconSize(kFolderPictureSize);
    // A copy, because replace works in place and the settings must keep their tabs.
    QString extra = TheGroupNamesExportSettings().Extra;
    m_extra->setPlainText(extra.replace(u'\t', u'\n'));
    auto* column = new QVBoxLayout(this);
    column->addWidget(BuddyLabel(this, QStringLiteral("&Groups to export"), m_tree));
    column->addWidget(m_tree, 3);
    column->addWidget(BuddyLabel(this, QStringLiteral("&Extra exported items"), m_extra));
    column->addWidget(m_extra, 1);
    m_ok = AddOkCancelRow(*this, *column);
    FillFolderTree();
    connect(m_tree, &QTreeWidget::itemChanged, this, &CExportGroupNamesDlg::OnItemChanged);
    m_ok->setEnabled(false);
    resize(360, 420);
}

CExportGroupNamesDlg::~CExportGroupNamesDlg() = default;

void CExportGroupNamesDlg::FillFolderTree()
{
    const QScopedValueRollback<bool> updating(m_updating, true);
    m_root = new QTreeWidgetItem(m_tree, QStringList(LoadStringResource(IDS_TREE_ALL)));
    m_root->setIcon(0, FolderPicture(kRootPicture));
    m_root->setFlags(m_root->flags() | Qt::ItemIsUserCheckable);
    m_root->setCheckState(0, Qt::Unchecked);
    // The root goes with the default id, the same one that asks the document for the top-level
    // folders.
    m_folders.insert(m_root, CObjectID());
    AddChildFolders(m_root, CObjectID());
    m_root->setExpanded(true);
}

// Adds the folders below one folder and recurses into each, so the folder hierarchy must be free
// of cycles.
void CExportGroupNamesDlg::AddChildFolders(QTreeWidgetItem* item, const CObjectID& folder)
{
    struct Child {
        CObjectID id;
        QString name;
    };
    std::vector<Child> children;
    for (const CObjectID& child : m_document.GetChildFolders(folder))
        children.push_back({child, m_document.GetFolderName(child)});
    // The stable sort leaves names that differ only in case, such as "Press" and "press", in the
    // document's order.
    std::stable_sort(children.begin(), children.end(), [](const Child& a, const Child& b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    for (const Child& child : children) {
        auto* childItem = new QTreeWidgetItem(item, QStringList(child.name));
        childItem->setIcon(0, FolderPicture(m_document.HasFolderGroup(child.id) ? kGroupFolderPicture : kFolderPicture));
        childItem->setFlags(childItem->flags() | Qt::ItemIsUserCheckable);
        childItem->setCheckState(0, Qt::Unchecked);
        // The root is not entered here, so GetFolderItem gives null for the default id.
        m_items.insert(child.id, childItem);
        m_folders.insert(childItem, child.id);
        AddChildFolders(childItem, child.id);
    }
}

// Changes the mark and the selection together. The root has a mark but no place in the selection,
// as it is no folder to export.
void CExportGroupNamesDlg::SetChecked(QTreeWidgetItem* item, bool checked)
{
    item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    if (item == m_root)
        return;
    if (checked)
        m_selection.insert(m_folders.value(item));
    else
        m_selection.erase(m_folders.value(item));
}

// Marks only what lies below the item; the caller has already dealt with the item itself.
void CExportGroupNamesDlg::CheckSubtree(QTreeWidgetItem* item)
{
    for (int i = 0; i < item->childCount(); ++i) {
        SetChecked(item->child(i), true);
        CheckSubtree(item->child(i));
    }
}

// With B under A, checking "All" selects A and B. Unchecking A then removes A alone and clears
// "All"; B stays selected and OK enabled until B is unchecked too.
void CExportGroupNamesDlg::OnItemChanged(QTreeWidgetItem* item)
{
    if (m_updating || !item)
        return;
    // Each setCheckState below raises itemChanged again; the flag makes those nested calls return
    // at once.
    const QScopedValueRollback<bool> updating(m_updating, true);
    const bool checked = item->checkState(0) == Qt::Checked;
    SetChecked(item, checked);
    if (checked) {
        CheckSubtree(item);
    } else if (item != m_root && m_root->checkState(0) == Qt::Checked) {
        m_root->setCheckState(0, Qt::Unchecked);
    }
    m_ok->setEnabled(!m_selection.empty());
}

void CExportGroupNamesDlg::accept()
{
    // Empty lines are kept: "a", an empty line and "b" are stored as a, two tabs and b.
    QStringList lines = m_extra->toPlainText().split(u'\n');
    for (QString& line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    // Written only on OK, so a cancelled dialog leaves the settings as they were.
    TheGroupNamesExportSettings().Extra = lines.join(u'\t');
    QDialog::accept();
}
