/*
 * Keeps a list of cells, each with a key and a copied variant value, and shows a page of them in a
 * grid that starts at m_top. A cell is addressed by index or by an id that stays with it; m_idMap
 * and m_selection both depend on the index, so insertions, deletions and swaps have to update them
 * along with m_cells. Events go through Call, which takes an owner method and the control's own Do
 * method for the same event. DoPaint draws the page, while declined cells wait in m_deferred for
 * OnIdle and delayed ones in m_pending for the timer.
 */
#include "shell/controls/ownercellctl.h"

#include "foundation/errors/capturedexception.h"
#include "shell/controls/controlslog.h"
#include "shell/controls/ownercellctl_p.h"

#include "foundation/errors/myexception.h"

#include <QPainter>

#include <algorithm>
#include <utility>

namespace {

constexpr char kSourceFile[] = "ownercellctl";
// The queue draws one cell per tick once its first delay has passed.
constexpr int kQueueTick = 10;

} // namespace

COwnerCellCtl::COwnerCellCtl(int columns, int rows, int flags, COwnerCellCtlOwner* owner, QWidget* parent)
    : COwnerCtl(owner, parent)
    , m_flags(flags)
    , m_columns(std::max(1, columns))
    , m_rows(std::max(1, rows))
{
    // Single shot, because OnCellTimer starts the next tick itself and only while cells are still
    // queued.
    m_cellTimer.setSingleShot(true);
    connect(&m_cellTimer, &QTimer::timeout, this, &COwnerCellCtl::OnCellTimer);
}

COwnerCellCtl::~COwnerCellCtl() = default;

void COwnerCellCtl::SetCellGrid(int columns, int rows)
{
    // Every position and scroll computation divides by them.
    columns = std::max(1, columns);
    rows = std::max(1, rows);
    if (columns == m_columns && rows == m_rows)
        return;
    m_columns = columns;
    m_rows = rows;
    const int n = PageSize();
    // The new top is the start of the page that holds the caret, or the old top when there is no
    // caret. With a page of 12, a caret at 17 gives 17 / 12 * 12 = 12.
    const int from = m_caret >= 0 ? m_caret : m_top;
    const int top = from / n * n;
    if (top != m_top) {
        m_top = top;
        Call(&COwnerCellCtlOwner::OnCellTopChanged, &COwnerCellCtl::DoCellTopChanged);
    }
    Redraw();
    if (m_redraw)
        ReportLayoutChanged();
}

// Returns the former state so that a caller can switch drawing off and later put back what it
// found, as ResetCells does. Only the change from off to on repaints and reports the layout;
// repeating the same state does nothing.
bool COwnerCellCtl::SetRedraw(bool redraw)
{
    const bool previous = m_redraw;
    m_redraw = redraw;
    if (redraw && !previous) {
        Redraw();
        ReportLayoutChanged();
    }
    return previous;
}

// --- Cells ------------------------------------------------------------------------------------

COwnerCellCtl::CellPos COwnerCellCtl::InsertCell(const CellRef& position, CellKey key, const VARIANT& value)
{
    const int count = GetCount();
    // An index equal to the count is allowed and appends. An id that is not in the map resolves to
    // -1 and is refused below.
    const int index = position.kind == 0 ? position.index : Resolve(position);
    if (index < 0 || index > count)
        throw CMyException(E_INVALIDARG, "E_INVALIDARG", kSourceFile, __LINE__);
    const unsigned id = ++m_nextId;
    // The value is copied before the list is touched, so a failed copy leaves the cells as they
    // were.
    oleauto::Variant copy;
    const HRESULT hr = VariantCopyInd(copy.Receive(), &value);
    if (FAILED(hr))
        throw CMyException(hr, "VariantCopyInd", kSourceFile, __LINE__);

    m_cells.insert(m_cells.begin() + index, Cell{id, key, std::move(copy)});
    bool shifted = false;
    // If the handler or a later step throws, the insertion is undone and the caller gets the
    // exception. The shifted flag records whether the selection had moved up, so that it moves
    // back only then. The id used is not given out again.
    try {
        ShiftSelection(index, 1);
        shifted = true;
        ReindexFrom(index);
        Call(&COwnerCellCtlOwner::OnCellInserted, &COwnerCellCtl::DoCellInserted, index, key);
        if (m_redraw) {
            RedrawPositionsFrom(index);
            ReportLayoutChanged();
        }
    } catch (...) {
        m_idMap.erase(id);
        m_cells.erase(m_cells.begin() + index);
        if (shifted)
            ShiftSelection(index + 1, -1);
        ReindexFrom(index);
        throw;
    }
    return {index, id};
}

