#pragma once

#include "details/detailsdataview.h"
#include "document/details/detailsfields.h"
#include "foundation/archive/objectid.h"
#include "foundation/records/datacolumns.h"
#include "shell/controls/gridctrl.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <vector>

class CObjectIDSet;
class CObjectsSort;
class QMimeData;
class DetailValues;
struct CreatedStamp;

// What the subjects, families and folders tabs of the details data view have in common: one
// row per object of the scope the tree chose and one column per built-in property and field
// of the object's level, in the user's column layout; in-place editing, the new-entry row,
// the row cache, the filter, graphic cells, the drag of the selected objects, the single-cell
// clipboard, the busy flag and the commands. Each page says what its kind of object holds
// and how the job changes it; the pages follow the job's events row by row.
class CDetailsDataGridPage : public CDetailsDataView::CPage {
public:
    // The grid, sorting the creation time by the time itself rather than its shown date.
    class CTableCtl : public CGridCtrl {
    public:
        explicit CTableCtl(CDetailsDataGridPage* page) : m_page(page) {}
        QString GetItemTextUpper(int row, int column) const override;

    private:
        CDetailsDataGridPage* m_page;
    };

    // Single-cell copy, cut and paste: the cell's own text, with its line breaks in the
    // clipboard's form, so that a paste into the new-entry row makes an object.
    class Clipboard : public CGridCtrl::CClipboardOps {
    public:
        explicit Clipboard(CDetailsDataGridPage* page) : m_page(page) {}
        void Cut(CGridCtrl& grid) override;
        void Copy(CGridCtrl& grid) override;
        void Paste(CGridCtrl& grid) override;
        void OnUpdateCopy(CGridCtrl& grid, QAction* command) override;
        void OnUpdateCut(CGridCtrl& grid, QAction* command) override;
        void OnUpdatePaste(CGridCtrl& grid, QAction* command) override;

    private:
        CDetailsDataGridPage* m_page;
    };

    // What the tree chose.
    enum Scope : int { ScopeNone = 0, ScopeAll = 1, ScopeUnallocated = 2, ScopeFolder = 3, ScopeFamily = 4 };
    // The control id of the page's grid.
    static constexpr int IDC_GRID = 3019;

    // Runs a drag of the data; the effect the drop took (IgnoreAction: none).
    using DragRunner = std::function<Qt::DropAction(std::unique_ptr<QMimeData> data)>;

    // How a built-in column looks and behaves.
    struct FixedColumn {
        DataColumnKind kind;
        unsigned headingId; // 0: the heading below
        const char* heading;
        bool editable;
        int type; // AddColumn's cell type
    };
    // AddColumn's cell types.
    static constexpr int kTypeText = 0;
    static constexpr int kTypeInteger = 1;
    static constexpr int kTypeReal = 2;
    static constexpr int kTypeDate = 3;
    static constexpr int kTypeCheckBox = 4;
    static constexpr int kTypeActivation = 5;
    // The images of the cell picture strip.
    static constexpr int kImageDiamond = 0;
    static constexpr int kImagePlus = 1;
    static constexpr int kImageChain = 2;
    static constexpr int kImageDot = 7;

    CDetailsDataGridPage();
    ~CDetailsDataGridPage() override;

    bool Create(CDetailsDataView* parent, int id) override;
    void ShowAll() override;
    void ShowNone() override;
    void ShowUnallocated() override;
    void ShowFolder(const CObjectID& folder) override;
    void ShowFamily(const CObjectID& family) override;
    void SelectObject(const CObjectID& object) override;
    void SetFilter(const QString& text) override;
    void SetCustomer(const QString& customer) override { m_customerId = customer; }
    bool OnEvent(EventSource* source, Event& event) override;
    // Delete (while the grid has the focus), duplicate, set home folder (while the page is
    // active), copy key, the retouching mark, unique keys, populate, change case, columns and
    // select all (while the page is active).
    bool OnCmdMsg(unsigned int id, CCmdUI* ui) override;

    // Builds the columns from the column layout and the level's fields; columns are made once
    // and then only moved.
    void SetupColumns();
    void Reload();

    CTableCtl& GetGrid() { return *m_grid; }
    int GetScope() const { return m_scope; }
    // The grid column of a built-in column's key or a field's id; -1 when not shown.
    int ColumnOf(const QString& key) const;
    // The row of the object; -1 when the page has none.
    int FindRow(const CObjectID& object);
    std::vector<CObjectID> GetSelectedIds() const;
    // Replaces how a drag runs (a test stands in for the user's drop).
    void SetDragRunner(DragRunner runner) { m_runDrag = std::move(runner); }
    // The drag data of the objects from the scope: the shown folder (scope 3) and, on the
    // pages that carry one, the shown family (scope 4) as ids, empty otherwise, then a 32-bit
    // count and the ids.
    QByteArray DragPayload(const std::vector<CObjectID>& objects) const;

