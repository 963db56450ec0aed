#pragma once

#include "shell/controls/gridaxis.h"
#include "shell/controls/gridcell.h"
#include "shell/controls/gridtypes.h"

#include <QAbstractScrollArea>
#include <QList>
#include <QPixmap>
#include <QPoint>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <type_traits>
#include <vector>

class CGridDropTarget;
class CPrintInfo;
class CTitleTip;
class QAction;
class QMimeData;

// The grid of every table the user edits cell by cell: cells with a text and a typed value
// each, fixed heading rows and columns that do not scroll, a trailing new-entry row, a focus
// cell and a selection of cells or whole rows. It paints itself cell by cell (it is no item
// view) and tells its owner what happens through the notification signals, whose records
// carry the codes and fields the owners react to.
//
// Owners set the public settings directly after construction; most take effect at the next
// paint. Several owners subclass the grid to override its virtual operations.
class CGridCtrl : public QAbstractScrollArea, public GridTypes {
    Q_OBJECT

public:
    // An owner's own clipboard: once set, every clipboard command and command state of the
    // grid goes to it instead (details pages copy objects, not cell texts).
    class CClipboardOps {
    public:
        virtual ~CClipboardOps();
        virtual void Cut(CGridCtrl& grid) = 0;
        virtual void Copy(CGridCtrl& grid) = 0;
        virtual void Paste(CGridCtrl& grid) = 0;
        virtual void OnUpdateCopy(CGridCtrl& grid, QAction* command) = 0;
        virtual void OnUpdateCut(CGridCtrl& grid, QAction* command) = 0;
        virtual void OnUpdatePaste(CGridCtrl& grid, QAction* command) = 0;
    };

    // An owner's comparison of two rows by index: below, equal to or above 0.
    using RowCompare = std::function<int(int rowA, int rowB, qintptr user)>;

    explicit CGridCtrl(QWidget* parent = nullptr);
    ~CGridCtrl() override;

    // Settings.
    int GridLines = 3; // 0 none, 1 horizontal, 2 vertical, 3 both
    bool EditingEnabled = true;
    bool DragDropEnabled = false;
    bool RowMode = false;
    bool SingleSelection = false;
    bool SelectionEnabled = true;
    bool HeaderClickEnabled = true;
    bool TabKeyHandled = true;
    bool TitleTipsEnabled = true;
    int FillMode = 0; // 0 none, 1 FillColumn fills the width, 2 proportional
    int FillColumn = -1;
    bool FocusFrameHidden = false;
    bool HighlightHidden = false;
    bool EditOnTyping = true;
    bool EditOnClick = false;
    bool FillEmptyArea = false;
    bool RowResizeAllowed = false;
    bool ColumnResizeAllowed = false;
    int AutoScrollInterval = 25;
    int ResizeCaptureRange = 3;
    int WheelScrollLines = 3; // lines per wheel notch; -1 a page per notch
    // Measured from the grid font.
    int CellMargin = 0;
    int DefaultColumnWidth = 0;
    int DefaultRowHeight = 0;

    // Colours; InitColours sets them from the palette.
    QColor TextColour;
    QColor FixedTextColour;
    QColor DisabledTextColour;
    QColor DisabledFixedTextColour;
    QColor BackColour;
    QColor FixedBackColour;
    QColor DisabledBackColour;
    QColor EmptyAreaColour;
    QColor GridLineColour;
    void InitColours();

    // The id the grid's notifications name it by.
    int GetDlgCtrlID() const { return m_controlId; }
    void SetDlgCtrlID(int id) { m_controlId = id; }
    // The images that cells name by index.
    void SetImageList(const QList<QPixmap>& images);
    const QList<QPixmap>& GetImageList() const { return m_images; }

    // --- Cells --------------------------------------------------------------------------
    // Every operation checks that the cell lies inside the current counts (the new-entry row
    // counts) and otherwise returns false, 0 or an empty value and changes nothing.
    virtual QString GetItemText(int row, int column) const;
    virtual oleauto::Variant GetItemValue(int row, int column) const;
    // The text sorting compares; a subclass may give a key of its own.
    virtual QString GetItemTextUpper(int row, int column) const;
    // A null QString stores an empty text and sets the cell's noText flag. Typed kinds parse
    // their value from the text.
    virtual bool SetItemText(int row, int column, const QString& text);
    // Typed kinds format their text from the value; a Text cell only takes the value.
    virtual bool SetItemValue(int row, int column, const oleauto::Variant& value);

