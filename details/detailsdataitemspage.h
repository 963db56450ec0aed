#pragma once

#include "details/detailsdataview.h"
#include "document/details/detailsfields.h"
#include "document/subjects/itemssort.h"
#include "foundation/archive/objectid.h"
#include "foundation/records/datacolumns.h"
#include "shell/controls/gridctrl.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

class QMimeData;

// The subjects tab of the details data view: one row per subject of the scope the tree chose
// (all, those without a home folder, one folder, one family) and one column per built-in
// property and subject field, in the user's column layout. Labels, family sort orders and
// detail values are edited in place; typing into the trailing row makes a subject; rows drag
// onto the tree. The page follows the job's events row by row rather than reloading.
class CDetailsDataItemsPage : public CDetailsDataView::CPage {
public:
    // The grid, sorting the creation time by the time itself rather than its shown date.
    class CTableCtl : public CGridCtrl {
    public:
        explicit CTableCtl(CDetailsDataItemsPage* page) : m_page(page) {}
        QString GetItemTextUpper(int row, int column) const override;

    private:
        CDetailsDataItemsPage* m_page;
    };

    // Single-cell copy, cut and paste: the cell's own text, with its line breaks in the
    // clipboard's form, so that a paste into the new-entry row makes a subject.
    class Clipboard : public CGridCtrl::CClipboardOps {
    public:
        explicit Clipboard(CDetailsDataItemsPage* page) : m_page(page) {}
        void Cut(CGridCtrl& grid) override;
        void Copy(CGridCtrl& grid) override;
        void Paste(CGridCtrl& grid) override;
        void OnUpdateCopy(CGridCtrl& grid, QAction* command) override;
        void OnUpdateCut(CGridCtrl& grid, QAction* command) override;
        void OnUpdatePaste(CGridCtrl& grid, QAction* command) override;

    private:
        CDetailsDataItemsPage* m_page;
    };

    // What the tree chose.
    enum Scope : int { ScopeNone = 0, ScopeAll = 1, ScopeUnallocated = 2, ScopeFolder = 3, ScopeFamily = 4 };
    // The control id of the page's grid.
    static constexpr int IDC_GRID = 3019;

    // Runs a drag of the data; the effect the drop took (IgnoreAction: none).
    using DragRunner = std::function<Qt::DropAction(std::unique_ptr<QMimeData> data)>;

    CDetailsDataItemsPage();
    ~CDetailsDataItemsPage() override;

    bool Create(CDetailsDataView* parent, int id) override;
    void ShowAll() override;
    void ShowNone() override;
    void ShowUnallocated() override;
    void ShowFolder(const CObjectID& folder) override;
    void ShowFamily(const CObjectID& family) override;
    void SelectObject(const CObjectID& subject) override;
    void SetFilter(const QString& text) override;
    void SetCustomer(const QString& customer) override { m_customerId = customer; }
    bool OnEvent(EventSource* source, Event& event) override;

    // Builds the columns from the column layout and the job's subject fields; columns are
    // made once and then only moved.
    void SetupColumns();
    void Reload();

    CTableCtl& GetGrid() { return *m_grid; }
    int GetScope() const { return m_scope; }
    // The grid column of a built-in column's key or a field's id; -1 when not shown.
    int ColumnOf(const QString& key) const;
    // The row of the subject; -1 when the page has none.
    int FindRow(const CObjectID& subject);
    std::vector<CObjectID> GetSelectedIds() const;
    // In double entry mode each field of each subject shows empty until it is typed again,
    // and a value other than the stored one asks before it replaces it.
    void SetDoubleEntry(bool on);
    bool IsDoubleEntry() const { return m_doubleEntry; }
    // Replaces how a drag runs (a test stands in for the user's drop).
    void SetDragRunner(DragRunner runner) { m_runDrag = std::move(runner); }
    // The drag data of the subjects from the scope: the shown folder (scope 3) and family
    // (scope 4) as ids, empty otherwise, a 32-bit count and the ids.
    QByteArray DragPayload(const std::vector<CObjectID>& subjects) const;

