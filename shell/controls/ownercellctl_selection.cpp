/*
 * Keeps the set of selected cells together with the anchor, where a Shift range starts, and the
 * caret, from which the navigation keys move. Clicks and keys choose between SetSelection, which
 * replaces the set, SetCellSelected, which changes one cell, and ExtendSelection, which builds a
 * range out of single changes. The set is a map ordered by index whose values are sequence numbers
 * from a rising counter. It is updated before the owner is told or a cell is redrawn, so queries
 * made then see the new state.
 */
#include "shell/controls/ownercellctl.h"

#include "shell/controls/mousekeyflags.h"
#include "shell/controls/ownercellctl_p.h"
#include "shell/controls/virtualkeys.h"

#include <algorithm>

int COwnerCellCtl::IsSelected(const CellRef& cell) const
{
    const auto found = m_selection.find(ValidIndex(cell));
    return found == m_selection.end() ? 0 : found->second;
}

COwnerCellCtl::CellPos COwnerCellCtl::GetFirstSelected() const
{
    if (m_selection.empty())
        return {};
    // The map is ordered by index, so this is the lowest selected cell and not the one selected
    // earliest.
    const int index = m_selection.begin()->first;
    return {index, m_cells[index].id};
}

COwnerCellCtl::CellPos COwnerCellCtl::GetNextSelected(const CellRef& cell) const
{
    const int from = ValidIndex(cell);
    if (from < 0)
        return {};
    // The given cell itself counts, so a caller walking the selection passes the last result's
    // index plus one; past the last cell that names no cell and ends the walk.
    const auto found = m_selection.lower_bound(from);
    if (found == m_selection.end())
        return {};
    return {found->first, m_cells[found->first].id};
}

void COwnerCellCtl::SetSelection(const CellRef& cell, bool ensureVisible)
{
    const int index = ValidIndex(cell);
    const bool already =
        index < 0 ? m_selection.empty() : m_selection.size() == 1 && m_selection.begin()->first == index;
    if (already)
        return;

    std::map<int, int> previous;
    // The old set is kept aside to redraw the cells that drop out and to let a cell that stays
    // keep its sequence number: from {2: 1, 5: 2, 7: 3}, selecting 5 leaves {5: 2}.
    previous.swap(m_selection);
    const auto found = previous.find(index);
    const bool wasSelected = found != previous.end();
    bool changed = index >= 0 && !wasSelected;
    if (index >= 0) {
        m_selection.emplace(index, wasSelected ? found->second : ++m_selectionCounter);
        m_anchor = index;
        m_caret = index;
    }
    for (const auto& [other, sequence] : previous) {
        if (other == index)
            continue;
        RedrawCell(CellRef::ByIndex(other));
        changed = true;
    }
    // Clearing to none is reported, with index -1, only under ReportClearedSelection; the
    // deselected cells have been redrawn either way.
    if (changed && (index >= 0 || (m_flags & ReportClearedSelection))) {
        Call(&COwnerCellCtlOwner::OnCellSelectionChanged, &COwnerCellCtl::DoCellSelectionChanged, index);
        RedrawCell(CellRef::ByIndex(index));
    }
    if (ensureVisible && index >= 0 && !IsCellVisible(CellRef::ByIndex(index)))
        EnsureVisible(CellRef::ByIndex(index));
}

void COwnerCellCtl::SetCellSelected(const CellRef& cell, bool select)
{
    const int index = ValidIndex(cell);
    // A cell already in the wanted state is left alone, so it keeps its sequence number and causes
    // no report.
    if (index < 0 || (m_selection.count(index) != 0) == select)
        return;
    if (select)
        m_selection.emplace(index, ++m_selectionCounter);
    else
        m_selection.erase(index);
    Call(&COwnerCellCtlOwner::OnCellSelectionChanged, &COwnerCellCtl::DoCellSelectionChanged, index);
    RedrawCell(CellRef::ByIndex(index));
    // A single remaining cell becomes the anchor: deselecting 3 from {3, 6} makes 6 the start of
    // the next Shift range.
    if (m_selection.size() == 1)
        m_anchor = m_selection.begin()->first;
}

void COwnerCellCtl::ExtendSelection(const CellRef& cell)
{
    if (m_anchor < 0) {
        SetSelection(cell, true);
        return;
    }
    const int index = ValidIndex(cell);
    if (index < 0)
        return;
    // A local copy, because SetCellSelected can move m_anchor while the loops below still need the
    // original end of the range.
    const int anchor = m_anchor;
    m_caret = index;
    const int lo = std::min(anchor, index);
    const int hi = std::max(anchor, index);
    // Iterates over a copy, since deselecting erases from m_selection and would invalidate the
    // iterator.
    const std::map<int, int> selection = m_selection;
    for (const auto& [selected, sequence] : selection) {
        if (selected < lo || selected > hi)
            SetCellSelected(CellRef::ByIndex(selected), false);
    }
    // Walks from the anchor towards the cell so that newly selected cells are numbered in that
    // order: anchor 5 and cell 3 give 5, 4, 3. Testing for the end after selecting includes the
    // cell itself and covers a range of one.
    const int step = index >= anchor ? 1 : -1;
    for (int i = anchor;; i += step) {
        SetCellSelected(CellRef::ByIndex(i), true);
        if (i == index)
            break;
    }
}

void COwnerCellCtl::DoCellClick(unsigned flags, int index)
{
    const CellRef cell = CellRef::ByIndex(index);
    // Ctrl is tested first, so Ctrl and Shift together toggle the cell.
    if ((m_flags & MultipleSelection) && (flags & MK_CONTROL))
        SetCellSelected(cell, IsSelected(cell) == 0);
    else if ((m_flags & MultipleSelection) && (flags & MK_SHIFT))
        ExtendSelection(cell);
    else
        SetSelection(cell, true);
}

void COwnerCellCtl::OnNavigateKey(unsigned key, unsigned, unsigned flags)
{
    const int n = PageSize();
    int target = 0;
    switch (key) {
    case VK_PRIOR:
        // With several cells per page the page moves first and the caret follows by a whole page;
        // with one cell per page the key is a single step and EnsureVisible does the scrolling.
        if (n > 1) {
            PageUp();
            target = m_caret - n;
        } else {
            target = m_caret - 1;
        }
        break;
    case VK_NEXT:
        if (n > 1) {
            PageDown();
            target = m_caret + n;
        } else {
            target = m_caret + 1;
        }
        break;
    case VK_END:
        target = GetCount() - 1;
        break;
    case VK_HOME:
        target = 0;
        break;
    case VK_LEFT:
        target = m_caret - 1;
        break;
    case VK_RIGHT:
        target = m_caret + 1;
        break;
    case VK_UP:
        target = m_caret - m_columns;
        break;
    case VK_DOWN:
        target = m_caret + m_columns;
        break;
    default:
        return;
    }
    if (target >= 0 && target < GetCount()) {
        if ((m_flags & MultipleSelection) && (flags & MK_SHIFT))
            ExtendSelection(CellRef::ByIndex(target));
        else
            SetSelection(CellRef::ByIndex(target), true);
    }
    // Also runs for a target outside the list: the selection stays and the view goes to the
    // nearest end. With 3 columns, Up from cell 2 gives -1, which scrolls to the top. It also
    // brings the cell into view after ExtendSelection, which does not scroll when an anchor
    // exists.
    EnsureVisible(CellRef::ByIndex(target));
}