    bool GetItem(ItemInfo& item, bool restoreReturns = true) const;
    bool SetItem(const ItemInfo& item);
    unsigned GetItemState(int row, int column) const;
    bool SetItemState(int row, int column, unsigned state);
    bool IsItemReadOnly(int row, int column) const;
    bool SetItemReadOnly(int row, int column, bool readOnly = true);
    bool SetItemNoHighlight(int row, int column, bool noHighlight = true);
    bool SetItemKind(int row, int column, int kind);
    int GetItemKind(int row, int column) const;
    unsigned GetItemFormat(int row, int column) const;
    bool SetItemFormat(int row, int column, unsigned format);
    QFont GetItemFont(int row, int column) const;
    bool SetItemFont(int row, int column, const QFont& font);
    bool SetItemBkColour(int row, int column, const QColor& colour);
    bool SetItemFgColour(int row, int column, const QColor& colour);
    bool SetItemImage(int row, int column, int image);
    // The cell's index into the image list; -1 for none or outside the grid.
    int GetItemImage(int row, int column) const;
    bool SetItemEllipsis(int row, int column, int ellipsis);
    int GetItemParam(int row, int column) const;
    bool SetItemParam(int row, int column, int param);
    bool IsCellEditable(int row, int column) const;
    bool IsCellIdEditable(const CellId& cell) const { return IsCellEditable(cell.row, cell.col); }
    // With row or column not above 0: the grid's own flag; else the cell's Modified mark.
    bool IsModified(int row = -1, int column = -1) const;
    void SetModified(bool modified = true, int row = -1, int column = -1);

    void SetColumnTemplate(int column, const ItemInfo& cellTemplate);
    void SetColumnList(int column, const ColumnList& list);
    ColumnList GetColumnList(int column) const;
    void SetColumnData(int column, const oleauto::Variant& data);
    oleauto::Variant GetColumnData(int column) const;
    // The ColumnFlags of a column.
    void SetColumnValue(int column, int flags);
    int GetColumnValue(int column) const;
    void SetRowData(int row, const oleauto::Variant& data);
    oleauto::Variant GetRowData(int row) const;

    // --- Rows and columns ---------------------------------------------------------------
    // All rows, less the new-entry row unless withNewEntry.
    int GetRowCount(bool withNewEntry = true) const;
    int GetColumnCount() const { return m_columnWidths.Count(); }
    int GetFixedRowCount() const { return m_fixedRows; }
    int GetFixedColumnCount() const { return m_fixedColumns; }
    bool HasNewEntryRow() const { return m_newEntryRow; }
    bool SetRowCount(int rows);
    bool SetColumnCount(int columns);
    bool SetFixedRowCount(int rows);
    bool SetFixedColumnCount(int columns);
    void SetNewEntryRow(bool on);
    // Inserts a row before the given one (negative: at the end, ahead of the new-entry row)
    // with the heading text in column 0; the new row's index, or -1.
    int InsertRow(const QString& heading, int before = -1);
    bool DeleteRow(int row);
    bool DeleteNonFixedRows();
    bool DeleteAllItems();
    void SwapRows(int a, int b);
    void SwapColumns(int a, int b);

    int GetRowHeight(int row) const;
    int GetColumnWidth(int column) const;
    bool SetRowHeight(int row, int height);
    bool SetColumnWidth(int column, int width);
    int GetDefaultRowHeight() const { return DefaultRowHeight; }
    void SetDefaultRowHeight(int height) { DefaultRowHeight = height; }
    bool AutoSizeColumn(int column, int minimumWidth = 0);
    bool AutoSizeRow(int row, int minimumHeight = 0);
    void AutoSizeColumns();
    // Fill mode 1 with the given column (-1: the last one) filling the width.
    bool SetFillColumn(int column = -1);
    // Fill mode 2 stretches or shrinks every non-fixed column by the same factor, so the
    // user's relative widths survive a change of window size.
    bool SetScaleColumns();
    // The grid's width at which each column scaled by SetScaleColumns shows its headings and
    // the texts of its value list whole: the least room a dialog may give the grid.
    int ScaledColumnsMinimumWidth() const;
    void ApplyFillMode();
    int GetFixedRowHeight() const { return m_rowHeights.Offset(m_fixedRows); }
    int GetFixedColumnWidth() const { return m_columnWidths.Offset(m_fixedColumns); }
    int GetVirtualHeight() const { return m_rowHeights.Total(); }
    int GetVirtualWidth() const { return m_columnWidths.Total(); }

