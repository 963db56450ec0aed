// Sorting the non-fixed rows by a list of keys, by an owner's comparison, and by heading
// clicks in row mode. Rows compare by their columns' template kinds: texts by the locale's
// collation (optionally in natural order), typed columns by the values their texts parse to.
//
// The Shell sort runs over the row indexes, the rows themselves staying in place, and the
// order found is applied to the rows once at the end. Every comparison sees the rows as they
// were, so the outcome is what exchanging the rows step by step gives, at a fraction of the
// cost; each cell's sort value is worked out once, when a comparison first needs it. Sorting
// by keys compares the cells only in stable sorts and lets the Shell sort compare ranks.
#include "shell/controls/gridctrl.h"

#include "foundation/events/waitcursor.h"
#include "shell/controls/gridcellvalue.h"
#include "shell/controls/gridsorttext.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QGuiApplication>

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <optional>
#include <utility>
#include <unordered_map>

// What a cell compares by in its column.
struct CGridCtrl::CellSortValue {
    // Typed kinds: whether the text parsed to nothing.
    bool empty = true;
    // Integer and Currency.
    std::int64_t integer = 0;
    // Real and Date.
    double real = 0.0;
    // Text kinds: the text compared, and its collation key when one was made.
    QString text;
    std::optional<QCollatorSortKey> key;
};

namespace {

// How a column kind compares.
enum class SortBy { Text, ListText, Nothing, Integer, Real, Currency, Parsed };

SortBy SortByForKind(int kind)
{
    switch (kind) {
    case GridTypes::CellKind::Text:
    case GridTypes::CellKind::String: return SortBy::Text;
    case GridTypes::CellKind::List: return SortBy::ListText;
    case GridTypes::CellKind::OwnerText:
    case GridTypes::CellKind::Expander:
    case GridTypes::CellKind::Button: return SortBy::Nothing;
    case GridTypes::CellKind::Integer: return SortBy::Integer;
    case GridTypes::CellKind::Real:
    case GridTypes::CellKind::Date: return SortBy::Real;
    case GridTypes::CellKind::Currency: return SortBy::Currency;
    default: return SortBy::Parsed;
    }
}

template <typename T>
int CompareNumbers(T a, T b)
{
    return (a > b) - (a < b);
}

// Each of the items 0 <= i < count gets its place among the distinct places a stable sort by
// after(a, b) ("a belongs after b") gives them: 0 for the first, one rank for items that
// order neither way.
template <typename After>
std::vector<int> DenseRanks(int count, const After& after)
{
    std::vector<int> sorted(static_cast<std::size_t>(count));
    std::iota(sorted.begin(), sorted.end(), 0);
    std::stable_sort(sorted.begin(), sorted.end(), [&after](int a, int b) { return after(b, a); });
    std::vector<int> ranks(static_cast<std::size_t>(count));
    int rank = 0;
    for (std::size_t position = 0; position < sorted.size(); ++position) {
        if (position > 0 && after(sorted[position], sorted[position - 1]))
            ++rank;
        ranks[static_cast<std::size_t>(sorted[position])] = rank;
    }
    return ranks;
}

// The Shell sort with the gaps n / 2, n / 4, ... 1 over the entries; after(a, b) tells
// whether entry a belongs after entry b.
template <typename Entry, typename After>
void ShellSort(std::vector<Entry>& entries, const After& after)
{
    const int count = static_cast<int>(entries.size());
    for (int gap = count / 2; gap > 0; gap /= 2) {
        for (int i = 0; i < count - gap; ++i) {
            for (int j = i; j >= 0; j -= gap) {
                Entry& lower = entries[static_cast<std::size_t>(j)];
                Entry& upper = entries[static_cast<std::size_t>(j + gap)];
                if (!after(lower, upper))
                    break;
                std::swap(lower, upper);
            }
        }
    }
}

} // namespace