    // Ends a running cell edit, so that what the job holds is what the grid shows.
    void CommitEdit();

protected:
    // The key of the name column of the families and folders pages.
    static QString NameKey();
    static QString Key(DataColumnKind kind);

    // --- What each kind of object answers -----------------------------------------------
    // The object kind of the page, as object references and the bulk field operations
    // number it (1 folder, 2 subject, 4 family).
    virtual int ObjectKind() const = 0;
    virtual std::span<const FixedColumn> FixedColumns() const = 0;
    // Families and folders keep their name in a column of its own, always the first.
    virtual bool HasNameColumn() const { return false; }
    virtual DetailFields LevelFields() = 0;
    virtual std::vector<CObjectID> GetScopeIds() = 0;
    virtual bool HasNewEntryRow() const { return m_scope != ScopeNone; }
    // Whether the drag data carries the shown family after the shown folder.
    virtual bool DragCarriesFamily() const { return true; }
    virtual QString DragFormat() const = 0;
    virtual void FillRow(int row, const CObjectID& object) = 0;
    virtual void FillFolderCell(int row, const CObjectID& object) = 0;
    virtual DetailValues DetailsOf(const CObjectID& object) = 0;
    virtual oleauto::Variant DetailValueOf(const CObjectID& object, const CObjectID& field) = 0;
    virtual void SetDetailValue(const CObjectID& object, const CObjectID& field, const oleauto::Variant& value) = 0;
    // The cell may show the stored value (double entry hides the fields not typed again).
    virtual bool ShowsStoredValue(const CObjectID&, const CObjectID&) const { return true; }
    // Stores a typed detail value; double entry asks first.
    virtual void StoreDetailValue(int row, int column, const CObjectID& object, const CObjectID& field,
                                  const oleauto::Variant& value);
    virtual QString KeyOf(const CObjectID& object) = 0;
    virtual void SetKeyOf(const CObjectID& object, const QString& key) = 0;
    virtual CreatedStamp CreatedOf(const CObjectID& object) = 0;
    virtual QString NameOf(const CObjectID&) { return {}; }
    virtual void Rename(const CObjectID&, const QString&) {}
    virtual std::set<QString> TagsOf(const CObjectID&) { return {}; }
    virtual void SetTags(const CObjectID&, const std::set<QString>&) {}
    virtual void SetFieldValueText(const CObjectID& object, const QString& text) = 0;
    virtual void FireSelect(const CObjectID& object) = 0;
    // The object typed into the new-entry row; the name cell's text names it where the page
    // has names.
    virtual CObjectID CreateObject(int row) = 0;
    // A copy of the object with its place and detail values, without name or label.
    virtual CObjectID Duplicate(const CObjectID& object) = 0;
    // Asks, then removes what the scope's delete removes; false when the user said no.
    virtual bool RemoveSelected(const std::vector<CObjectID>& objects) = 0;
    // The shown folder as the object's home folder; false on pages without home folders.
    virtual bool CanSetHomeFolder() const { return false; }
    virtual void SetHomeFolder(const CObjectID&) {}
    // The objects in the job's own order, without sort keys.
    virtual std::vector<CObjectID> SortedObjects(const CObjectIDSet& objects) = 0;
    // Every object of the kind.
    virtual std::vector<CObjectID> AllObjects() = 0;
    // The objects of the folder the populate dialog chose.
    virtual std::vector<CObjectID> ObjectsInFolder(const CObjectID& folder) = 0;
    // The objects in the order the grid's sort keys give, so that numbers follow the rows.
    virtual std::vector<CObjectID> SortedAsShown(const CObjectIDSet& objects) = 0;
    virtual void FireMultipleBegin() = 0;
    virtual void FireMultipleEnd() = 0;
    virtual void PopulateFields(const std::vector<CObjectID>& objects) = 0;
    virtual void ChangeFieldsCase(const std::vector<CObjectID>& objects) = 0;
    // The kind's own events; the shared ones have been answered.
    virtual void OnObjectEvent(Event& event) = 0;
    // A cell of the page's own (label, sort order) after an edit; true when that ends the edit.
    virtual bool EndEditOwnCell(int, int, const CObjectID&) { return false; }
    virtual void BeforeReload() {}
    virtual void OnJobClosed() {}

