#pragma once

#include "foundation/archive/objectid.h"
#include "foundation/events/eventbus.h"
#include "shell/commandtarget.h"

#include <QWidget>

#include <memory>

class CMyTreeCtrl;
class CTheDocument;
class QDropEvent;
class QMimeData;
class QTreeWidgetItem;
struct DetailsDragPayload;

// Hears which part of the job the tree's user chose; nothing by default.
class CDetailsFoldersViewOwner {
public:
    virtual ~CDetailsFoldersViewOwner() = default;
    virtual void OnSelectAll();
    virtual void OnSelectUnallocated();
    virtual void OnSelectFoldersRoot();
    virtual void OnSelectFolder(const CObjectID& folder);
    // The empty id stands for the families without a set.
    virtual void OnSelectFamilySet(const CObjectID& set);
    virtual void OnSelectFamily(const CObjectID& family);
};

// The Details mode's tree of the job: "All", the folders under "Folders", the families
// without a set under "Families", and each family set with its families. Its selection
// decides what the other panes show; it follows the document's changes to folders, families
// and sets, and makes, renames and deletes them.
class CDetailsFoldersView : public QWidget, public EventSink, public CCmdTarget {
    Q_OBJECT

public:
    // What an item of the tree stands for.
    enum ItemKind : int { KindAll, KindFoldersRoot, KindFolder, KindFamilySet, KindFamily };

    CDetailsFoldersView(CTheDocument* document, CDetailsFoldersViewOwner* owner, QWidget* parent = nullptr);
    ~CDetailsFoldersView() override;

    bool IsAllSelected() const;
    void SelectAllItem();
    // An id without an item selects nothing.
    void SelectFolder(const CObjectID& folder);

    CMyTreeCtrl* GetTree() const { return m_tree; }
    // The item of the kind and id; null when there is none.
    QTreeWidgetItem* FindItem(ItemKind kind, const CObjectID& id) const;
    static ItemKind KindOf(const QTreeWidgetItem* item);
    static CObjectID IdOf(const QTreeWidgetItem* item);

    bool OnCmdMsg(unsigned int id, CCmdUI* ui) override;
    bool OnEvent(EventSource* source, Event& event) override;

    // The format of a folder dragged inside the tree: the folder's id as UTF-8.
    static QString FolderDragFormat();
    // What a drop of the data onto the item would do, with the keys held: none for data the
    // tree does not take.
    static Qt::DropAction DropEffect(const QMimeData* data, Qt::KeyboardModifiers modifiers);
    // What a drag of the item carries; none for an item that does not move.
    static std::unique_ptr<QMimeData> DragData(const QTreeWidgetItem* item);
    // Applies a drop of the data onto the item (null: empty space); false when it was refused.
    bool Drop(const QMimeData* data, Qt::DropAction effect, QTreeWidgetItem* target);

protected:
    // The keys held now; a test holds its own.
    virtual Qt::KeyboardModifiers KeyboardModifiers() const;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Makes the items afresh from the document; the selection stays on the same object
    // when it is still there, else none.
    void Rebuild();
    void Clear();
    void InsertChildFolders(QTreeWidgetItem* parent, const CObjectID& folder);
    void InsertFamilies(QTreeWidgetItem* parent, const CObjectID& set);
    QTreeWidgetItem* AddItem(QTreeWidgetItem* parent, ItemKind kind, const CObjectID& id, const QString& text, bool bold);
    void OnSelectionChanged();
    void OnItemChanged(QTreeWidgetItem* item);
    bool IsObjectSelected() const;
    void NewFolder(const CObjectID& parent);
    void NewFamily(const QTreeWidgetItem* selected);
    void DeleteSelected();
    // A folder dragged inside the tree goes below the target folder, or to the root.
    void DropFolder(const CObjectID& folder, QTreeWidgetItem* target);
    bool DropSubjects(const DetailsDragPayload& payload, Qt::DropAction effect, QTreeWidgetItem* target);
    bool DropFamilies(const DetailsDragPayload& payload, Qt::DropAction effect, QTreeWidgetItem* target);
    void StartFolderDrag(QTreeWidgetItem* item);
    // Selects the new family's item, telling the owner unless quietly, and opens its label.
    void EditNewFamily(const CObjectID& family, bool quietly);
    // The item the next label edit's end selects again, kept by kind and id.
    void RememberReselect(const QTreeWidgetItem* item);
    void OnLabelEditEnded();

    CTheDocument* m_document;
    CDetailsFoldersViewOwner* m_owner;
    CMyTreeCtrl* m_tree = nullptr;
    // Set while the view changes the tree itself, so that its own changes report nothing.
    bool m_building = false;
    // Inside a batch of folder or family changes (an import makes thousands) the tree is built
    // once at the end rather than once per change.
    int m_batchDepth = 0;
    bool m_rebuildPending = false;
    // Folders or subjects were added in the batch under way.
    bool m_addedInBatch = false;
    // The folder the view just made: it is selected and its label opened once it shows.
    CObjectID m_newFolder;
    bool m_reselectKept = false;
    ItemKind m_reselectKind = KindAll;
    CObjectID m_reselectId;
};