// Binary search, which needs the cells to be in the order the comparison defines. The new cell is
// not in the list yet, so the comparison gets the count as its index. With 4 cells, mid is 2; if
// that cell sorts before the new one, lo becomes 3, and if cell 3 sorts after it, hi becomes 3 and
// the cell goes in at 3. An equal cell ends the search, and the new one goes in before it.
COwnerCellCtl::CellPos COwnerCellCtl::InsertSorted(CellKey key, const VARIANT& value)
{
    try {
        const int count = GetCount();
        int lo = 0;
        int hi = count;
        while (lo != hi) {
            const int mid = lo + (hi - lo) / 2;
            const int order = Call(
                &COwnerCellCtlOwner::OnCompareCells, &COwnerCellCtl::DoCompareCells, mid, m_cells[mid].key, count, key);
            if (order < 0)
                lo = mid + 1;
            else if (order > 0)
                hi = mid;
            else
                lo = hi = mid;
        }
        return InsertCell(CellRef::ByIndex(lo), key, value);
    } catch (...) {
        qCWarning(lcControls).noquote() << "A cell could not be inserted in order:" << DescribeCurrentException();
        return {};
    }
}

int COwnerCellCtl::ResetCells(int count, const CellKey* keys, const VARIANT* values)
{
    // Drawing stays off while the cells are replaced, so one repaint and one layout report at the
    // end stand for all of them, provided drawing was on before.
    const bool redraw = SetRedraw(false);
    DeleteAll();
    VARIANT zero; // a VT_INT holds nothing to free
    VariantInit(&zero);
    zero.vt = VT_INT;
    zero.intVal = 0;
    int made = 0;
    try {
        // Null keys give each cell the key 0, and null values give it the integer 0.
        for (; made < count; ++made)
            InsertCell(CellRef::ByIndex(made), keys ? keys[made] : 0, values ? values[made] : zero);
    } catch (...) {
        // The cells made so far stay; the caller learns how many there are.
        qCWarning(lcControls).noquote() << "Only" << made << "of" << count
                                        << "cells could be made:" << DescribeCurrentException();
    }
    SetRedraw(redraw);
    return made;
}

void COwnerCellCtl::DeleteCell(const CellRef& cell)
{
    try {
        // GetCell throws for a reference to no cell before anything has changed, so the index
        // below is valid.
        const CellKey key = GetCell(cell).key;
        const int index = ValidIndex(cell);
        Call(&COwnerCellCtlOwner::OnCellDeleted, &COwnerCellCtl::DoCellDeleted, key);
        m_idMap.erase(m_cells[index].id);
        // The cell's own entry has to go before the later ones move down, or the entry for index +
        // 1 would find its new place taken.
        m_selection.erase(index);
        m_cells.erase(m_cells.begin() + index);
        ReindexFrom(index);
        ShiftSelection(index + 1, -1);
        if (m_top >= GetCount())
            SetTopIndex(CellRef::ByIndex(m_top - m_columns));
        // An anchor or caret on the deleted cell or behind it is dropped; one in front of it keeps
        // its index.
        if (m_anchor >= index)
            m_anchor = -1;
        if (m_caret >= index)
            m_caret = -1;
        RedrawPositionsFrom(index);
        if (m_redraw)
            ReportLayoutChanged();
    } catch (...) {
        // A reference to no cell deletes nothing.
        qCWarning(lcControls).noquote() << "A cell could not be deleted:" << DescribeCurrentException();
    }
}

void COwnerCellCtl::DeleteAll()
{
    // The keys are copied first so that the loop does not walk m_cells while handlers run. The
    // cells are still in place during these calls and go only afterwards.
    std::vector<CellKey> keys;
    keys.reserve(m_cells.size());
    for (const Cell& cell : m_cells)
        keys.push_back(cell.key);
    for (const CellKey key : keys)
        Call(&COwnerCellCtlOwner::OnCellDeleted, &COwnerCellCtl::DoCellDeleted, key);
    m_idMap.clear();
    m_selection.clear();
    m_cells.clear();
    m_top = 0;
    m_anchor = -1;
    m_caret = -1;
    Redraw();
    if (m_redraw)
        ReportLayoutChanged();
}