    // --- Shared operations the pages build on ------------------------------------------
    CTheDocument& Document() const;
    int FixedColumnIndex(DataColumnKind kind) const;
    CObjectID ObjectOfRow(int row) const;
    int AddRow(const CObjectID& object);
    // A row for an object that came into the scope, kept in the row cache.
    void AddScopeRow(const CObjectID& object);
    void RemoveObjectRow(const CObjectID& object);
    void RenumberRows(int from);
    void InvalidateRowCache() { m_rowCacheValid = false; }
    void FillNameCell(int row, const CObjectID& object);
    void FillTagsCell(int row, const CObjectID& object);
    void FillDetailCells(int row, const CObjectID& object);
    void FillCreatedCells(int row, const CObjectID& object);
    void RefreshDetailCells();
    // The end of a batch of changes the page held its drawing for: the cells refilled and
    // the rows sorted again.
    void EndBatch();
    void DeleteRowsFromBottom(const std::set<int>& rows);
    // The grid's sort keys as far as the job can sort by them: up to four keys, ending at the
    // first key on a column the job has no order for.
    void FillSortKeys(CObjectsSort& sort) const;
    // A sort key of the page's own columns; false for a column the job cannot sort by.
    virtual bool OwnSortKey(int, CObjectsSort&, std::size_t) const { return false; }
    // Asks the page's delete question; true for Yes.
    bool ConfirmDelete(unsigned textId);
    // The grid's selected rows, the new-entry row among them.
    int SelectedRowCount() const;
    void EndEdit(int row, int column);
    // The value in the cell as its kind shows it (a graphic by its source's file name).
    void ShowCellValue(int row, int column, const oleauto::Variant& value);

    void resizeEvent(QResizeEvent* event) override;

    CDetailsDataView* m_view = nullptr;
    // Kept apart from the view: the page outlives the view's own part while Qt deletes it.
    CTheDocument* m_document = nullptr;
    CTableCtl* m_grid = nullptr;
    DetailFields m_fields;
    CObjectID m_folderId;
    CObjectID m_familyId;
    bool m_busy = false;
    int m_scope = ScopeNone;
    std::map<CObjectID, int> m_rowCache;
    bool m_rowCacheValid = false;

private:
    friend class Clipboard;

    // The least width of the row number column.
    static int MinimumNumberWidth();
    const FixedColumn* FixedColumnOf(DataColumnKind kind) const;

    void CreateGrid();
    void OnJobOpened();
    void OnJobClosing();
    void OnNotify(const CGridCtrl::NotifyRecord& record);
    // The events every page answers alike.
    void OnSharedEvent(Event& event);

    // Columns.
    void AddColumn(int index, const QString& heading, int style, int type);
    void PlaceFieldColumn(int position, const CObjectID& field);
    void PlaceFixedColumn(int& position, const QString& key);
    void PlaceNameColumn();
    void MoveColumn(int from, int to);
    void TrimColumns(int count);
    bool IsFieldColumn(int column) const;
    CObjectID FieldOfColumn(int column) const;

    // Filter.
    void OnFilterStep(int row, unsigned generation);
    void PostFilterStep(int row);
    bool RowMatchesFilter(int row) const;
    int ShownHeight(int row) const;

    // Editing.
    void OnSelChanged();
    void OnBeginEdit(int row, int column);
    void CreateRowObject(int row);
    void WriteCell(int row, int column);
    // A cut or a paste: the text stored as if typed; the new-entry row then makes an object
    // and a new new-entry row follows.
    void StoreCellText(int row, int column, const QString& text);
    void OnBeginDrag();

    // Commands.
    bool GridHasFocus() const;
    void DeleteSelected();
    // A copy of each selected object; the copies shown become the selection.
    void DuplicateSelected();
    void SetSelectedHomeFolder();
    void CopyKey();
    void ToggleRetouchMarks();
    // Every keyless object of the kind, in a stable order, gets a new code as its key.
    void GiveUniqueKeys();
    // The populate dialog; on OK the chosen objects, in the order the rows show, filled.
    void PopulateField();
    // The change-case dialog; on OK every object of the kind re-cased.
    void ChangeFieldCase();
    void SetupColumnLayout();
    // A populate or change-case command: answered only when it is the one of the page's kind.
    bool OnBulkFieldCommand(unsigned int id, CCmdUI* ui, unsigned int own, void (CDetailsDataGridPage::*run)());

    bool m_dragging = false;
    std::set<int> m_rowsRemovedWhileDragging;
    std::map<QString, int> m_columns;
    QString m_filter;
    // Counts the filter passes; a step of an older pass does nothing.
    unsigned m_filterGeneration = 0;
    QString m_customerId;
    DragRunner m_runDrag;
};
