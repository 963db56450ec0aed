/*
 * Shows the document's folders, families and family sets as a tree, tells the owner what the user
 * selects, and carries out the commands that create, rename and delete them. Edits go one way
 * round: a command or label edit calls the document, the document fires an event, and OnEvent
 * answers by building the whole tree anew. Item pointers therefore die with almost any document
 * change, and the code remembers items by kind and id instead. Between the begin and end events of
 * a batch the rebuild is put off and done once.
 */
#include "details/detailsfoldersview.h"

#include "details/detailsconfirm.h"
#include "details/detailsdatacommands.h"
#include "document/details/detailsvalues.h"
#include "document/details/familyevents.h"
#include "document/documentevents.h"
#include "document/entityevents.h"
#include "document/subjects/subjectevents.h"
#include "document/thedocument.h"
#include "foundation/events/applicationevents.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/folderpictures.h"
#include "shell/mytreectrl.h"

#include <QAbstractItemDelegate>
#include <QFont>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <utility>

namespace {

// Kind and id together identify an item. The id alone does not, because the All, Folders and
// Families items all have an empty one.
constexpr int kKindRole = Qt::UserRole;
constexpr int kIdRole = Qt::UserRole + 1;
constexpr int kTreeId = 3016;

// The document changes whose result the tree shows.
bool ChangesTheTree(const Event& event)
{
    // An event type missing from this list leaves the tree as it is, so a new kind of folder or
    // family change must be added here.
    return dynamic_cast<const AddFolderEvent*>(&event) || dynamic_cast<const RemoveFolderEvent*>(&event)
        || dynamic_cast<const RenameFolderEvent*>(&event) || dynamic_cast<const MoveFolderEvent*>(&event)
        || dynamic_cast<const AddFamilyEvent*>(&event) || dynamic_cast<const RemoveFamilyEvent*>(&event)
        || dynamic_cast<const RenameFamilyEvent*>(&event) || dynamic_cast<const MoveFamilyEvent*>(&event)
        || dynamic_cast<const AddFamilySetEvent*>(&event) || dynamic_cast<const RemoveFamilySetEvent*>(&event)
        || dynamic_cast<const RenameFamilySetEvent*>(&event);
}

// The picture of an item of the kind, and the one it shows while selected.
QIcon PictureOf(CDetailsFoldersView::ItemKind kind)
{
    switch (kind) {
    case CDetailsFoldersView::KindAll: return FolderPicture(0);
    case CDetailsFoldersView::KindFoldersRoot: return FolderPicture(1);
    case CDetailsFoldersView::KindFolder: return FolderPicture(2, 3);
    case CDetailsFoldersView::KindFamilySet: return FolderPicture(4);
    case CDetailsFoldersView::KindFamily: return FolderPicture(5, 6);
    }
    // Reached for a value outside the cases, which gives an item without a picture.
    return QIcon();
}

} // namespace

void CDetailsFoldersViewOwner::OnSelectAll() {}
void CDetailsFoldersViewOwner::OnSelectUnallocated() {}
void CDetailsFoldersViewOwner::OnSelectFoldersRoot() {}
void CDetailsFoldersViewOwner::OnSelectFolder(const CObjectID&) {}
void CDetailsFoldersViewOwner::OnSelectFamilySet(const CObjectID&) {}
void CDetailsFoldersViewOwner::OnSelectFamily(const CObjectID&) {}

CDetailsFoldersView::CDetailsFoldersView(CTheDocument* document, CDetailsFoldersViewOwner* owner, QWidget* parent)
    : QWidget(parent)
    , m_document(document)
    , m_owner(owner)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tree = new CMyTreeCtrl(this);
    m_tree->setObjectName(QStringLiteral("detailsTree%1").arg(kTreeId));
    m_tree->setIconSize(kFolderPictureSize);
    layout->addWidget(m_tree);
    connect(m_tree, &QTreeWidget::itemSelectionChanged, this, &CDetailsFoldersView::OnSelectionChanged);
    // Qt sends itemChanged for changes made by code as well as by the label editor, which is why
    // OnItemChanged checks m_building.
    connect(m_tree, &QTreeWidget::itemChanged, this, &CDetailsFoldersView::OnItemChanged);
    connect(m_tree->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, &CDetailsFoldersView::OnLabelEditEnded);
    // The view starts folder drags and takes drops itself; the tree's own moves stay off.
    m_tree->setDragEnabled(false);
    connect(m_tree, &CMyTreeCtrl::itemDragged, this, &CDetailsFoldersView::StartFolderDrag);
    m_tree->setAcceptDrops(true);
    m_tree->viewport()->setAcceptDrops(true);
    // Qt delivers a scroll area's mouse and drop events to its viewport and key presses to the
    // tree itself, so the filter goes on both.
    m_tree->installEventFilter(this);
    m_tree->viewport()->installEventFilter(this);
    if (EventSource* application = GetApplicationEventSource())
        application->Connect(this);
    // A document that is already open has sent its open event before this view was connected, so
    // the tree is filled here.
    if (m_document) {
        m_document->Connect(this);
        if (m_document->IsOpen())
            Rebuild();
    }
}