    // Returns the previous state; switching on repaints the whole grid.
    bool SetRedraw(bool on, bool resetScrollBars = false);
    bool GetRedraw() const { return m_redraw; }

    // --- Notifications ------------------------------------------------------------------
    qintptr SendNotify(int row, int column, int extra1, int extra2, int code);

    // --- Geometry and scrolling ---------------------------------------------------------
    // Cell rectangles are in viewport coordinates; they fail for cells scrolled off.
    bool GetCellOrigin(int row, int column, QPoint* origin) const;
    bool GetCellRect(int row, int column, QRect* rect) const;
    bool GetTextRect(int row, int column, QRect* rect) const;
    CellId GetCellFromPoint(const QPoint& point, bool allowFixed = true) const;
    CellId GetTopLeftNonFixedCell() const;
    CellRange GetVisibleNonFixedCellRange(QRect* rect = nullptr) const;
    bool IsCellVisible(int row, int column) const;
    void EnsureVisible(int row, int column);
    // The size the cell's content needs.
    virtual QSize GetCellExtent(int row, int column) const;
    void ResetScrollBars();
    void OnVScroll(int code, int trackPosition = 0);
    void OnHScroll(int code, int trackPosition = 0);
    // The grid reaches its scroll bars only through these, so that a subclass can redirect
    // them. SetScrollInfo takes the largest position the bar reaches and its page; a bar
    // shows while that position is above 0.
    virtual void SetScrollPos(int bar, int position);
    virtual int GetScrollPos(int bar) const;
    virtual void SetScrollInfo(int bar, int maximum, int page);

    // --- Drawing ------------------------------------------------------------------------
    virtual void OnDraw(QPainter& painter, const QRect& clip);
    // Draw one cell filling rect (its grid lines are drawn by the caller).
    virtual bool DrawCell(QPainter& painter, int row, int column, QRect rect);
    virtual bool DrawFixedCell(QPainter& painter, int row, int column, QRect rect);
    void EraseBackground(QPainter& painter, const QRect& clip);
    // Repaint requests for one cell or row; nothing while redrawing is off or the cell is
    // not visible.
    bool RedrawCell(int row, int column);
    void RefreshCell(const CellId& cell);
    void InvalidateCell(int row, int column);
    void RedrawRow(int row);
    // The size of check boxes and expander boxes, from the dialog base units.
    static QSize BoxSize();

    // --- Focus and selection ------------------------------------------------------------
    CellId GetFocusCell() const { return m_focusCell; }
    // Returns the previous focus cell.
    CellId SetFocusCell(int row, int column);
    CellId SetFocusCellAt(int row, int column) { return SetFocusCell(row, column); }
    bool EditFocusCell();
    // A range of -1 values clears. Changed cells are repainted at the next paint whether or
    // not drawNow is given: the backing store keeps that free of flicker.
    void SelectCells(const CellRange& range, bool drawNow = false);
    void SelectRows(int firstRow, int lastRow, bool drawNow = false);
    void SelectAllCells();
    void SelectAll(bool on);
    virtual void OnEditSelectAll();
    void SelectRow(int row, bool single);
    void SelectRowsToCell(int row, int column, bool single);
    bool SetRowSelected(int row, bool on);
    bool IsRowSelected(int row) const { return m_selectedRows.count(row) != 0; }
    int GetNextSelectedRow(int afterRow) const;
    int GetSelectedCount() const { return static_cast<int>(m_selectedCells.size()); }
    bool IsCellSelected(int row, int column) const { return m_selectedCells.count(CellId(row, column)) != 0; }
    CellRange GetSelectedCellRange() const;
    CellRange GetSelectedRowRange() const;
    // Clicks on fixed heading cells.
    virtual void OnFixedColumnClick(const CellId& cell);
    virtual void OnFixedRowClick(const CellId& cell);

