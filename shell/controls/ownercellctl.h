#pragma once

#include "shell/controls/ownerctl.h"

#include "oleauto/variantvalue.h"

#include <QRect>
#include <QTimer>

#include <cstdint>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

class COwnerCellCtlOwner;
class QScrollBar;

// The grid of equal cells behind the thumbnail-style views: the cells fill the window a page
// at a time and scroll by rows (by single cells when laid out horizontally). The control
// knows nothing about content, so each view plugs in as the owner: it paints cells, compares
// them for sorting, releases whatever a cell's key refers to, and is told about input,
// selection and scrolling. Everything views would otherwise each redo lives here: the list,
// selection with anchor and caret, the top cell, the scroll bar and keyboard movement. Cells
// that are expensive to draw need not hold up a paint: a declined cell is drawn later, one
// per idle pass (OnIdle), and a single cell can be queued for a redraw on a timer
// (RedrawCellLater).
//
// A callback reaches the owner if there is one and the control's own virtual otherwise, never
// both, so a subclass and an owner cannot fight over it. Overriding OnCellLayoutChanged hands
// the owner the scroll bar; overriding OnCellClick hands it mouse selection.
class COwnerCellCtl : public COwnerCtl {
    Q_OBJECT

public:
    // The owner's value for a cell, as a rule a pointer to the owner's data; the control never
    // looks at it.
    using CellKey = std::uintptr_t;

    // How a caller names a cell: by index (kind 0) or by id (kind 1). An id the control does
    // not hold, or any other kind, names no cell (index -1).
    struct CellRef {
        int kind = 0;
        int index = -1;
        unsigned id = 0;

        static CellRef ByIndex(int index) { return {0, index, 0}; }
        static CellRef ById(unsigned id) { return {1, -1, id}; }
    };

    // What the control returns for a cell; {-1, 0} is no cell.
    struct CellPos {
        int index = -1;
        unsigned id = 0;

        bool operator==(const CellPos&) const = default;
    };

    // Construction flags.
    static constexpr int DeferredDrawing = 1;        // the owner may decline cells in a paint
    static constexpr int MultipleSelection = 2;      // Ctrl and Shift select several cells
    static constexpr int HideScrollBar = 4;          // no scroll bar while everything fits
    static constexpr int ReportClearedSelection = 8; // a selection cleared to none is reported

    // Drawing modes passed to OnDrawCell.
    static constexpr int DrawNow = 0;       // a normal paint, and every empty position
    static constexpr int DrawOrDecline = 1; // returning false means "not ready, draw me later"
    static constexpr int DrawDeclined = 2;  // the idle-time draw of a declined cell

    // Window styles: WS_HSCROLL scrolls cell by cell with a horizontal bar; otherwise the
    // control scrolls by rows, with a vertical bar when WS_VSCROLL is given.
    static constexpr unsigned WS_HSCROLL = 0x00100000;
    static constexpr unsigned WS_VSCROLL = 0x00200000;

    // Scroll requests, as the scroll bar makes them (OnScroll).
    enum ScrollCode : int {
        SB_LINEUP = 0,
        SB_LINEDOWN = 1,
        SB_PAGEUP = 2,
        SB_PAGEDOWN = 3,
        SB_THUMBPOSITION = 4,
        SB_THUMBTRACK = 5,
        SB_TOP = 6,
        SB_BOTTOM = 7,
        SB_ENDSCROLL = 8,
    };

    // The scroll bar's range and page in the control's units (rows, or cells in horizontal
    // mode); the last position the bar reaches is max - page + 1.
    struct ScrollInfo {
        int min = 0;
        int max = 0;
        int page = 0;
        int pos = 0;

        bool operator==(const ScrollInfo&) const = default;
    };

    // columns and rows are at least 1; owner may be null.
    COwnerCellCtl(int columns, int rows, int flags, COwnerCellCtlOwner* owner, QWidget* parent = nullptr);
    // Frees the cells without telling the owner: owners that keep data behind keys call
    // DeleteAll first.
    ~COwnerCellCtl() override;

    // --- Set-up ----------------------------------------------------------------------------
    void SetScrollStyle(unsigned style);
    unsigned GetScrollStyle() const { return m_style; }
    int GetFlags() const { return m_flags; }
    // Changing the grid keeps the caret's page in view: the top cell jumps to where that page
    // now begins.
    void SetCellGrid(int columns, int rows);
    int GetColumns() const { return m_columns; }
    int GetRows() const { return m_rows; }
    // While off, cell invalidations and layout reports are skipped; paints still paint.
    // Returns the previous state.
    bool SetRedraw(bool redraw);

