/*
 * Moves the first visible cell and keeps the scroll bar in step with it. Scroll bar actions, wheel
 * notches and page moves end in SetTopIndex, which alone here changes m_top, clamps it, and then
 * notifies, redraws and reports the layout. In the other direction UpdateScrollBars derives range
 * and position from the count, grid and m_top, and SetScrollInfo applies them and decides whether
 * the bar is shown. LastPageStart and UpdateScrollBars use matching arithmetic, so a change to one
 * needs the same change in the other.
 */
#include "shell/controls/ownercellctl.h"

#include "shell/controls/ownercellctl_p.h"

#include <QAbstractSlider>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <cstdlib>

namespace {

// One notch of a wheel.
constexpr int kWheelDelta = 120;

} // namespace

// With 10 cells in 3 columns and 2 rows the result is 10 - 1 - 3 = 6, so cells 6 to 9 end the
// list. In horizontal mode 10 cells and a page of 4 give 7, which leaves one empty position after
// the last cell. A short list makes the result negative, so callers must clamp it.
int COwnerCellCtl::LastPageStart() const
{
    const int count = GetCount();
    if (IsHorizontalMode())
        return count + 1 - PageSize();
    return count - count % m_columns - (m_rows - 1) * m_columns;
}

bool COwnerCellCtl::IsCellVisible(const CellRef& cell) const
{
    const int index = Resolve(cell);
    return index >= m_top && index < m_top + PageSize();
}

void COwnerCellCtl::SetTopIndex(const CellRef& cell)
{
    const int count = GetCount();
    // The index is limited to the list before the page limit applies, because with a page of one
    // cell LastPageStart equals the count, one past the last cell. An unknown id arrives as -1 and
    // becomes 0. The inner max keeps the clamp's bounds in order for an empty list.
    const int index = std::clamp(Resolve(cell), 0, std::max(0, count - 1));
    const int top = std::clamp(index, 0, std::max(0, LastPageStart()));
    if (top == m_top)
        return;
    // m_top is set before the callback so that an owner asking for the top index there gets the
    // new one.
    m_top = top;
    Call(&COwnerCellCtlOwner::OnCellTopChanged, &COwnerCellCtl::DoCellTopChanged);
    Redraw();
    if (m_redraw)
        ReportLayoutChanged();
}

void COwnerCellCtl::ScrollToCell(const CellRef& cell)
{
    const int index = Resolve(cell);
    // Rounds down to the start of the row: with 3 columns, cell 7 gives 6.
    SetTopIndex(CellRef::ByIndex(index - index % m_columns));
}

void COwnerCellCtl::EnsureVisible(const CellRef& cell)
{
    const int index = Resolve(cell);
    if (IsCellVisible(CellRef::ByIndex(index)))
        return;
    int top = 0;
    // Horizontally the page moves as little as possible: with cells 2 to 5 visible, cell 8 gives
    // top 5 and so shows 5 to 8, while a cell before the page becomes the first. By rows, the
    // cell's row goes to the top, as far as SetTopIndex allows.
    if (IsHorizontalMode())
        top = index >= m_top + PageSize() ? index + 1 - PageSize() : index;
    else
        top = index - index % m_columns;
    if (top != m_top)
        SetTopIndex(CellRef::ByIndex(top));
}

void COwnerCellCtl::PageUp()
{
    if (m_top > 0)
        ScrollToCell(CellRef::ByIndex(std::max(m_top - PageSize(), 0)));
}

void COwnerCellCtl::PageDown()
{
    const int n = PageSize();
    // A full step is taken only while more than two pages remain from the top cell; otherwise the
    // target lies in the last page's first row. With 20 cells, 3 columns and 2 rows, top 6 moves
    // to 12, and top 12 gives 17, which ScrollToCell rounds to 15.
    const int target = m_top + 2 * n < GetCount() ? m_top + n : GetCount() + (1 - m_rows) * m_columns;
    ScrollToCell(CellRef::ByIndex(target));
}

void COwnerCellCtl::OnScroll(int code, int position)
{
    const bool horizontal = IsHorizontalMode();
    // A control without a scroll style has no lines to scroll by.
    const int line = horizontal ? 1 : (m_style & WS_VSCROLL) ? m_columns : 0;
    switch (code) {
    case SB_LINEUP:
        if (line != 0 && m_top - line >= 0)
            SetTopIndex(CellRef::ByIndex(m_top - line));
        break;
    case SB_LINEDOWN:
        if (line != 0 && m_top + line < GetCount())
            SetTopIndex(CellRef::ByIndex(m_top + line));
        break;
    case SB_PAGEUP:
        PageUp();
        break;
    case SB_PAGEDOWN:
        PageDown();
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        if (horizontal)
            SetTopIndex(CellRef::ByIndex(position));
        else
            ScrollToCell(CellRef::ByIndex(position * m_columns));
        break;
    default:
        break;
    }
}