CDetailsFoldersView::~CDetailsFoldersView() = default;

// The item must not be null, here and in IdOf; callers check first.
CDetailsFoldersView::ItemKind CDetailsFoldersView::KindOf(const QTreeWidgetItem* item)
{
    return static_cast<ItemKind>(item->data(0, kKindRole).toInt());
}

CObjectID CDetailsFoldersView::IdOf(const QTreeWidgetItem* item)
{
    return item->data(0, kIdRole).toString();
}

// Walks the whole tree. The pointer is good until the next Rebuild or Clear, so look the item up
// again after any call that changes the document.
QTreeWidgetItem* CDetailsFoldersView::FindItem(ItemKind kind, const CObjectID& id) const
{
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it) {
        if (KindOf(*it) == kind && IdOf(*it) == id)
            return *it;
    }
    return nullptr;
}

QTreeWidgetItem* CDetailsFoldersView::AddItem(QTreeWidgetItem* parent, ItemKind kind, const CObjectID& id,
                                              const QString& text, bool bold)
{
    // Without a parent the item is added at the top level, after those already there.
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tree);
    item->setText(0, text);
    item->setData(0, kKindRole, kind);
    item->setData(0, kIdRole, QString(id));
    item->setIcon(0, PictureOf(kind));
    if (bold) {
        QFont font = item->font(0);
        font.setBold(true);
        item->setFont(0, font);
    }
    // Folders, families and sets take new names; the fixed items keep theirs.
    if (kind == KindFolder || kind == KindFamily || (kind == KindFamilySet && !id.isEmpty()))
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    return item;
}

// An empty folder id stands for the root, so Rebuild starts with it under the Folders item. Each
// call adds a folder's children, descends into each of them, and sorts its own level at the end.
void CDetailsFoldersView::InsertChildFolders(QTreeWidgetItem* parent, const CObjectID& folder)
{
    for (const CObjectID& child : m_document->GetChildFolders(folder))
        InsertChildFolders(AddItem(parent, KindFolder, child, m_document->GetFolderName(child), false), child);
    parent->sortChildren(0, Qt::AscendingOrder);
}

// With an empty set id this lists the families that belong to no set, which are shown under the
// Families item.
void CDetailsFoldersView::InsertFamilies(QTreeWidgetItem* parent, const CObjectID& set)
{
    for (const CObjectID& family : m_document->GetFamiliesInSet(set))
        AddItem(parent, KindFamily, family, m_document->GetFamilyName(family), false);
    parent->sortChildren(0, Qt::AscendingOrder);
}

// Replaces all items and puts the selection back. The selected item is noted as kind and id
// because clear deletes it; an item that is merely current but not selected does not count as a
// selection.
void CDetailsFoldersView::Rebuild()
{
    QTreeWidgetItem* selected = m_tree->currentItem() && m_tree->currentItem()->isSelected() ? m_tree->currentItem() : nullptr;
    const bool hadSelection = selected != nullptr;
    const ItemKind kind = selected ? KindOf(selected) : KindAll;
    const CObjectID id = selected ? IdOf(selected) : CObjectID();
    {
        // The owner must not hear of the selection vanishing and coming back, as its panes would
        // reload for nothing. m_building makes the slots return early as well.
        const QSignalBlocker quiet(m_tree);
        m_building = true;
        m_tree->clear();
        AddItem(nullptr, KindAll, CObjectID(), LoadStringResource(IDS_TREE_ALL), true);
        QTreeWidgetItem* folders = AddItem(nullptr, KindFoldersRoot, CObjectID(), LoadStringResource(IDS_TREE_FOLDERS), true);
        InsertChildFolders(folders, CObjectID());
        QTreeWidgetItem* families = AddItem(nullptr, KindFamilySet, CObjectID(), LoadStringResource(IDS_TREE_FAMILIES), true);
        InsertFamilies(families, CObjectID());
        // Sets by name, ordinal; sets of one name keep the document's order.
        std::vector<std::pair<QString, CObjectID>> sets;
        for (const CObjectID& set : m_document->GetFamilySets())
            sets.emplace_back(m_document->GetFamilySetName(set), set);
        std::stable_sort(sets.begin(), sets.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [name, set] : sets)
            InsertFamilies(AddItem(nullptr, KindFamilySet, set, name, true), set);
        // Which items were open is not carried over; these two are opened on every rebuild.
        folders->setExpanded(true);
        families->setExpanded(true);
        m_tree->setCurrentItem(nullptr);
        m_tree->clearSelection();
        // The search is tied to hadSelection because the default kind and id match the All item:
        // without the test, a tree with no selection would come back with All selected.
        if (QTreeWidgetItem* again = hadSelection ? FindItem(kind, id) : nullptr) {
            m_tree->setCurrentItem(again);
            again->setSelected(true);
        }
        m_building = false;
    }
    // The selected object went: the other panes show it no longer.
    if (hadSelection && !IsObjectSelected() && m_owner)
        m_owner->OnSelectFoldersRoot();
}