void COwnerCellCtl::Sort()
{
    const int count = GetCount();
    // Shell sort with a gap that halves each round: 5 cells are compared 2 apart, then 1 apart.
    // Equal neighbours are not swapped, but the longer gaps can still change the order of equal
    // cells.
    for (int gap = count / 2; gap > 0; gap /= 2) {
        for (int i = gap; i < count; ++i) {
            for (int j = i - gap; j >= 0; j -= gap) {
                const int order = Call(&COwnerCellCtlOwner::OnCompareCells, &COwnerCellCtl::DoCompareCells, j,
                    m_cells[j].key, j + gap, m_cells[j + gap].key);
                if (order < 1)
                    break;
                SwapCells(j, j + gap);
            }
        }
    }
}

void COwnerCellCtl::SwapCells(int indexA, int indexB)
{
    const int count = GetCount();
    if (indexA < 0 || indexA >= count || indexB < 0 || indexB >= count || indexA == indexB)
        return;
    std::swap(m_cells[indexA], m_cells[indexB]);
    m_idMap[m_cells[indexA].id] = indexA;
    m_idMap[m_cells[indexB].id] = indexB;
    // Both entries are taken out before either goes back, since a key still in use would block the
    // insertion. Selection follows the cell: with only 2 selected, swapping 2 and 5 leaves 5
    // selected with its sequence number unchanged.
    auto entryA = m_selection.extract(indexA);
    auto entryB = m_selection.extract(indexB);
    if (entryA) {
        entryA.key() = indexB;
        m_selection.insert(std::move(entryA));
    }
    if (entryB) {
        entryB.key() = indexA;
        m_selection.insert(std::move(entryB));
    }
    RedrawCell(CellRef::ByIndex(indexA));
    RedrawCell(CellRef::ByIndex(indexB));
}

COwnerCellCtl::CellKey COwnerCellCtl::GetKey(const CellRef& cell) const
{
    const int index = ValidIndex(cell);
    return index < 0 ? 0 : m_cells[index].key;
}

// The position counts from the top of the page, row by row, so callers pass index - m_top.
// Multiplying before dividing spreads the rounding and leaves no gaps: a width of 100 in 3 columns
// puts the edges at 0, 33, 66 and 100. The 64-bit products keep large positions from overflowing.
QRect COwnerCellCtl::GetCellRect(int position) const
{
    const QRect client = GetClientRect();
    const qint64 width = client.width();
    const qint64 height = client.height();
    const qint64 column = position % m_columns;
    const qint64 row = position / m_columns;
    const int left = client.left() + int(width * column / m_columns);
    const int right = client.left() + int(width * (column + 1) / m_columns);
    const int top = client.top() + int(height * row / m_rows);
    const int bottom = client.top() + int(height * (row + 1) / m_rows);
    return QRect(left, top, right - left, bottom - top);
}

// An index comes back unchecked, even past the last cell; only an id is looked up. Code that goes
// on to read m_cells needs ValidIndex instead.
int COwnerCellCtl::Resolve(const CellRef& cell) const
{
    if (cell.kind == 0)
        return cell.index;
    if (cell.kind == 1) {
        const auto found = m_idMap.find(cell.id);
        if (found != m_idMap.end())
            return found->second;
    }
    return -1;
}

int COwnerCellCtl::ValidIndex(const CellRef& cell) const
{
    const int index = Resolve(cell);
    return index >= 0 && index < GetCount() ? index : -1;
}

const COwnerCellCtl::Cell& COwnerCellCtl::GetCell(const CellRef& cell) const
{
    const int index = ValidIndex(cell);
    if (index < 0)
        throw CMyException(E_INVALIDARG, "E_INVALIDARG", kSourceFile, __LINE__);
    return m_cells[index];
}

// Has to run after cells move within m_cells, or ids would lead to the wrong cells. It also enters
// the id of a newly inserted cell.
void COwnerCellCtl::ReindexFrom(int index)
{
    for (int i = index; i < GetCount(); ++i)
        m_idMap[m_cells[i].id] = i;
}

void COwnerCellCtl::ShiftSelection(int from, int by)
{
    // The entries are taken out as a group and then put back, because emplace drops an entry whose
    // key exists. With 3 and 4 selected and a shift of 1, moving 3 alone would collide with 4.
    std::vector<std::pair<int, int>> moved(m_selection.lower_bound(from), m_selection.end());
    m_selection.erase(m_selection.lower_bound(from), m_selection.end());
    for (const auto& [index, sequence] : moved)
        m_selection.emplace(index + by, sequence);
}

