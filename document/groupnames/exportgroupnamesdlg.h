#pragma once

#include "foundation/archive/objectid.h"

#include <QDialog>
#include <QHash>
#include <QString>

#include <set>

class CTheDocument;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// Chooses the folders whose group pages the names export writes, in a tree of the job's
// folders with a check box each, and the extra folder items every section ends with, one per
// line. Checking a folder checks everything under it; unchecking one leaves what is under it
// as it is and unchecks "All", so that "All" stands only for a whole choice. OK needs at
// least one folder.
class CExportGroupNamesDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int kFolderTree = 3143;
    static constexpr int kExtraEdit = 3352;

    // The document is not owned.
    CExportGroupNamesDlg(CTheDocument& document, QWidget* parent = nullptr);
    ~CExportGroupNamesDlg() override;

    // The checked folders, in folder id order.
    std::set<CObjectID> GetSelectedFolders() const { return m_selection; }
    QTreeWidget* GetTree() const { return m_tree; }
    // The root "All".
    QTreeWidgetItem* GetRootItem() const { return m_root; }
    QTreeWidgetItem* GetFolderItem(const CObjectID& folder) const { return m_items.value(folder); }

    void accept() override;

private:
    void FillFolderTree();
    void AddChildFolders(QTreeWidgetItem* item, const CObjectID& folder);
    void OnItemChanged(QTreeWidgetItem* item);
    void CheckSubtree(QTreeWidgetItem* item);
    void SetChecked(QTreeWidgetItem* item, bool checked);

    CTheDocument& m_document;
    QTreeWidget* m_tree;
    QPlainTextEdit* m_extra;
    QPushButton* m_ok = nullptr;
    QTreeWidgetItem* m_root = nullptr;
    QHash<CObjectID, QTreeWidgetItem*> m_items;
    QHash<QTreeWidgetItem*, CObjectID> m_folders;
    std::set<CObjectID> m_selection;
    // Set while the dialog itself changes check marks, which are not the user's clicks.
    bool m_updating = false;
};