void CDetailsFoldersView::Clear()
{
    const QSignalBlocker quiet(m_tree);
    // An item kept for reselection belongs to the content being cleared, so a label editor that
    // closes from now on must not look for it.
    m_reselectKept = false;
    m_tree->clear();
}

bool CDetailsFoldersView::IsAllSelected() const
{
    const QTreeWidgetItem* item = m_tree->currentItem();
    return item && item->isSelected() && KindOf(item) == KindAll;
}

bool CDetailsFoldersView::IsObjectSelected() const
{
    // Both are asked because Qt keeps the current item after clearSelection; a current item alone
    // says nothing about what the user has chosen.
    const QTreeWidgetItem* item = m_tree->currentItem();
    return item && item->isSelected();
}

void CDetailsFoldersView::SelectAllItem()
{
    // Signals are not blocked here, so the owner hears of the selection through
    // OnSelectionChanged.
    if (QTreeWidgetItem* all = FindItem(KindAll, CObjectID()))
        m_tree->setCurrentItem(all);
}

void CDetailsFoldersView::SelectFolder(const CObjectID& folder)
{
    // An empty or unknown id leaves the selection as it is.
    if (QTreeWidgetItem* item = folder.isEmpty() ? nullptr : FindItem(KindFolder, folder))
        m_tree->setCurrentItem(item);
}

void CDetailsFoldersView::OnSelectionChanged()
{
    // A selection that was merely cleared is not passed on; the owner hears of newly chosen items.
    if (m_building || !m_owner || !IsObjectSelected())
        return;
    const QTreeWidgetItem* item = m_tree->currentItem();
    const CObjectID id = IdOf(item);
    switch (KindOf(item)) {
    case KindAll:
        m_owner->OnSelectAll();
        break;
    case KindFoldersRoot:
        m_owner->OnSelectFoldersRoot();
        break;
    case KindFolder:
        m_owner->OnSelectFolder(id);
        break;
    case KindFamilySet:
        // The id is empty for the Families item, so the owner must be ready for a set that stands
        // for the families without one.
        m_owner->OnSelectFamilySet(id);
        break;
    case KindFamily:
        m_owner->OnSelectFamily(id);
        break;
    }
}

void CDetailsFoldersView::OnItemChanged(QTreeWidgetItem* item)
{
    if (m_building || !m_document)
        return;
    // The document decides what a name may be, an empty one included.
    const QString name = item->text(0);
    // Name and id are copied before the document is called: its rename event rebuilds the tree and
    // deletes the item, which must not be touched afterwards.
    const CObjectID id = IdOf(item);
    switch (KindOf(item)) {
    case KindFolder:
        m_document->RenameFolder(id, name);
        break;
    case KindFamily:
        m_document->RenameFamily(id, name);
        break;
    case KindFamilySet:
        // The Families item has the kind of a set but no id, and there is nothing in the document
        // to rename for it.
        if (!id.isEmpty())
            m_document->RenameFamilySet(id, name);
        break;
    default:
        break;
    }
}

// Needs an open document, which OnCmdMsg checks. The folder is created without a name, and the
// label opened on it lets the user type one.
void CDetailsFoldersView::NewFolder(const CObjectID& parent)
{
    m_newFolder = m_document->CreateFolder(parent, QString(), DetailValues());
    // The document told the tree of the folder while it made it, before its id was known.
    Rebuild();
    if (QTreeWidgetItem* item = FindItem(KindFolder, m_newFolder)) {
        // Done with signals on, so the owner changes to the new folder before its label opens.
        m_tree->setCurrentItem(item);
        m_tree->editItem(item);
    }
    m_newFolder.clear();
}

