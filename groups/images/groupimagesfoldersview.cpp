#include "groups/images/groupimagesfoldersview.h"

#include "document/details/detailsvalues.h"
#include "document/documentevents.h"
#include "document/entityevents.h"
#include "document/groupnames/groupnames.h"
#include "document/groups/groupcopies.h"
#include "document/groups/groupimages.h"
#include "document/groups/groupversions.h"
#include "document/groups/pagedefaults.h"
#include "document/images/imageevents.h"
#include "document/subjects/groupevents.h"
#include "document/thedocument.h"
#include "foundation/errors/messagepresenter.h"
#include "foundation/events/applicationevents.h"
#include "groups/images/groupimagescommands.h"
#include "groups/images/groupimagesfoldersviewowner.h"
#include "groups/images/groupimageslog.h"
#include "images/eventkind.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/folderpictures.h"
#include "shell/mytreectrl.h"
#include "shell/viewcommands.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionViewItem>

#include <utility>
#include <vector>

namespace {

constexpr int kTreeId = 3016;

} // namespace

void CGroupImagesFoldersViewOwner::OnAllSelected() {}
void CGroupImagesFoldersViewOwner::OnFoldersSelected() {}
void CGroupImagesFoldersViewOwner::OnUnallocatedSelected() {}
void CGroupImagesFoldersViewOwner::OnFolderSelected(const CObjectID&) {}

CGroupImagesFoldersView::CGroupImagesFoldersView(CTheDocument* document, CGroupImagesFoldersViewOwner* owner,
                                                 QWidget* parent)
    : QWidget(parent)
    , m_document(document)
    , m_owner(owner)
    , m_beep([] { QApplication::beep(); })
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tree = new CMyTreeCtrl(this);
    m_tree->setObjectName(QStringLiteral("groupImagesTree%1").arg(kTreeId));
    m_tree->setIconSize(kFolderPictureSize);
    layout->addWidget(m_tree);
    connect(m_tree, &QTreeWidget::itemSelectionChanged, this, &CGroupImagesFoldersView::OnSelectionChanged);
    connect(m_tree, &QTreeWidget::itemChanged, this, &CGroupImagesFoldersView::OnItemChanged);
    connect(m_tree->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            &CGroupImagesFoldersView::OnLabelEditEnded);
    // The view starts folder drags itself and takes drops through its drop target.
    m_tree->setDragEnabled(false);
    connect(m_tree, &CMyTreeCtrl::itemDragged, this, &CGroupImagesFoldersView::StartFolderDrag);
    m_tree->installEventFilter(this);
    m_tree->viewport()->installEventFilter(this);
    Register(m_tree->viewport());
    if (EventSource* application = GetApplicationEventSource())
        application->Connect(this);
    if (m_document) {
        m_document->Connect(this);
        if (m_document->IsOpen())
            Rebuild();
    }
}

CGroupImagesFoldersView::~CGroupImagesFoldersView() = default;

QTreeWidgetItem* CGroupImagesFoldersView::FindFolderItem(const CObjectID& folder) const
{
    const auto found = m_itemOfFolder.find(folder);
    return found == m_itemOfFolder.end() ? nullptr : found->second;
}

bool CGroupImagesFoldersView::IsMarked(const CObjectID& folder) const
{
    const QTreeWidgetItem* item = FindFolderItem(folder);
    return item && IsFolderItem(item) && item->checkState(0) == Qt::Checked;
}

bool CGroupImagesFoldersView::IsMapped(const QTreeWidgetItem* item) const
{
    return item && m_folderOfItem.count(item) != 0;
}

bool CGroupImagesFoldersView::IsFolderItem(const QTreeWidgetItem* item) const
{
    return IsMapped(item) && item != m_folders;
}

bool CGroupImagesFoldersView::IsImageTarget(const QTreeWidgetItem* item) const
{
    // "Folders" would name a page of no folder, which the tree could never show.
    return item != m_folders;
}

bool CGroupImagesFoldersView::CanChangeJob() const
{
    return m_document && m_document->IsOpen() && !m_document->IsReadOnly();
}