// Where the sort comparisons come from: one column with its kind and natural-order flag,
// and the sort values of its cells as far as they were needed, by the row's index before
// the sort.
struct CGridCtrl::SortColumn {
    int column = 0;
    int kind = CellKind::Text;
    bool natural = false;
    std::vector<std::optional<CellSortValue>> values;
};

int CGridCtrl::ColumnSortKind(int column) const
{
    const ItemInfo& cellTemplate = m_columnRecords[static_cast<std::size_t>(column)].cellTemplate;
    return (cellTemplate.mask & ItemMask::Kind) ? cellTemplate.kind : CellKind::Text;
}

CGridCtrl::CellSortValue CGridCtrl::SortValueOf(int row, int column, int kind, bool natural, bool withKey) const
{
    CellSortValue value;
    const SortBy by = SortByForKind(kind);
    if (by == SortBy::Text || by == SortBy::ListText) {
        value.text = by == SortBy::Text ? GetItemTextUpper(row, column)
                                        : GetListTextForValue(column, GetItemValue(row, column));
        // Natural keys hold the prefix of the usual width; texts with longer numbers are
        // compared pair by pair, with the width the pair needs.
        if (withKey && !natural)
            value.key = CellCollator().sortKey(value.text);
        else if (withKey && NaturalSortNumber(value.text).size() <= 10)
            value.key = CellCollator().sortKey(NaturalSortPrefix(value.text) + value.text);
        return value;
    }
    if (by == SortBy::Nothing)
        return value;
    const oleauto::Variant parsed = ParseCellText(kind, GetItemText(row, column));
    const VARIANT& v = parsed.get();
    switch (v.vt) {
    case VT_I4:
        value.integer = v.lVal;
        break;
    case VT_R8:
        value.real = v.dblVal;
        break;
    case VT_DATE:
        value.real = v.date;
        break;
    case VT_CY:
        value.integer = v.cyVal.int64;
        break;
    default:
        return value;
    }
    value.empty = false;
    return value;
}

int CGridCtrl::CompareSortValues(const CellSortValue& a, const CellSortValue& b, int kind, bool natural)
{
    switch (SortByForKind(kind)) {
    case SortBy::Text:
    case SortBy::ListText:
        if (a.key && b.key)
            return std::clamp(a.key->compare(*b.key), -1, 1);
        return CompareCellTexts(a.text, b.text, natural);
    case SortBy::Nothing: return 0;
    default: break;
    }
    if (a.empty || b.empty)
        return CompareNumbers(b.empty, a.empty);
    switch (SortByForKind(kind)) {
    case SortBy::Integer:
    case SortBy::Currency: return CompareNumbers(a.integer, b.integer);
    case SortBy::Real: return CompareNumbers(a.real, b.real);
    default: return 0;
    }
}

int CGridCtrl::CompareRowsByColumn(int a, int b, int column) const
{
    if (column < 0 || column >= GetColumnCount())
        return 0;
    const int kind = ColumnSortKind(column);
    const bool natural = GetColumnValue(column) & ColumnFlags::NaturalOrder;
    return CompareSortValues(SortValueOf(a, column, kind, natural, false), SortValueOf(b, column, kind, natural, false),
                             kind, natural);
}

// The cells' sort values are made on first use and kept for the rest of the sort.
int CGridCtrl::CompareCached(SortColumn& sortColumn, int first, int a, int b) const
{
    const auto valueOf = [&](int row) -> const CellSortValue& {
        std::optional<CellSortValue>& slot = sortColumn.values[static_cast<std::size_t>(row - first)];
        if (!slot)
            slot = SortValueOf(row, sortColumn.column, sortColumn.kind, sortColumn.natural, true);
        return *slot;
    };
    const CellSortValue& valueA = valueOf(a);
    const CellSortValue& valueB = valueOf(b);
    return CompareSortValues(valueA, valueB, sortColumn.kind, sortColumn.natural);
}