void CDetailsFoldersView::NewFamily(const QTreeWidgetItem* selected)
{
    // A family goes into the chosen set, or the set of the chosen family; else into none.
    CObjectID set;
    if (selected && KindOf(selected) == KindFamilySet)
        set = IdOf(selected);
    else if (selected && KindOf(selected) == KindFamily)
        set = m_document->GetFamilySetOf(IdOf(selected));
    // Everything needed from the selected item is read before the family is created, because the
    // tree is rebuilt on the creation event and the item is gone after it.
    const bool elsewhere = !selected || (KindOf(selected) != KindFamilySet && KindOf(selected) != KindFamily);
    if (elsewhere)
        RememberReselect(selected);
    CObjectID family;
    if (KeyboardModifiers() & Qt::ControlModifier) {
        // With Ctrl the family is made of the subjects the data pages have selected.
        ItemSelectionRequestEvent request;
        // The data pages fill in the request while Fire runs. If none answers with a selection,
        // the list stays empty and the family is created without subjects.
        m_document->Fire(request);
        std::vector<CObjectID> subjects;
        if (request.Kind == ItemSelectionRequestEvent::One)
            subjects.push_back(request.ID);
        else if (request.Kind == ItemSelectionRequestEvent::Several)
            subjects.assign(request.IDs.begin(), request.IDs.end());
        family = m_document->CreateFamilyFromSubjects(set, CObjectID(), subjects, DetailValues());
    } else {
        family = m_document->CreateFamily(set, CObjectID(), QStringLiteral("New Family"), DetailValues());
    }
    // The new family's label opens; chosen from outside the families, the pages keep what they
    // showed and the chosen item comes back when the label closes.
    EditNewFamily(family, elsewhere);
}

Qt::KeyboardModifiers CDetailsFoldersView::KeyboardModifiers() const
{
    return QGuiApplication::keyboardModifiers();
}

void CDetailsFoldersView::EditNewFamily(const CObjectID& family, bool quietly)
{
    // Relies on the creation event having rebuilt the tree already, so that the new family has its
    // item; without one no label opens.
    QTreeWidgetItem* item = family.isEmpty() ? nullptr : FindItem(KindFamily, family);
    if (!item)
        return;
    {
        // QSignalBlocker accepts null and then blocks nothing. When quiet, the owner is not told
        // of the new family, so its panes stay on what they showed.
        const QSignalBlocker quiet(quietly ? m_tree : nullptr);
        m_tree->setCurrentItem(item);
    }
    m_tree->editItem(item);
}

void CDetailsFoldersView::RememberReselect(const QTreeWidgetItem* item)
{
    // A null item also drops what an earlier call had kept, so the coming label edit ends without
    // a change of selection.
    m_reselectKept = item != nullptr;
    m_reselectKind = item ? KindOf(item) : KindAll;
    m_reselectId = item ? IdOf(item) : CObjectID();
}

void CDetailsFoldersView::OnLabelEditEnded()
{
    // Every label editor that closes arrives here, plain renames too. The exchange uses the kept
    // item up, so that it is selected once and not after later edits.
    if (!std::exchange(m_reselectKept, false))
        return;
    if (QTreeWidgetItem* item = FindItem(m_reselectKind, m_reselectId))
        m_tree->setCurrentItem(item);
}

void CDetailsFoldersView::DeleteSelected()
{
    // Needs a current item, which OnCmdMsg makes sure of. Kind and id are copied first, because
    // the removal's event rebuilds the tree and deletes the item.
    const QTreeWidgetItem* item = m_tree->currentItem();
    const CObjectID id = IdOf(item);
    const ItemKind kind = KindOf(item);
    // The last text also covers the fixed items, but those have an empty id and return before
    // anything is asked.
    const unsigned int question = kind == KindFolder ? IDS_DELETE_FOLDER
                                : kind == KindFamily ? IDS_DELETE_FAMILY
                                                     : IDS_DELETE_FAMILY_SET;
    if (id.isEmpty() || !ConfirmDetailsDelete(this, question))
        return;
    // The panes show the removed object no longer; the tree follows the removal's event.
    m_tree->clearSelection();
    if (kind == KindFolder)
        m_document->RemoveFolder(id);
    else if (kind == KindFamily)
        m_document->RemoveFamily(id);
    else if (kind == KindFamilySet)
        m_document->RemoveFamilySet(id);
}

