#pragma once

#include "foundation/archive/objectid.h"
#include "foundation/events/eventbus.h"
#include "shell/commandtarget.h"
#include "shell/controls/dragdroptarget.h"

#include <QWidget>

#include <functional>
#include <map>
#include <utility>
#include <vector>

class CGroupImagesFoldersViewOwner;
class CMyTreeCtrl;
class CTheDocument;
class QByteArray;
class QTreeWidgetItem;
struct ImageIdsDragData;

// The Images mode's tree: "All" and "Unallocated" group images, and the job's folders under
// "Folders", each with a mark that says whether it has a group page. The current item decides
// what the owner shows. The tree makes, renames, moves and deletes folders, makes and removes
// their group pages through the mark, and puts images dropped on a folder onto its page. It
// redraws from the document's events rather than from its own edits, since other modes and
// other connections change the same folders.
class CGroupImagesFoldersView : public QWidget, public CDragDropTarget, public EventSink, public CCmdTarget {
    Q_OBJECT

public:
    CGroupImagesFoldersView(CTheDocument* document, CGroupImagesFoldersViewOwner* owner, QWidget* parent = nullptr);
    ~CGroupImagesFoldersView() override;

    CMyTreeCtrl* GetTree() const { return m_tree; }
    QTreeWidgetItem* GetAllItem() const { return m_all; }
    QTreeWidgetItem* GetUnallocatedItem() const { return m_unallocated; }
    QTreeWidgetItem* GetFoldersItem() const { return m_folders; }
    // The folder's item ("Folders" for the root); null when it has none.
    QTreeWidgetItem* FindFolderItem(const CObjectID& folder) const;
    // Whether the folder's item carries the mark of a group page.
    bool IsMarked(const CObjectID& folder) const;

    // Makes the folder's group page, or removes it (asking first when it has rows of names).
    void ToggleGroup(const CObjectID& folder);
    // A folder dragged inside the tree dropped on the item (null: empty space).
    void DropFolder(const CObjectID& folder, QTreeWidgetItem* target);
    // Images dropped on the item in the image ids format: on a folder they go onto its page,
    // on "All" or "Unallocated" they only leave the page they come from; anywhere else, and
    // for ids that are none of the job's group images, nothing changes. Only a drag of this
    // program may take them off the page it names; false when nothing changed.
    bool DropImages(const QByteArray& data, QTreeWidgetItem* target, bool fromThisProgram);

    bool OnCmdMsg(unsigned int id, CCmdUI* ui) override;
    bool OnEvent(EventSource* source, Event& event) override;

    bool OnDrop(QWidget* window, const QMimeData* data, DROPEFFECT effect, const QPoint& point) override;
    DROPEFFECT OnDragEnter(QWidget* window, const QMimeData* data, unsigned keyState, const QPoint& point) override;
    void OnDragLeave(QWidget* window) override;
    DROPEFFECT OnDragOver(QWidget* window, const QMimeData* data, unsigned keyState, const QPoint& point) override;

    // The format of a folder dragged inside the tree: the folder's id as UTF-8.
    static QString FolderDragFormat();

    // The sound of a folder move the job refuses; a test listens in its place.
    void SetBeep(std::function<void()> beep) { m_beep = std::move(beep); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Rebuild();
    void Clear();
    QTreeWidgetItem* InsertFolder(QTreeWidgetItem* parent, const CObjectID& folder);
    void InsertChildFolders(QTreeWidgetItem* parent, const CObjectID& folder);
    void ForgetSubtree(QTreeWidgetItem* item);
    void UpdateMark(const CObjectID& folder);
    // The folder of a folder item; none for "All", "Unallocated", "Folders" and no item.
    bool IsFolderItem(const QTreeWidgetItem* item) const;
    CObjectID FolderOf(const QTreeWidgetItem* item) const;
    // Whether the item is in the folder map ("Folders" is, as the root).
    bool IsMapped(const QTreeWidgetItem* item) const;
    bool IsOnMark(const QTreeWidgetItem* item, const QPoint& point) const;
    // Where images may be dropped: a folder item takes them onto its page; "All",
    // "Unallocated" and empty space take them off theirs.
    bool IsImageTarget(const QTreeWidgetItem* item) const;
    // Whether the tree may change the job: one is open and not read-only. MayChangeJob says
    // so too, and logs the change it refuses.
    bool CanChangeJob() const;
    bool MayChangeJob(const char* change) const;

    // The dropped ids that are group images of the job, in drop order.
    std::vector<CObjectID> GroupImagesAmong(const std::vector<CObjectID>& images) const;
    // The page the images may be taken off; none when the drop may only add.
    CObjectID TrustedSourcePage(const ImageIdsDragData& dropped, bool fromThisProgram) const;
    // Put the images at the front of the folder's page, made for them when it has none; false
    // when the page held them so already.
    bool PutOnFolderPage(const CObjectID& folder, const std::vector<CObjectID>& images);
    // Takes the images off the page; false when it held none of them.
    bool TakeOffPage(const CObjectID& page, const std::vector<CObjectID>& images);

    void OnSelectionChanged();
    void OnItemChanged(QTreeWidgetItem* item);
    void OnLabelEditEnded();
    void OnNewFolder();
    void OnDeleteFolder();
    void StartFolderDrag(QTreeWidgetItem* item);
    void OnFolderAdded(const CObjectID& folder);
    void OnFolderMoved(const CObjectID& folder);

    CTheDocument* m_document;
    CGroupImagesFoldersViewOwner* m_owner;
    CMyTreeCtrl* m_tree = nullptr;
    QTreeWidgetItem* m_all = nullptr;
    QTreeWidgetItem* m_unallocated = nullptr;
    QTreeWidgetItem* m_folders = nullptr;
    // Set while the view makes a folder itself: its item opens for its name once it shows, and
    // the owner hears nothing of that; the item current before comes back when the name is in.
    bool m_addingFolder = false;
    QTreeWidgetItem* m_beforeAdding = nullptr;
    // Set while the view changes the tree itself, so that its own changes report nothing.
    bool m_building = false;
    std::map<CObjectID, QTreeWidgetItem*> m_itemOfFolder;
    std::map<const QTreeWidgetItem*, CObjectID> m_folderOfItem;
    std::function<void()> m_beep;
};