void COwnerCellCtl::RedrawPositionsFrom(int index)
{
    // Runs to the end of the page, not of the list, so that a position left empty by a deletion is
    // asked to repaint too.
    for (int i = std::max(index, m_top); i < m_top + PageSize(); ++i)
        RedrawCell(CellRef::ByIndex(i));
}

void COwnerCellCtl::ReportLayoutChanged()
{
    Call(&COwnerCellCtlOwner::OnCellLayoutChanged, &COwnerCellCtl::UpdateScrollBars);
}

// --- Drawing ------------------------------------------------------------------------------------

void COwnerCellCtl::RedrawCell(const CellRef& cell)
{
    const int index = Resolve(cell);
    // Only marks the area for a later paint event, whereas PaintCell draws at once and does not
    // look at m_redraw.
    if (m_redraw && IsCellVisible(CellRef::ByIndex(index)))
        update(GetCellRect(index - m_top));
}

void COwnerCellCtl::PaintCell(const CellRef& cell)
{
    const int index = ValidIndex(cell);
    if (index >= 0 && IsCellVisible(CellRef::ByIndex(index)))
        DrawCellDirect(index, DrawNow);
}

void COwnerCellCtl::RedrawCellLater(const CellRef& cell, int delay)
{
    const int index = Resolve(cell);
    if (index < 0)
        return;
    // The queue shares one timer, so each request restarts the wait for all queued cells. Three
    // cells queued together with a delay of 200 are drawn at about 200, 210 and 220 milliseconds.
    m_cellTimer.stop();
    m_pending.insert(index);
    m_cellTimer.start(delay);
}

int COwnerCellCtl::CellTimerInterval() const
{
    return m_cellTimer.isActive() ? m_cellTimer.interval() : -1;
}

void COwnerCellCtl::DrawCellBorder(QPainter* dc, const QRect& rect, bool selected, bool focused)
{
    const QColor colour = !selected ? QColor(0xC4, 0xC4, 0xC4)
        : focused                   ? QColor(0x80, 0x80, 0x80)
                                    : QColor(0xA0, 0xA0, 0xA0);
    // Four filled strips one pixel wide keep the border inside the rectangle, as QRect's right and
    // bottom are its last pixels. Focus changes the colour of a selected cell only.
    dc->fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), colour);
    dc->fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), colour);
    dc->fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), colour);
    dc->fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), colour);
}

void COwnerCellCtl::Redraw()
{
    // A full repaint covers the queued cells as well, and DoPaint collects declined ones afresh.
    ForgetQueuedCells();
    COwnerCtl::Redraw();
}

void COwnerCellCtl::RedrawNow()
{
    ForgetQueuedCells();
    COwnerCtl::RedrawNow();
}

int COwnerCellCtl::SetTimer(int interval)
{
    ForgetQueuedCells();
    return COwnerCtl::SetTimer(interval);
}

void COwnerCellCtl::ForgetQueuedCells()
{
    m_deferred.clear();
    m_pending.clear();
    m_cellTimer.stop();
}

void COwnerCellCtl::DoPaint(QPainter* dc, const QRect&, const QRect& paint)
{
    const int count = GetCount();
    for (int position = 0; position < PageSize(); ++position) {
        const QRect cell = GetCellRect(position);
        const QRect clip = cell & paint;
        if (clip.isEmpty())
            continue;
        // Positions behind the last cell are still drawn, with index -1, so that the empty part of
        // the page gets painted. They are never deferred, having no cell to come back to.
        const int index = m_top + position < count ? m_top + position : -1;
        // Saving and restoring keeps the clip, and any pen or brush a handler sets, from reaching
        // the next cell.
        dc->save();
        dc->setClipRect(clip);
        if ((m_flags & DeferredDrawing) && index >= 0) {
            // A false result means the handler declined to draw now; OnIdle later asks again for
            // that index with DrawDeclined.
            if (!Call(
                    &COwnerCellCtlOwner::OnDrawCell, &COwnerCellCtl::DoDrawCell, dc, index, cell, clip, DrawOrDecline))
                m_deferred.insert(index);
        } else {
            Call(&COwnerCellCtlOwner::OnDrawCell, &COwnerCellCtl::DoDrawCell, dc, index, cell, clip, DrawNow);
        }
        dc->restore();
    }
}

