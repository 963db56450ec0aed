#pragma once

#include "groups/list/groupversionref.h"
#include "shell/controls/gridctrl.h"

#include <QList>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <map>
#include <vector>

class CGroupsListCtlOwner;
class CTheDocument;

// The list of a job's group pages beside the form pages and the names: one row per page,
// titled with the page's display title and marked by the state of its names; in the form
// pages' mode each page's versions follow it, folded away behind a plus box until the user
// opens them. Rows are kept across refills by their page and version, so that a refill keeps
// what the user selected and unfolded. Tells its owner what is selected and double-clicked.
class CGroupsListCtl : public QWidget {
public:
    // The pages with their versions; the pages alone (no heading, no fold column, no
    // version rows shown).
    static constexpr std::int32_t kModeVersions = 0;
    static constexpr std::int32_t kModeGroupsOnly = 2;
    static constexpr int kGridId = 2720;

    // What each row beside the heading carries: its page and version, a copy of that
    // version, and the version's place in the page's order (-1 for the page's own row).
    struct RowItem {
        CObjectID GroupID;
        QString Code;
        QString Description;
        QString PageLayout;
        QString NameFormat;
        bool ExcludeOnline = false;
        std::int32_t Version = 0;
        std::int32_t Index = -1;
    };

    // owner may be null and is not owned.
    CGroupsListCtl(CGroupsListCtlOwner* owner, std::int32_t mode, QWidget* parent = nullptr);
    ~CGroupsListCtl() override;

    // Brings the rows in line with the job's group pages. A document error ends the fill
    // where it happened and passes on; the rows updated so far stay.
    void Fill(CTheDocument& document);
    // Every row but the heading goes.
    void Clear();
    // Selects the own rows of the pages and no other row, without telling the owner, which
    // already stands on them.
    void SelectGroups(const std::vector<CObjectID>& groups);

    CGridCtrl& Grid() { return *m_grid; }
    // The item of a row; null for the heading and for rows outside the grid.
    const RowItem* GetRowItem(int row) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    using RowKey = std::pair<CObjectID, std::int32_t>;
    using RowIndex = std::map<RowKey, int>;

    void SetUpGrid();
    void OnGridNotify(const CGridCtrl::NotifyRecord& record);
    void OnFoldChanged(int row);
    void ReportSelection();
    // The row of the key from the index, taken out of it, or a new row at the end.
    int TakeRow(RowIndex& index, const CObjectID& group, std::int32_t version);
    void AttachItem(int row, RowItem item);
    void FillRows(CTheDocument& document);
    void FillGroup(CTheDocument& document, const CObjectID& group, RowIndex& index);
    int CompareRows(int a, int b, CTheDocument& document) const;

    CGroupsListCtlOwner* m_owner;
    std::int32_t m_mode;
    QList<QPixmap> m_images;
    CGridCtrl* m_grid;
    // The rows' items by the number each row carries as its data.
    std::map<std::int32_t, RowItem> m_items;
    std::int32_t m_nextItem = 1;
};