    // --- In-place editing ---------------------------------------------------------------
    // Whether a child window of the grid (an in-place editor) has the keyboard focus.
    virtual bool IsEditorActive() const;
    // Closes such a window; losing the focus makes an editor report its result first.
    virtual void EndEditing();
    // Brings the cell into view and, when it may be edited, opens its editor or toggles it.
    // startCharacter: 0 the program, 1 the mouse, 32 Space or F2, a typed character, or the
    // key that ended the previous editor.
    virtual void EditCell(int row, int column, unsigned startCharacter);
    // An editor's result for a cell, stored (and the cell marked modified) when it differs.
    virtual void OnEndEditText(int row, int column, const QString& text);
    virtual void OnEndEditValue(int row, int column, const oleauto::Variant& value);

    // --- Clipboard, clearing and drag and drop ------------------------------------------
    // The grid deletes the operations when it goes.
    void SetClipboardOps(std::unique_ptr<CClipboardOps> operations);
    virtual void OnEditCut();
    virtual void OnEditCopy();
    virtual void OnEditPaste();
    virtual void OnUpdateEditCopy(QAction* command);
    virtual void OnUpdateEditCut(QAction* command);
    virtual void OnUpdateEditPaste(QAction* command);
    // The selected cells (or the focus cell) as tab- and line-separated text; null when
    // there is nothing to copy.
    virtual std::unique_ptr<QMimeData> CreateClipboardData();
    // The text's lines and tab-separated fields into the cells from (row, column) on.
    virtual bool PasteText(int row, int column, const QMimeData* data);
    virtual void ClearSelectedCells();
    // The focus cell as drawn, transparent where it shows the background, for an owner's
    // drag feedback; a null pixmap when the focus cell is not shown.
    virtual QPixmap CreateDragImage(QSize* size);
    // What the grid answers a drag of data over point (viewport coordinates); keyState holds
    // the MK_ flags.
    Qt::DropAction OnDragEnter(const QMimeData* data, unsigned keyState, const QPoint& point);
    Qt::DropAction OnDragOver(const QMimeData* data, unsigned keyState, const QPoint& point);
    void OnDragLeave();
    bool OnDrop(const QMimeData* data, Qt::DropAction effect, const QPoint& point);

    // --- Sorting ------------------------------------------------------------------------
    // The key list becomes the one key; the non-fixed rows are sorted by it.
    void SortRows(int column, bool ascending);
    // Sorts by the current key list, after the owner changed cell contents.
    void Resort();
    // Rows firstRow <= r < endRow (-1: GetRowCount(false)), by the keys, then tie-breaks.
    void SortRowsByKeys(const std::vector<SortKey>& keys, int firstRow, int endRow = -1);
    // The non-fixed rows by the owner's comparison alone, without notifications.
    void SortRowsWith(const RowCompare& compare, bool ascending, qintptr user);
    int CompareRowsByColumn(int a, int b, int column) const;
    const std::vector<SortKey>& GetSortKeys() const { return m_sortKeys; }

    // --- Printing -----------------------------------------------------------------------
    // The owner's print loop: OnBeginPrinting once (it sets the page count), OnPrint for
    // each page named by info->m_nCurPage, OnEndPrinting at the end.
    virtual void OnBeginPrinting(QPainter* dc, CPrintInfo* info);
    virtual void OnPrint(QPainter* dc, CPrintInfo* info);
    virtual void OnEndPrinting(QPainter* dc, CPrintInfo* info);
    // Each draws into info->m_rectDraw.
    virtual void PrintHeader(QPainter* dc, CPrintInfo* info);
    virtual void PrintColumnHeadings(QPainter* dc, CPrintInfo* info);
    virtual void PrintFooter(QPainter* dc, CPrintInfo* info);