    // --- Cells -------------------------------------------------------------------------------
    // Inserts before the cell named (by index, 0 .. count; count appends). All or nothing:
    // a bad position or a failed copy of the value throws CMyException.
    CellPos InsertCell(const CellRef& position, CellKey key, const VARIANT& value);
    // Inserts where OnCompareCells places the key; {-1, 0} when anything fails.
    CellPos InsertSorted(CellKey key, const VARIANT& value);
    // Replaces every cell by count new ones with the given keys and values (either array may
    // be null: keys 0, values VT_INT 0). Returns the number of cells made.
    int ResetCells(int count, const CellKey* keys, const VARIANT* values);
    // Tells the owner, then removes the cell; a reference to no cell does nothing.
    void DeleteCell(const CellRef& cell);
    void DeleteAll();
    // Orders the cells by OnCompareCells (not stable).
    void Sort();
    // Exchanges two cells with their selection; both indexes must be in range.
    void SwapCells(int indexA, int indexB);
    int GetCount() const { return static_cast<int>(m_cells.size()); }
    // 0 for a reference to no cell.
    CellKey GetKey(const CellRef& cell) const;
    int GetTopIndex() const { return m_top; }
    // The rectangle of page position position (0 is the first visible cell); positions past
    // the page continue the pattern below the client area.
    QRect GetCellRect(int position) const;

    // --- Drawing -----------------------------------------------------------------------------
    // Invalidates the cell when it is on the page.
    void RedrawCell(const CellRef& cell);
    // Draws the cell at once when it is on the page.
    void PaintCell(const CellRef& cell);
    // Queues the cell; after delay milliseconds the queue draws one cell per 10 ms tick,
    // lowest index first. Requests for a queued cell coalesce.
    void RedrawCellLater(const CellRef& cell, int delay);
    // The wait before the next queued cell is drawn, or -1 when the queue is idle.
    int CellTimerInterval() const;
    // A one-pixel grey frame for owners: darkest when selected and focused.
    static void DrawCellBorder(QPainter* dc, const QRect& rect, bool selected, bool focused);

    // --- Selection ---------------------------------------------------------------------------
    // The cell's selection sequence number (the order cells became selected, from 1), 0 when
    // it is not selected.
    int IsSelected(const CellRef& cell) const;
    CellPos GetFirstSelected() const;
    // The selected cell with the lowest index at or after the one given.
    CellPos GetNextSelected(const CellRef& cell) const;
    // Makes the cell (none for a reference to no cell) the whole selection; the cell becomes
    // anchor and caret.
    void SetSelection(const CellRef& cell, bool ensureVisible);
    void SetCellSelected(const CellRef& cell, bool select);
    // Selects from the anchor to the cell, and only those.
    void ExtendSelection(const CellRef& cell);

    // --- Scrolling ---------------------------------------------------------------------------
    // Makes the cell (clamped into the list and the last page) the first visible one.
    void SetTopIndex(const CellRef& cell);
    // Makes the row of the cell the first visible one.
    void ScrollToCell(const CellRef& cell);
    void EnsureVisible(const CellRef& cell);
    void PageUp();
    void PageDown();
    bool CanPageUp() const { return m_top > 0; }
    bool CanPageDown() const { return m_top + PageSize() < GetCount(); }
    bool IsCellVisible(const CellRef& cell) const;
    void OnScroll(int code, int position);
    // Sets the scroll bar (for owners that take it over); nothing without a scroll style.
    void SetScrollInfo(const ScrollInfo& info);
    ScrollInfo GetScrollInfo() const { return m_scrollInfo; }
    // The bar of the scroll style, or null.
    QScrollBar* GetScrollBar() const { return m_scrollBar; }

    // --- What COwnerCtl's messages become ------------------------------------------------------
    void Redraw() override;
    void RedrawNow() override;
    int SetTimer(int interval) override;
    void DoPaint(QPainter* dc, const QRect& client, const QRect& paint) override;
    void DoLButtonDown(unsigned flags, const QPoint& point) override;
    void DoLButtonUp(unsigned flags, const QPoint& point) override;
    void DoLButtonDblClk(unsigned flags, const QPoint& point) override;
    void DoRButtonDown(unsigned flags, const QPoint& point) override;
    void DoRButtonUp(unsigned flags, const QPoint& point) override;
    void DoRButtonDblClk(unsigned flags, const QPoint& point) override;
    void DoMouseMove(unsigned flags, const QPoint& point) override;
    void DoMouseWheel(unsigned flags, short delta, const QPoint& point) override;
    void DoKeyDown(unsigned key, unsigned repeat, unsigned flags) override;
    void DoKeyUp(unsigned key, unsigned repeat, unsigned flags) override;
    void DoChar(unsigned character, unsigned repeat, unsigned flags) override;
    void OnAttach() override;