// The ranks of the rows first <= r < first + values' size in one column, by the row's index
// from first. Texts repeat a lot in a column (names, classes, places), and rows of the same
// compared text compare equal, so a text column ranks each distinct text once.
std::vector<int> CGridCtrl::ColumnRanks(SortColumn& sortColumn, int first) const
{
    const int count = static_cast<int>(sortColumn.values.size());
    if (SortByForKind(sortColumn.kind) != SortBy::Text)
        return DenseRanks(count, [&](int a, int b) { return CompareCached(sortColumn, first, first + a, first + b) > 0; });
    std::unordered_map<QString, int> textIndexes;
    std::vector<int> textOfRow(static_cast<std::size_t>(count));
    std::vector<int> rowOfText;
    for (int index = 0; index < count; ++index) {
        const auto [found, added] = textIndexes.emplace(GetItemTextUpper(first + index, sortColumn.column),
                                                       static_cast<int>(rowOfText.size()));
        if (added)
            rowOfText.push_back(first + index);
        textOfRow[static_cast<std::size_t>(index)] = found->second;
    }
    const std::vector<int> textRanks = DenseRanks(static_cast<int>(rowOfText.size()), [&](int a, int b) {
        return CompareCached(sortColumn, first, rowOfText[static_cast<std::size_t>(a)], rowOfText[static_cast<std::size_t>(b)]) > 0;
    });
    std::vector<int> ranks(static_cast<std::size_t>(count));
    for (std::size_t index = 0; index < ranks.size(); ++index)
        ranks[index] = textRanks[static_cast<std::size_t>(textOfRow[index])];
    return ranks;
}

void CGridCtrl::SortRows(int column, bool ascending)
{
    m_sortKeys = {SortKey{column, ascending}};
    SortRowsByKeys(m_sortKeys, m_fixedRows, GetRowCount(false));
}

void CGridCtrl::Resort()
{
    SortRowsByKeys(m_sortKeys, m_fixedRows, GetRowCount(false));
}