    // --- Input, as the events deliver it (also callable by code that passes keys on) ----
    void OnKeyDown(unsigned key, Qt::KeyboardModifiers modifiers, unsigned flags = 1);
    void OnChar(QChar character, Qt::KeyboardModifiers modifiers);
    void OnLButtonDown(const QPoint& point, Qt::KeyboardModifiers modifiers);
    void OnMouseMove(const QPoint& point, Qt::MouseButtons buttons);
    void OnLButtonUp(const QPoint& point);
    void OnLButtonDblClk(const QPoint& point);

signals:
    // Every notification with a NotifyRecord (codes NM_CLICK, NM_DBLCLK and GN_*).
    void notify(const CGridCtrl::NotifyRecord& record);
    // A key went down, before the grid handles it (GN_KEYDOWN).
    void keyNotify(const CGridCtrl::KeyNotifyRecord& record);
    // The text of an OwnerText cell was drawn (GN_TEXTDRAWN).
    void textDrawn(const CGridCtrl::TextDrawnRecord& record);
    // Posted after a left-button release that began on a cell.
    void command(int controlId);

protected:
    virtual std::unique_ptr<CGridCell> CreateCell(int row, int column);
    // Tells the owner, then empties the cell; the grid deletes it afterwards.
    virtual void DestroyCell(CGridCell* cell, int row, int column);
    virtual void EmptyCell(CGridCell* cell, int row, int column);
    virtual void OnRowDeleting(int row);
    // Whether a notification goes out; a subclass may stop it and leave an answer in result.
    virtual bool AllowNotify(NotifyRecord& record, qintptr* result);
    // The report of an in-place editor.
    void OnEndInPlaceEdit(const EditResultRecord& record);

    CGridCell* GetCell(int row, int column) const;
    const std::vector<SortKey>& SortKeys() const { return m_sortKeys; }
    std::vector<SortKey>& SortKeys() { return m_sortKeys; }
    // One auto-scroll step with the pointer at point (viewport coordinates).
    void OnAutoScroll(const QPoint& point);

    // Qt's events, handed to the operations above.
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void customEvent(QEvent* event) override;

private:
    using CellRow = std::vector<std::unique_ptr<CGridCell>>;

    // Cells.
    void SetTextFromValue(CGridCell& cell, int column);
    void SetValueFromText(CGridCell& cell);
    QString GetListTextForValue(int column, const oleauto::Variant& value) const;
    void ClearAllModifiedMarks();
    bool IsValidCell(int row, int column) const;
    // Stores value in one field of the cell, redrawing the cell when asked; false when there
    // is no such cell.
    template <class Field>
    bool SetCellField(int row, int column, Field CGridCell::*field, const std::type_identity_t<Field>& value,
                      bool redraw);
    // The record of the column; null for a column out of range.
    ColumnRecord* ColumnRecordAt(int column);
    const ColumnRecord* ColumnRecordAt(int column) const;

    // Structure.
    void OnGridFontChanged();
    void DestroyRow(int row);
    void StructureChanged();
    // The current and the saved selection through the maps (an empty result drops the entry;
    // without a row map the selected rows stay as they are).
    using CellRemap = std::function<std::optional<CellId>(const CellId&)>;
    using RowRemap = std::function<std::optional<int>(int)>;
    void RemapSelection(const CellRemap& cellMap, const RowRemap& rowMap);
    void ShiftSelectionRows(int from, int by);
    void DropSelectionRow(int row);
    void ClearSelection();

    // Geometry.
    int ClientWidth() const;
    int ClientHeight() const;
    int TopLeftIndex(const GridAxis& axis, int fixed, int position) const;
    int HitIndex(const GridAxis& axis, int fixed, int topLeft, int coordinate, bool allowFixed, bool zeroSizeCapture) const;
    int VisibleTolerance() const;
    QRect DrawRectForCell(const QRect& cellRect) const;

    // Drawing.
    void DrawBox(QPainter& painter, const CGridCell& cell, QRect& rect) const;
    void DrawImage(QPainter& painter, const CGridCell& cell, QRect& rect, bool centreWhenNoText) const;

    // Selection.
    void ApplySelectedCells(std::set<CellId> cells);
    void OnSelecting(const CellId& cell);
    bool IsRowHidden(int row) const { return m_rowHeights.Size(row) == 0; }
    bool IsColumnHidden(int column) const { return m_columnWidths.Size(column) == 0; }