    // --- The control's own handling when it has no owner (and the owner's defaults) ----------
    // Arguments as in COwnerCellCtlOwner. The base class does nothing unless told otherwise.
    virtual void DoCellInserted(int index, CellKey key);
    virtual void DoCellDeleted(CellKey key);
    // Draws nothing and reports the cell drawn.
    virtual bool DoDrawCell(QPainter* dc, int index, const QRect& cell, const QRect& clip, int mode);
    // Keeps the list order: compares the indexes.
    virtual int DoCompareCells(int indexA, CellKey keyA, int indexB, CellKey keyB);
    virtual void DoCellLButtonDown(int index, const QRect& cell, unsigned flags, const QPoint& point);
    virtual void DoCellLButtonUp(int index, const QRect& cell, unsigned flags, const QPoint& point);
    virtual void DoCellLButtonDblClk(int index, const QRect& cell, unsigned flags, const QPoint& point);
    virtual void DoCellRButtonDown(int index, const QRect& cell, unsigned flags, const QPoint& point);
    virtual void DoCellRButtonUp(int index, const QRect& cell, unsigned flags, const QPoint& point);
    virtual void DoCellRButtonDblClk(int index, const QRect& cell, unsigned flags, const QPoint& point);
    virtual void DoCellMouseMove(int index, const QRect& cell, unsigned flags, const QPoint& point);
    // Scrolls one line per notch.
    virtual void DoCellMouseWheel(int index, const QRect& cell, unsigned flags, short delta, const QPoint& point);
    // Moves the caret and the selection with the navigation keys.
    virtual void OnNavigateKey(unsigned key, unsigned repeat, unsigned flags);
    virtual void DoCellKeyUp(unsigned key, unsigned repeat, unsigned flags);
    virtual void DoCellChar(unsigned character, unsigned repeat, unsigned flags);
    // Selects by click: plain, Ctrl toggles and Shift extends with multiple selection.
    virtual void DoCellClick(unsigned flags, int index);
    // As DoCellClick.
    virtual void DoCellRClick(unsigned flags, int index);
    virtual void DoCellDblClk(int index);
    // As DoCellDblClk.
    virtual void DoCellRDblClk(int index);
    virtual void DoCellHover(int index);
    virtual void DoCellSelectionChanged(int index);
    virtual void DoCellTopChanged();
    // Sets the scroll bar from the count, the grid and the first visible cell.
    virtual void UpdateScrollBars();

public slots:
    // One idle pass: draws the lowest declined cell. True when the idle loop should come
    // again at once (a cell was waiting).
    bool OnIdle();
    // The queue's tick: draws the lowest queued cell.
    void OnCellTimer();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Cell {
        unsigned id = 0;
        CellKey key = 0;
        oleauto::Variant value;
    };

    // Where a mouse message falls: the cell (or -1) and the rectangle passed with it.
    struct Hit {
        int index = -1;
        QRect rect;
    };

    // The owner's operation when there is an owner, else the control's own.
    template <typename R, typename... Params, typename... Args>
    R Call(R (COwnerCellCtlOwner::*ownerOp)(COwnerCellCtl*, Params...), R (COwnerCellCtl::*ownOp)(Params...),
        Args&&... args);

    int PageSize() const { return m_columns * m_rows; }
    bool IsHorizontalMode() const { return (m_style & WS_HSCROLL) != 0; }
    // The highest first visible cell.
    int LastPageStart() const;
    // The index a reference names, unchecked (by index) or -1 (unknown id, other kinds).
    int Resolve(const CellRef& cell) const;
    // The index when it names a cell of the list, else -1.
    int ValidIndex(const CellRef& cell) const;
    // The stored cell; throws CMyException(E_INVALIDARG) for a reference to no cell.
    const Cell& GetCell(const CellRef& cell) const;

    void ReindexFrom(int index);
    void ShiftSelection(int from, int by);
    void RedrawPositionsFrom(int index);
    void ReportLayoutChanged();
    void ForgetQueuedCells();
    void DrawCellDirect(int index, int mode);

    Hit HitTest(const QPoint& point) const;
    int PositionAt(const QPoint& point) const;

    void LayoutScrollBar();
    void OnScrollBarAction(int action);

    bool m_redraw = true;
    const int m_flags;
    int m_columns;
    int m_rows;
    unsigned m_style = 0;
    std::vector<Cell> m_cells;
    std::unordered_map<unsigned, int> m_idMap;
    std::map<int, int> m_selection; // index -> sequence number
    int m_top = 0;
    int m_anchor = -1;
    int m_caret = -1;
    unsigned m_nextId = 0;
    int m_selectionCounter = 0;
    std::set<int> m_deferred; // declined in a paint, drawn at idle time
    std::set<int> m_pending;  // queued by RedrawCellLater
    QTimer m_cellTimer;
    QScrollBar* m_scrollBar = nullptr;
    bool m_scrollBarShown = false;
    ScrollInfo m_scrollInfo;
};