    // The subjects' sort order that the grid's sort keys stand for, as far as the job can sort
    // by them: up to four keys, ending at the first key on a column the job has no order for.
    CItemsSort BuildSort() const;

    // Ends a running cell edit, so that what the job holds is what the grid shows.
    void CommitEdit();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class Clipboard;

    // A graphic's source as its cell shows it: the file name alone.
    static QString ShortenGraphicPath(const QString& path);
    // The least width of the row number column.
    static int MinimumNumberWidth();
    int FixedColumnIndex(DataColumnKind kind) const;

    CTheDocument& Document() const;
    void CreateGrid();
    void OnJobOpened();
    void OnJobClosing();
    void OnNotify(const CGridCtrl::NotifyRecord& record);

    // Columns.
    void AddColumn(int index, const QString& heading, int style, int type);
    void PlaceFieldColumn(int position, const CObjectID& field);
    void PlaceFixedColumn(int& position, const QString& key);
    void MoveColumn(int from, int to);
    void TrimColumns(int count);
    bool IsFieldColumn(int column) const;
    CObjectID FieldOfColumn(int column) const;

    // Rows.
    std::vector<CObjectID> GetScopeIds();
    int AddRow(const CObjectID& subject);
    // A row for a subject that came into the scope, kept in the row cache.
    void AddScopeRow(const CObjectID& subject);
    CObjectID SubjectOfRow(int row) const;
    void FillFolderCell(int row, const CObjectID& subject);
    void FillDetailCells(int row, const CObjectID& subject);
    void FillLabelCell(int row, const CObjectID& subject);
    void FillSortOrderCell(int row, const CObjectID& subject);
    void FillCreatedCells(int row, const CObjectID& subject);
    void FillRow(int row, const CObjectID& subject);
    bool IsRelationshipRow(const CObjectID& subject);
    void RenumberRows(int from);
    void InvalidateRowCache() { m_rowCacheValid = false; }
    void RemoveSubjectRow(const CObjectID& subject);
    void SyncFamilyRows();
    void RefreshDetailCells();
    void DeleteRowsFromBottom(const std::set<int>& rows);
    // The value in the cell as its kind shows it (a graphic by its source's file name).
    void ShowCellValue(int row, int column, const oleauto::Variant& value);

    // Filter.
    void OnFilterStep(int row, unsigned generation);
    void PostFilterStep(int row);
    bool RowMatchesFilter(int row) const;
    int ShownHeight(int row) const;

    // Editing.
    void OnSelChanged();
    void OnBeginEdit(int row, int column);
    void OnEndEdit(int row, int column);
    void CreateRowSubject(int row);
    void WriteCell(int row, int column);
    // A cut or a paste: the text stored as if typed; the new-entry row then makes a subject
    // and a new new-entry row follows.
    void StoreCellText(int row, int column, const QString& text);
    void OnBeginDrag();

    CDetailsDataView* m_view = nullptr;
    // Kept apart from the view: the page outlives the view's own part while Qt deletes it.
    CTheDocument* m_document = nullptr;
    CTableCtl* m_grid = nullptr;
    DetailFields m_fields;
    CObjectID m_folderId;
    CObjectID m_familyId;
    bool m_busy = false;
    bool m_dragging = false;
    std::set<int> m_rowsRemovedWhileDragging;
    int m_scope = ScopeNone;
    std::map<QString, int> m_columns;
    int m_savedSortWidth = 0;
    std::map<CObjectID, int> m_rowCache;
    bool m_rowCacheValid = false;
    QString m_filter;
    // Counts the filter passes; a step of an older pass does nothing.
    unsigned m_filterGeneration = 0;
    QString m_customerId;
    bool m_doubleEntry = false;
    std::map<CObjectID, std::set<CObjectID>> m_verified;
    DragRunner m_runDrag;
};