void CGridCtrl::SortRowsByKeys(const std::vector<SortKey>& keys, int firstRow, int endRow)
{
    if (endRow == -1)
        endRow = GetRowCount(false);
    SendNotify(-1, -1, -1, -1, GN_SORTSTARTING);
    const int first = std::max(0, firstRow);
    const int end = std::min(endRow, GetRowCount(false));
    const int count = std::max(0, end - first);

    const auto sortColumn = [&](int column) {
        SortColumn result;
        result.column = column;
        result.kind = ColumnSortKind(column);
        result.natural = GetColumnValue(column) & ColumnFlags::NaturalOrder;
        result.values.resize(static_cast<std::size_t>(count));
        return result;
    };
    // The keys decide first; then, ascending, every other non-fixed column and then every
    // fixed column that takes part in tie-breaks. A key's column would only compare equal
    // again, so it is not compared twice.
    std::vector<SortColumn> keyColumns;
    std::vector<bool> descending;
    for (const SortKey& key : keys) {
        if (key.column < 0 || key.column >= GetColumnCount())
            continue;
        keyColumns.push_back(sortColumn(key.column));
        descending.push_back(!key.ascending);
    }
    std::vector<SortColumn> tieColumns;
    const auto isKey = [&keys](int column) {
        return std::any_of(keys.begin(), keys.end(), [column](const SortKey& key) { return key.column == column; });
    };
    const auto addTieColumns = [&](int from, int to) {
        for (int column = from; column < to; ++column)
            if (!(GetColumnValue(column) & ColumnFlags::NoTieBreak) && !isKey(column))
                tieColumns.push_back(sortColumn(column));
    };
    addTieColumns(m_fixedColumns, GetColumnCount());
    addTieColumns(0, m_fixedColumns);
    if (count < 2) {
        SendNotify(-1, -1, -1, -1, GN_SORTFINISHED);
        return;
    }
    // An open editor would report into a cell that now holds another row.
    EndEditing();
    // The keys refine the rows' ranks one after another, each by sorting small records in one
    // array (the row's offset keeps equal records in their order), so that the costly
    // comparisons of cells happen once per column in ranking it.
    std::vector<int> ranks(static_cast<std::size_t>(count), 0);
    std::vector<int> sorted(static_cast<std::size_t>(count));
    std::iota(sorted.begin(), sorted.end(), 0);
    for (std::size_t index = 0; index < keyColumns.size(); ++index) {
        const std::vector<int> columnRanks = ColumnRanks(keyColumns[index], first);
        std::vector<std::array<int, 3>> records(static_cast<std::size_t>(count));
        for (std::size_t row = 0; row < records.size(); ++row)
            records[row] = {ranks[row], descending[index] ? -columnRanks[row] : columnRanks[row], static_cast<int>(row)};
        std::sort(records.begin(), records.end());
        int rank = 0;
        for (std::size_t position = 0; position < records.size(); ++position) {
            const auto& record = records[position];
            if (position > 0 && (record[0] != records[position - 1][0] || record[1] != records[position - 1][1]))
                ++rank;
            ranks[static_cast<std::size_t>(record[2])] = rank;
            sorted[position] = record[2];
        }
    }
    // Rows equal in every key: the other columns decide, each run of such rows on its own.
    const auto tieAfter = [&](int a, int b) {
        for (SortColumn& tie : tieColumns) {
            const int result = CompareCached(tie, first, first + a, first + b);
            if (result != 0)
                return result > 0;
        }
        return false;
    };
    int rank = -1;
    for (std::size_t runStart = 0; runStart < sorted.size();) {
        const int runRank = ranks[static_cast<std::size_t>(sorted[runStart])];
        std::size_t runEnd = runStart + 1;
        while (runEnd < sorted.size() && ranks[static_cast<std::size_t>(sorted[runEnd])] == runRank)
            ++runEnd;
        const auto begin = sorted.begin() + static_cast<std::ptrdiff_t>(runStart);
        const auto end = sorted.begin() + static_cast<std::ptrdiff_t>(runEnd);
        std::stable_sort(begin, end, [&tieAfter](int a, int b) { return tieAfter(b, a); });
        for (std::size_t position = runStart; position < runEnd; ++position) {
            if (position == runStart || tieAfter(sorted[position], sorted[position - 1]))
                ++rank;
            ranks[static_cast<std::size_t>(sorted[position])] = rank;
        }
        runStart = runEnd;
    }
    // Rows equal in every column share a rank; the Shell sort then runs over the ranks alone,
    // so such rows still end where its exchanges across a gap carry them.
    std::vector<int> order(static_cast<std::size_t>(count));
    if (*std::max_element(ranks.begin(), ranks.end()) == count - 1) {
        // No two rows are equal: the one order there is.
        for (int index = 0; index < count; ++index)
            order[static_cast<std::size_t>(ranks[static_cast<std::size_t>(index)])] = first + index;
    } else {
        // Each row beside its rank, so that the many steps of the Shell sort stay in one array.
        std::vector<std::pair<int, int>> ranked(static_cast<std::size_t>(count));
        for (int index = 0; index < count; ++index)
            ranked[static_cast<std::size_t>(index)] = {ranks[static_cast<std::size_t>(index)], first + index};
        ShellSort(ranked, [](const std::pair<int, int>& a, const std::pair<int, int>& b) { return a.first > b.first; });
        for (int index = 0; index < count; ++index)
            order[static_cast<std::size_t>(index)] = ranked[static_cast<std::size_t>(index)].second;
    }
    PermuteRows(first, order);
    SendNotify(-1, -1, -1, -1, GN_SORTFINISHED);
}

void CGridCtrl::SortRowsWith(const RowCompare& compare, bool ascending, qintptr user)
{
    ShellSortRows(m_fixedRows, GetRowCount(false), [&](int a, int b) {
        const int result = compare(a, b, user);
        return ascending ? result > 0 : result < 0;
    });
}