bool CGroupImagesFoldersView::MayChangeJob(const char* change) const
{
    if (CanChangeJob())
        return true;
    if (m_document && m_document->IsOpen())
        qCWarning(lcGroupImages) << "The job is read-only:" << change << "was refused";
    return false;
}

CObjectID CGroupImagesFoldersView::FolderOf(const QTreeWidgetItem* item) const
{
    const auto found = item ? m_folderOfItem.find(item) : m_folderOfItem.end();
    return found == m_folderOfItem.end() ? CObjectID() : found->second;
}

void CGroupImagesFoldersView::Clear()
{
    const QSignalBlocker quiet(m_tree);
    m_building = true;
    m_itemOfFolder.clear();
    m_folderOfItem.clear();
    m_beforeAdding = nullptr;
    m_all = m_unallocated = m_folders = nullptr;
    m_tree->clear();
    m_building = false;
}

void CGroupImagesFoldersView::Rebuild()
{
    Clear();
    const QSignalBlocker quiet(m_tree);
    m_building = true;
    m_tree->setUpdatesEnabled(false);
    const auto fixed = [this](unsigned int text, const QIcon& picture) {
        auto* item = new QTreeWidgetItem(m_tree);
        item->setText(0, LoadStringResource(text));
        item->setIcon(0, picture);
        return item;
    };
    m_all = fixed(IDS_TREE_ALL, FolderPicture(0));
    m_unallocated = fixed(IDS_TREE_UNALLOCATED, FolderPicture(0));
    m_folders = fixed(IDS_TREE_FOLDERS, FolderPicture(1));
    m_itemOfFolder[CObjectID()] = m_folders;
    m_folderOfItem[m_folders] = CObjectID();
    InsertChildFolders(m_folders, CObjectID());
    m_folders->setExpanded(true);
    m_tree->setCurrentItem(nullptr);
    m_tree->clearSelection();
    m_tree->setUpdatesEnabled(true);
    m_building = false;
}

QTreeWidgetItem* CGroupImagesFoldersView::InsertFolder(QTreeWidgetItem* parent, const CObjectID& folder)
{
    auto* item = new QTreeWidgetItem(parent);
    item->setText(0, m_document->GetFolderName(folder));
    item->setIcon(0, FolderPicture(2, 3));
    // The mark shows the page; only the view's own handling changes it, never a click alone.
    item->setFlags((item->flags() | Qt::ItemIsEditable) & ~Qt::ItemIsUserCheckable);
    item->setCheckState(0, m_document->HasFolderGroup(folder) ? Qt::Checked : Qt::Unchecked);
    m_itemOfFolder[folder] = item;
    m_folderOfItem[item] = folder;
    return item;
}

void CGroupImagesFoldersView::InsertChildFolders(QTreeWidgetItem* parent, const CObjectID& folder)
{
    for (const CObjectID& child : m_document->GetChildFolders(folder))
        InsertChildFolders(InsertFolder(parent, child), child);
    parent->sortChildren(0, Qt::AscendingOrder);
}

void CGroupImagesFoldersView::ForgetSubtree(QTreeWidgetItem* item)
{
    for (int i = 0; i < item->childCount(); ++i)
        ForgetSubtree(item->child(i));
    if (const auto found = m_folderOfItem.find(item); found != m_folderOfItem.end()) {
        m_itemOfFolder.erase(found->second);
        m_folderOfItem.erase(found);
    }
    if (item == m_beforeAdding)
        m_beforeAdding = nullptr;
}

void CGroupImagesFoldersView::UpdateMark(const CObjectID& folder)
{
    QTreeWidgetItem* item = FindFolderItem(folder);
    if (!item || !IsFolderItem(item))
        return;
    const QSignalBlocker quiet(m_tree);
    item->setCheckState(0, m_document->HasFolderGroup(folder) ? Qt::Checked : Qt::Unchecked);
}

void CGroupImagesFoldersView::OnSelectionChanged()
{
    if (m_building || m_addingFolder || !m_owner)
        return;
    QTreeWidgetItem* item = m_tree->currentItem();
    if (!item || !item->isSelected())
        return;
    if (item == m_all)
        m_owner->OnAllSelected();
    else if (item == m_unallocated)
        m_owner->OnUnallocatedSelected();
    else if (item == m_folders)
        m_owner->OnFoldersSelected();
    else if (IsFolderItem(item))
        m_owner->OnFolderSelected(FolderOf(item));
}