void COwnerCellCtl::DoCellMouseWheel(int, const QRect&, unsigned, short delta, const QPoint&)
{
    // A delta of -360 makes three line-down steps; a delta below one notch scrolls nothing.
    const int notches = std::abs(int(delta)) / kWheelDelta;
    for (int i = 0; i < notches; ++i)
        OnScroll(delta > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
}

void COwnerCellCtl::UpdateScrollBars()
{
    const int count = GetCount();
    const bool single = PageSize() < 2;
    ScrollInfo info;
    if (IsHorizontalMode()) {
        info.pos = m_top;
        info.page = m_columns;
        // The bar's last position is max - page + 1, so max = count lets it reach LastPageStart.
        // With one cell per page that would run one past the last cell, hence the - 1.
        info.max = single ? count - 1 : count;
    } else {
        info.pos = m_top / m_columns;
        info.page = m_rows;
        info.max = single ? count / m_columns - 1 : count / m_columns;
    }
    if (count == 0)
        info.max = -1;
    SetScrollInfo(info);
}

void COwnerCellCtl::SetScrollStyle(unsigned style)
{
    // If both styles are given, horizontal wins, since IsHorizontalMode tests only that bit.
    m_style = style & (WS_HSCROLL | WS_VSCROLL);
    delete m_scrollBar;
    m_scrollBar = nullptr;
    m_scrollBarShown = false;
    if (m_style != 0) {
        m_scrollBar = new QScrollBar(IsHorizontalMode() ? Qt::Horizontal : Qt::Vertical, this);
        m_scrollBar->setFocusPolicy(Qt::NoFocus);
        m_scrollBar->hide();
        // actionTriggered comes from user actions and not from setValue, so SetScrollInfo can move
        // the bar without scrolling the control again.
        connect(m_scrollBar, &QAbstractSlider::actionTriggered, this, &COwnerCellCtl::OnScrollBarAction);
    }
    LayoutScrollBar();
    update();
    if (m_redraw)
        ReportLayoutChanged();
}

void COwnerCellCtl::SetScrollInfo(const ScrollInfo& info)
{
    if (!m_scrollBar)
        return;
    m_scrollInfo = info;
    const int page = std::max(1, info.page);
    const bool fits = info.max - info.min + 1 <= info.page;
    // For a range of 0 to 3 and a page of 2 the last position is 2. The max keeps last from
    // falling below min, which the clamp of the position relies on.
    const int last = std::max(info.min, info.max - page + 1);
    m_scrollBar->setRange(info.min, last);
    m_scrollBar->setPageStep(page);
    m_scrollBar->setSingleStep(1);
    m_scrollBar->setValue(std::clamp(info.pos, info.min, last));
    // Without the hide flag the bar stays, disabled while everything fits.
    m_scrollBar->setEnabled(!fits);
    const bool shown = !(m_flags & HideScrollBar) || !fits;
    if (shown == m_scrollBarShown)
        return;
    // Recorded before the layout report, so that a call made during the report with the same
    // outcome returns at the check above instead of repeating the layout.
    m_scrollBarShown = shown;
    LayoutScrollBar();
    // The client area changed size: as after a resize, every cell moved.
    m_deferred.clear();
    update();
    if (m_redraw)
        ReportLayoutChanged();
}

void COwnerCellCtl::LayoutScrollBar()
{
    if (!m_scrollBar || !m_scrollBarShown) {
        setContentsMargins(0, 0, 0, 0);
        if (m_scrollBar)
            m_scrollBar->hide();
        return;
    }
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_scrollBar);
    if (IsHorizontalMode()) {
        setContentsMargins(0, 0, 0, extent);
        m_scrollBar->setGeometry(0, height() - extent, width(), extent);
    } else {
        setContentsMargins(0, 0, extent, 0);
        m_scrollBar->setGeometry(width() - extent, 0, extent, height());
    }
    m_scrollBar->show();
}

void COwnerCellCtl::OnScrollBarAction(int action)
{
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
        OnScroll(SB_LINEDOWN, 0);
        break;
    case QAbstractSlider::SliderSingleStepSub:
        OnScroll(SB_LINEUP, 0);
        break;
    case QAbstractSlider::SliderPageStepAdd:
        OnScroll(SB_PAGEDOWN, 0);
        break;
    case QAbstractSlider::SliderPageStepSub:
        OnScroll(SB_PAGEUP, 0);
        break;
    case QAbstractSlider::SliderMove:
        // During this signal sliderPosition already holds the dragged position, while value is
        // still the old one.
        OnScroll(SB_THUMBTRACK, m_scrollBar->sliderPosition());
        break;
    case QAbstractSlider::SliderToMinimum:
        OnScroll(SB_TOP, 0);
        break;
    case QAbstractSlider::SliderToMaximum:
        OnScroll(SB_BOTTOM, 0);
        break;
    default:
        break;
    }
    // The bar shows where the control went, not where the action alone would have put it:
    // the slider settles on the value the layout report set (or kept).
    if (m_scrollBar)
        m_scrollBar->setSliderPosition(m_scrollBar->value());
}