// Serves two calls: with ui it just enables or disables the command, without ui it carries the
// command out. True means that the command was dealt with here.
bool CDetailsFoldersView::OnCmdMsg(unsigned int id, CCmdUI* ui)
{
    const bool open = m_document && m_document->IsOpen();
    const QTreeWidgetItem* item = IsObjectSelected() ? m_tree->currentItem() : nullptr;
    // The fixed items have no id, which turns Rename and Delete off for them.
    const bool objectItem = item && !IdOf(item).isEmpty();
    switch (id) {
    case ID_DETAILS_NEW_FOLDER:
    case ID_DETAILS_NEW_ROOT_FOLDER:
    case ID_DETAILS_NEW_FAMILY_SET:
        if (ui) {
            ui->Enable(open);
        } else if (open) {
            // A new folder goes below the selected folder. With a family, a fixed item or nothing
            // selected, and for the root folder command, the parent is the empty id, that is, the
            // top level.
            const bool below = id == ID_DETAILS_NEW_FOLDER && item && KindOf(item) == KindFolder;
            if (id == ID_DETAILS_NEW_FAMILY_SET) {
                m_document->CreateFamilySet(QStringLiteral("New Family Set"));
            } else {
                // A new sub-folder's label edit ends on what was chosen before it.
                if (id == ID_DETAILS_NEW_FOLDER)
                    RememberReselect(item);
                NewFolder(below ? IdOf(item) : CObjectID());
            }
        }
        return true;
    case ID_DETAILS_NEW_FAMILY:
        if (ui)
            ui->Enable(open);
        else if (open)
            NewFamily(item);
        return true;
    case ID_DETAILS_RENAME:
        if (ui)
            ui->Enable(objectItem);
        else if (objectItem)
            m_tree->editItem(m_tree->currentItem());
        return true;
    case ID_DETAILS_DELETE:
        // Only the tree's own Delete: with the focus elsewhere the pane that has it answers.
        if (!m_tree->hasFocus())
            return false;
        if (ui)
            ui->Enable(objectItem);
        else if (objectItem)
            DeleteSelected();
        return true;
    default:
        return CCmdTarget::OnCmdMsg(id, ui);
    }
}

bool CDetailsFoldersView::OnEvent(EventSource*, Event& event)
{
    // Batches may nest, so they are counted: a family batch inside a folder batch takes the depth
    // through 1, 2, 1, 0, and the tree is rebuilt once, at 0.
    if (dynamic_cast<FolderMultipleBeginEvent*>(&event) || dynamic_cast<FamilyMultipleBeginEvent*>(&event)) {
        ++m_batchDepth;
    } else if (dynamic_cast<FolderMultipleEndEvent*>(&event) || dynamic_cast<FamilyMultipleEndEvent*>(&event)) {
        // The test for a depth above 0 keeps an end without a begin from taking the count below
        // zero. The rebuild comes before SelectAllItem, which needs the new items and would
        // otherwise lose its selection check to the old ones.
        if (m_batchDepth > 0 && --m_batchDepth == 0 && m_document && m_document->IsOpen()) {
            if (std::exchange(m_rebuildPending, false))
                Rebuild();
            // What a batch brought (a text import, say) is shown, when nothing else is.
            if (std::exchange(m_addedInBatch, false) && !IsObjectSelected())
                SelectAllItem();
        }
    } else if (m_batchDepth > 0 && (dynamic_cast<AddItemEvent*>(&event) || dynamic_cast<AddFolderEvent*>(&event))) {
        // This branch takes added folders before the last one can see them, so it must ask for the
        // rebuild itself. Added items alone change nothing in the tree and ask for none.
        m_addedInBatch = true;
        if (dynamic_cast<AddFolderEvent*>(&event))
            m_rebuildPending = true;
    } else if (dynamic_cast<FileNewEvent*>(&event) || dynamic_cast<FileOpenEvent*>(&event)) {
        // Counts from the previous document must not hold back rebuilds in the new one. The
        // selection is dropped before Rebuild so that it neither looks for the old item nor sends
        // the owner to the folders root.
        m_batchDepth = 0;
        m_rebuildPending = false;
        m_addedInBatch = false;
        m_tree->clearSelection();
        m_tree->setCurrentItem(nullptr);
        Rebuild();
    } else if (dynamic_cast<FileCloseEvent*>(&event)) {
        m_batchDepth = 0;
        m_rebuildPending = false;
        Clear();
    } else if (ChangesTheTree(event) && m_document && m_document->IsOpen()) {
        // Inside a batch many changes leave one mark, and the end of the outermost batch turns it
        // into one rebuild.
        if (m_batchDepth > 0)
            m_rebuildPending = true;
        else
            Rebuild();
    }
    return false;
}