    // Input.
    bool StepTarget(unsigned key, bool shift, bool ctrl, CellId& target);
    bool MoveTarget(unsigned key, bool shift, bool ctrl, CellId& target);
    bool IsHidden(const CellId& cell) const;
    int ColumnLeft(int column) const;
    int RowTop(int row) const;
    void UpdateHoverMode(const QPoint& point);
    // Focuses what a press or a selecting drag at cell focuses.
    void FocusCellAt(const CellId& cell);
    void NotifyBeginDrag();
    bool IsOverColumnDivider(const QPoint& point) const;
    bool IsOverRowDivider(const QPoint& point) const;
    int ColumnToSize(const QPoint& point, const CellId& cell) const;
    int RowToSize(const QPoint& point, const CellId& cell) const;
    void SetMouseCursor();
    void MoveResizeLine(const QPoint& point);
    void StartAutoScroll();
    void StopAutoScroll();
    void ShowTitleTip(const QPoint& point);

    // Editing and the clipboard.
    QRect EditorRect(int row, int column) const;
    void SetDropMark(const CellId& cell, bool on);

    // Sorting.
    struct CellSortValue;
    struct SortColumn;
    int ColumnSortKind(int column) const;
    CellSortValue SortValueOf(int row, int column, int kind, bool natural, bool withKey) const;
    static int CompareSortValues(const CellSortValue& a, const CellSortValue& b, int kind, bool natural);
    int CompareCached(SortColumn& sortColumn, int first, int a, int b) const;
    std::vector<int> ColumnRanks(SortColumn& sortColumn, int first) const;
    void ShellSortRows(int first, int end, const std::function<bool(int, int)>& after);
    void PermuteRows(int first, const std::vector<int>& order);
    void SortByHeading(const CellId& cell);

    // Printing.
    std::vector<int> PrintPageStarts() const;
    void PrintRows(QPainter* dc, int firstRow);
    void PrintRowCells(QPainter* dc, int row, int top, bool firstOfBlock, bool lineAbove, bool horizontal,
                       bool vertical, bool fixed);

    int m_controlId = 0;
    QList<QPixmap> m_images;
    bool m_modified = false;
    bool m_redraw = true;
    bool m_newEntryRow = false;
    bool m_inResize = false;
    int m_fixedRows = 0;
    int m_fixedColumns = 0;

    std::vector<CellRow> m_cells;
    std::vector<RowRecord> m_rowRecords;
    std::vector<ColumnRecord> m_columnRecords;
    GridAxis m_rowHeights;
    GridAxis m_columnWidths;
    std::vector<SortKey> m_sortKeys;

    // The largest scroll positions the bars reach.
    int m_vertMax = 0;
    int m_horzMax = 0;
    int m_wheelRemainder = 0;

    CellId m_focusCell;
    CellId m_clickDownCell;
    CellId m_anchorCell;
    std::set<CellId> m_selectedCells;
    std::set<int> m_selectedRows;
    // What was selected when a Ctrl+click began; the click's selection is added to it.
    std::set<CellId> m_savedSelectedCells;
    std::set<int> m_savedSelectedRows;

    int m_mouseMode = MOUSE_NOTHING;
    bool m_captured = false;
    QPoint m_pressPoint;
    QPoint m_lastMousePoint;
    int m_sizingIndex = -1;
    bool m_resizeLineShown = false;
    int m_autoScrollTimer = 0;

    // A child window of the grid, made when title tips are enabled.
    CTitleTip* m_titleTip = nullptr;

    std::unique_ptr<CClipboardOps> m_clipboardOps;
    std::unique_ptr<CGridDropTarget> m_dropTarget;
    // The cell that carries the drop mark of a drag over the grid.
    CellId m_dropCell;

    // Print metrics, from OnBeginPrinting: the print font's character size, the device page
    // size, the logical page size and the height left for rows on a page.
    std::unique_ptr<QFont> m_printFont;
    QSize m_printCharSize;
    QSize m_printPageSize;
    QSize m_printLogicalPageSize;
    int m_printBodyHeight = 0;
};
