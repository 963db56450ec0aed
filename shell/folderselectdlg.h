#pragma once

#include "foundation/archive/objectid.h"

#include <QDialog>
#include <QHash>
#include <QIcon>
#include <QString>

#include <functional>
#include <map>
#include <vector>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// What the folder dialogs read of a job's folders: the children of a folder (the root is the
// empty id), and a folder's name. The document hands its folders over through one
// (DocumentFolderTree).
struct FolderTree {
    std::function<std::vector<CObjectID>(const CObjectID& parent)> childFolders;
    std::function<QString(const CObjectID& folder)> folderName;
};

// Folder chooser: shows the job's whole folder tree; the caller may also offer a "[none]"
// entry.
class CFolderSelectDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int IDD = 677;
    static constexpr int IDC_FOLDERS = 3016;

    // The folder id is the one selected first; allowNone puts "[none]" at the top level.
    CFolderSelectDlg(FolderTree folders, const CObjectID& folderId, QWidget* parent, bool allowNone);

    int DoModal();

    // The chosen folder after OK: empty for "[none]".
    const CObjectID& GetFolderId() const { return m_folderId; }

    QTreeWidget* Tree() const { return m_tree; }
    QPushButton* OkButton() const { return m_ok; }
    // The tree's item of the folder; none for a folder the tree does not hold.
    QTreeWidgetItem* ItemOf(const CObjectID& folder) const;

    void accept() override;

private:
    void FillChildren(const CObjectID& parent, QTreeWidgetItem* parentItem);
    void UpdateOk();

    FolderTree m_folders;
    CObjectID m_folderId;
    std::map<CObjectID, QTreeWidgetItem*> m_items;
    QHash<QTreeWidgetItem*, CObjectID> m_ids;
    QTreeWidget* m_tree;
    QIcon m_folderIcon;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