void CGridCtrl::ShellSortRows(int first, int end, const std::function<bool(int, int)>& after)
{
    const int count = end - first;
    if (count < 2)
        return;
    // An open editor would report into a cell that now holds another row.
    EndEditing();
    std::vector<int> order(static_cast<std::size_t>(count));
    std::iota(order.begin(), order.end(), first);
    ShellSort(order, after);
    PermuteRows(first, order);
}

// Puts the row that was at order[p] at first + p, with its cells, data, height, focus and
// selection.
void CGridCtrl::PermuteRows(int first, const std::vector<int>& order)
{
    const int count = static_cast<int>(order.size());
    std::vector<int> newIndex(static_cast<std::size_t>(count));
    std::vector<CellRow> cells(static_cast<std::size_t>(count));
    std::vector<RowRecord> records(static_cast<std::size_t>(count));
    std::vector<int> heights(static_cast<std::size_t>(count));
    for (int position = 0; position < count; ++position) {
        const int from = order[static_cast<std::size_t>(position)];
        newIndex[static_cast<std::size_t>(from - first)] = first + position;
        cells[static_cast<std::size_t>(position)] = std::move(m_cells[static_cast<std::size_t>(from)]);
        records[static_cast<std::size_t>(position)] = std::move(m_rowRecords[static_cast<std::size_t>(from)]);
        heights[static_cast<std::size_t>(position)] = m_rowHeights.Size(from);
    }
    for (int position = 0; position < count; ++position) {
        const auto to = static_cast<std::size_t>(first + position);
        m_cells[to] = std::move(cells[static_cast<std::size_t>(position)]);
        m_rowRecords[to] = std::move(records[static_cast<std::size_t>(position)]);
        m_rowHeights.SetSize(first + position, heights[static_cast<std::size_t>(position)]);
    }
    // The focus and the selection follow the rows to their new places.
    const auto moveRow = [&](int row) {
        return row >= first && row < first + count ? newIndex[static_cast<std::size_t>(row - first)] : row;
    };
    m_focusCell.row = m_focusCell.row >= 0 ? moveRow(m_focusCell.row) : m_focusCell.row;
    RemapSelection([&](const CellId& cell) { return std::optional<CellId>(CellId(moveRow(cell.row), cell.col)); },
                   [&](int row) { return std::optional<int>(moveRow(row)); });
    if (m_redraw)
        viewport()->update();
}

// A heading click in row mode builds the key list: a plain click sorts by the column alone
// (again: the other way round), Ctrl adds the column as a further key (again: the other way
// round), Shift makes the new key descending.
void CGridCtrl::SortByHeading(const CellId& cell)
{
    if (!HeaderClickEnabled || cell.col < m_fixedColumns || cell.col >= GetColumnCount()
        || (GetColumnValue(cell.col) & ColumnFlags::NoHeaderSort))
        return;
    const CWaitCursor wait;
    const Qt::KeyboardModifiers modifiers = QGuiApplication::keyboardModifiers();
    const bool ascending = !(modifiers & Qt::ShiftModifier);
    const int column = cell.col;
    std::vector<SortKey> keys = m_sortKeys;
    if (!(modifiers & Qt::ControlModifier)) {
        if (keys.size() == 1 && keys.front().column == column)
            keys.front().ascending = !keys.front().ascending;
        else
            keys = {SortKey{column, ascending}};
    } else if (keys.empty()) {
        keys = {SortKey{column, ascending}};
    } else if (keys.back().column == column) {
        keys.back().ascending = !keys.back().ascending;
    } else {
        const auto same = std::find_if(keys.begin(), keys.end(), [column](const SortKey& key) { return key.column == column; });
        keys.erase(same, keys.end());
        keys.push_back(SortKey{column, ascending});
    }
    m_sortKeys = keys;
    Resort();
    viewport()->update();
}