void CGroupImagesFoldersView::OnItemChanged(QTreeWidgetItem* item)
{
    if (m_building || !m_document || !IsFolderItem(item))
        return;
    const CObjectID folder = FolderOf(item);
    const QString name = item->text(0);
    const QString stored = m_document->GetFolderName(folder);
    if (name == stored)
        return;
    // An edit that leaves no text, or one of a read-only job, changes nothing; the tree shows
    // the folder's name again.
    if (name.isEmpty() || !MayChangeJob("a folder's new name")) {
        const QSignalBlocker quiet(m_tree);
        item->setText(0, stored);
        return;
    }
    m_document->RenameFolder(folder, name);
}

void CGroupImagesFoldersView::OnLabelEditEnded()
{
    QTreeWidgetItem* before = std::exchange(m_beforeAdding, nullptr);
    if (before)
        m_tree->setCurrentItem(before);
}

void CGroupImagesFoldersView::OnNewFolder()
{
    if (!MayChangeJob("a new folder"))
        return;
    QTreeWidgetItem* current = m_tree->currentItem();
    // "All" and "Unallocated" have no folder: a folder made there goes to the root.
    const CObjectID parent = FolderOf(current);
    m_beforeAdding = current;
    m_addingFolder = true;
    const CObjectID made = m_document->CreateFolder(parent, QString(), DetailValues());
    m_addingFolder = false;
    // No folder, no label to wait for: a later edit must not bring the old item back.
    if (made.isEmpty()) {
        m_beforeAdding = nullptr;
        qCWarning(lcGroupImages) << "The job made no new folder";
    }
}

void CGroupImagesFoldersView::OnDeleteFolder()
{
    QTreeWidgetItem* item = m_tree->currentItem();
    if (!IsFolderItem(item) || !MayChangeJob("a folder's deletion"))
        return;
    const CObjectID folder = FolderOf(item);
    if (ShowMessage(LoadStringResource(IDS_DELETE_FOLDER), QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
                    this)
        != QMessageBox::Yes)
        return;
    m_document->RemoveFolder(folder);
    m_tree->setCurrentItem(nullptr);
    m_tree->clearSelection();
}

void CGroupImagesFoldersView::ToggleGroup(const CObjectID& folder)
{
    if (!MayChangeJob("a group page's change"))
        return;
    if (m_document->HasFolderGroup(folder)) {
        const CObjectID page = m_document->GetFolderGroup(folder);
        if (m_document->GetGroupNames(page).GetRowCount() > 0) {
            QWidget* focus = QApplication::focusWidget();
            if (QTreeWidgetItem* item = FindFolderItem(folder))
                m_tree->setCurrentItem(item);
            const QMessageBox::StandardButton answer = ShowMessage(
                LoadStringResource(IDS_DELETE_GROUP), QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, this);
            if (focus)
                focus->setFocus();
            if (answer != QMessageBox::Yes)
                return;
        }
        m_document->RemoveGroup(page);
    } else {
        m_document->AddGroup(folder, GroupInfo(), CGroupVersions(), PageDefaults(), CGroupImages());
    }
    UpdateMark(folder);
}

void CGroupImagesFoldersView::OnFolderAdded(const CObjectID& folder)
{
    if (FindFolderItem(folder))
        return;
    QTreeWidgetItem* parent = FindFolderItem(m_document->GetFolderParent(folder));
    if (!parent)
        return;
    QTreeWidgetItem* item = nullptr;
    {
        const QSignalBlocker quiet(m_tree);
        item = InsertFolder(parent, folder);
        parent->sortChildren(0, Qt::AscendingOrder);
        parent->setExpanded(true);
    }
    if (m_addingFolder) {
        m_tree->setCurrentItem(item);
        m_tree->editItem(item);
    }
}