void COwnerCellCtl::DrawCellDirect(int index, int mode)
{
    const QRect cell = GetCellRect(index - m_top);
    PaintDirect(cell, [&](QPainter* dc) {
        dc->setClipRect(cell);
        Call(&COwnerCellCtlOwner::OnDrawCell, &COwnerCellCtl::DoDrawCell, dc, index, cell, cell, mode);
    });
    // The cell has just been drawn, so a deferred drawing of it is no longer needed.
    m_deferred.erase(index);
}

bool COwnerCellCtl::OnIdle()
{
    if (m_deferred.empty())
        return false;
    // One cell per call keeps idle work short. The index leaves the queue before drawing, and
    // since cells may have been deleted or scrolled away meanwhile, it is checked again. The
    // result is true even when nothing was drawn; false comes only once the queue is empty.
    const int index = *m_deferred.begin();
    m_deferred.erase(m_deferred.begin());
    if (index < GetCount() && IsCellVisible(CellRef::ByIndex(index)))
        DrawCellDirect(index, DrawDeclined);
    return true;
}

void COwnerCellCtl::OnCellTimer()
{
    m_cellTimer.stop();
    if (m_pending.empty())
        return;
    // Taken out before it is drawn, so a request for the same cell made during drawing stays
    // queued for a later tick.
    const int index = *m_pending.begin();
    m_pending.erase(m_pending.begin());
    // A queued position may have lost its cell since: it was redrawn when the cell went.
    if (index < GetCount() && IsCellVisible(CellRef::ByIndex(index)))
        DrawCellDirect(index, DrawNow);
    if (!m_pending.empty())
        m_cellTimer.start(kQueueTick);
}

void COwnerCellCtl::resizeEvent(QResizeEvent* event)
{
    COwnerCtl::resizeEvent(event);
    LayoutScrollBar();
    // Cells queued for idle drawing are dropped here, but those in m_pending keep their timer and
    // take their rectangle from the new size when drawn.
    m_deferred.clear();
    if (m_redraw)
        ReportLayoutChanged();
}

void COwnerCellCtl::OnAttach()
{
    if (m_redraw)
        ReportLayoutChanged();
}

// --- The control's own handling -----------------------------------------------------------------

void COwnerCellCtl::DoCellInserted(int, CellKey) {}
void COwnerCellCtl::DoCellDeleted(CellKey) {}

bool COwnerCellCtl::DoDrawCell(QPainter*, int, const QRect&, const QRect&, int)
{
    // True counts as drawn, so without other handling no cell is ever deferred.
    return true;
}

int COwnerCellCtl::DoCompareCells(int indexA, CellKey, int indexB, CellKey)
{
    // Comparing positions alone makes Sort leave the order as it is, and InsertSorted append,
    // because the new cell's index is the count.
    return indexA < indexB ? -1 : indexA > indexB ? 1 : 0;
}

void COwnerCellCtl::DoCellLButtonDown(int, const QRect&, unsigned, const QPoint&) {}
void COwnerCellCtl::DoCellLButtonUp(int, const QRect&, unsigned, const QPoint&) {}
void COwnerCellCtl::DoCellLButtonDblClk(int, const QRect&, unsigned, const QPoint&) {}
void COwnerCellCtl::DoCellRButtonDown(int, const QRect&, unsigned, const QPoint&) {}
void COwnerCellCtl::DoCellRButtonUp(int, const QRect&, unsigned, const QPoint&) {}
void COwnerCellCtl::DoCellRButtonDblClk(int, const QRect&, unsigned, const QPoint&) {}
void COwnerCellCtl::DoCellMouseMove(int, const QRect&, unsigned, const QPoint&) {}
void COwnerCellCtl::DoCellKeyUp(unsigned, unsigned, unsigned) {}
void COwnerCellCtl::DoCellChar(unsigned, unsigned, unsigned) {}

void COwnerCellCtl::DoCellRClick(unsigned flags, int index)
{
    // Right clicks share the handling of DoCellClick, with the same flags and index.
    DoCellClick(flags, index);
}

void COwnerCellCtl::DoCellDblClk(int) {}

void COwnerCellCtl::DoCellRDblClk(int index)
{
    DoCellDblClk(index);
}

void COwnerCellCtl::DoCellHover(int) {}
void COwnerCellCtl::DoCellSelectionChanged(int) {}
void COwnerCellCtl::DoCellTopChanged() {}