void CGroupImagesFoldersView::OnFolderMoved(const CObjectID& folder)
{
    QTreeWidgetItem* item = FindFolderItem(folder);
    QTreeWidgetItem* parent = FindFolderItem(m_document->GetFolderParent(folder));
    if (!item || !parent || item->parent() == parent)
        return;
    const QSignalBlocker quiet(m_tree);
    m_tree->setUpdatesEnabled(false);
    const bool wasCurrent = m_tree->currentItem() == item;
    ForgetSubtree(item);
    delete item;
    QTreeWidgetItem* again = InsertFolder(parent, folder);
    InsertChildFolders(again, folder);
    parent->sortChildren(0, Qt::AscendingOrder);
    if (wasCurrent)
        m_tree->setCurrentItem(again);
    m_tree->setUpdatesEnabled(true);
}

bool CGroupImagesFoldersView::OnCmdMsg(unsigned int id, CCmdUI* ui)
{
    // Only the tree's own Delete: with the keys in the images the view there answers it.
    if (id == ID_GROUP_FOLDER_DELETE && !m_tree->hasFocus())
        return false;
    const auto folderItem = [this] { return CanChangeJob() && IsFolderItem(m_tree->currentItem()); };
    const std::vector<ViewCommand> commands = {
        {ID_GROUP_FOLDER_DELETE, [this] { OnDeleteFolder(); }, folderItem, nullptr},
        {ID_GROUP_FOLDER_RENAME,
            [this] {
                if (MayChangeJob("a folder's new name"))
                    m_tree->editItem(m_tree->currentItem());
            },
            folderItem, nullptr},
        {ID_GROUP_FOLDER_NEW, [this] { OnNewFolder(); }, [this] { return CanChangeJob(); }, nullptr},
    };
    return DispatchViewCommand(commands, id, ui) || CCmdTarget::OnCmdMsg(id, ui);
}

bool CGroupImagesFoldersView::OnEvent(EventSource*, Event& event)
{
    if (IsEventOf<FileNewEvent>(event) || IsEventOf<FileOpenEvent>(event)) {
        Rebuild();
    } else if (IsEventOf<FileCloseEvent>(event)) {
        Clear();
    } else if (!m_folders) {
        return false;
    } else if (IsEventOf<FolderMultipleEndEvent>(event) || IsEventOf<ImageImportStopEvent>(event)) {
        // What an import brought is shown when the tree shows nothing else.
        if (!m_tree->currentItem() || !m_tree->currentItem()->isSelected())
            m_tree->setCurrentItem(m_all);
    } else if (const auto* added = dynamic_cast<const AddFolderEvent*>(&event)) {
        OnFolderAdded(added->ID);
    } else if (const auto* renamed = dynamic_cast<const RenameFolderEvent*>(&event)) {
        if (QTreeWidgetItem* item = FindFolderItem(renamed->ID); item && IsFolderItem(item)) {
            const QSignalBlocker quiet(m_tree);
            item->setText(0, m_document->GetFolderName(renamed->ID));
            if (item->parent())
                item->parent()->sortChildren(0, Qt::AscendingOrder);
        }
    } else if (const auto* removed = dynamic_cast<const RemoveFolderEvent*>(&event)) {
        if (QTreeWidgetItem* item = FindFolderItem(removed->ID); item && IsFolderItem(item)) {
            const QSignalBlocker quiet(m_tree);
            ForgetSubtree(item);
            delete item;
        }
    } else if (const auto* moved = dynamic_cast<const MoveFolderEvent*>(&event)) {
        if (moved->OldParent != moved->NewParent)
            OnFolderMoved(moved->ID);
    } else if (const auto* group = dynamic_cast<const AddGroupEvent*>(&event)) {
        UpdateMark(group->FolderID);
    } else if (IsEventOf<RemoveGroupEvent>(event)) {
        // The page is gone and with it the record of its folder: every mark is read again.
        for (const auto& [folder, item] : m_itemOfFolder)
            UpdateMark(folder);
    }
    return false;
}

bool CGroupImagesFoldersView::IsOnMark(const QTreeWidgetItem* item, const QPoint& point) const
{
    if (!IsFolderItem(item))
        return false;
    QStyleOptionViewItem option;
    option.initFrom(m_tree);
    option.rect = m_tree->visualItemRect(item);
    option.features |= QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration;
    option.decorationSize = m_tree->iconSize();
    const QRect mark = m_tree->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, m_tree);
    return mark.contains(point);
}
