/*
 * Keeps item sizes with their total and answers position queries from cached running sums. Edits
 * adjust the total at once where it changes but merely lower m_validEnds; the queries call
 * BringUpToDate, which recomputes sums from that mark up to the count they need.
 */
#include "shell/controls/gridaxis.h"

#include <algorithm>
#include <utility>

void GridAxis::SetSize(int index, int size)
{
    int& stored = m_sizes[static_cast<std::size_t>(index)];
    if (stored == size)
        return;
    m_total += size - stored;
    stored = size;
    Invalidate(index);
}

void GridAxis::Resize(int count, int sizeForNew)
{
    const int old = Count();
    if (count < old) {
        for (int i = count; i < old; ++i)
            m_total -= m_sizes[static_cast<std::size_t>(i)];
        m_sizes.resize(static_cast<std::size_t>(count));
        Invalidate(count);
    } else if (count > old) {
        m_sizes.resize(static_cast<std::size_t>(count), sizeForNew);
        m_total += (count - old) * sizeForNew;
        Invalidate(old);
    }
}

void GridAxis::Insert(int index, int size)
{
    m_sizes.insert(m_sizes.begin() + index, size);
    m_total += size;
    Invalidate(index);
}

void GridAxis::Erase(int index)
{
    m_total -= m_sizes[static_cast<std::size_t>(index)];
    m_sizes.erase(m_sizes.begin() + index);
    Invalidate(index);
}

void GridAxis::Swap(int a, int b)
{
    if (a == b)
        return;
    std::swap(m_sizes[static_cast<std::size_t>(a)], m_sizes[static_cast<std::size_t>(b)]);
    Invalidate(std::min(a, b));
}

void GridAxis::Clear()
{
    m_sizes.clear();
    m_total = 0;
    Invalidate(0);
}

int GridAxis::Offset(int index) const
{
    if (index <= 0)
        return 0;
    BringUpToDate(index);
    return m_ends[static_cast<std::size_t>(index - 1)];
}

int GridAxis::FirstEndingAfter(int first, int offset) const
{
    const int count = Count();
    if (first >= count)
        return count;
    BringUpToDate(count);
    const auto begin = m_ends.begin() + std::max(first, 0);
    // An end equal to the offset does not count: sizes 10, 20, 30 have ends 10, 30, 60, so offset
    // 30 from item 0 gives 2. The binary search relies on ends that never decrease, hence on sizes
    // that are not negative.
    return static_cast<int>(std::upper_bound(begin, m_ends.begin() + count, offset) - m_ends.begin());
}

int GridAxis::FirstStartingAtOrAfter(int first, int offset) const
{
    const int count = Count();
    first = std::max(first, 0);
    if (first >= count)
        return count;
    if (Offset(first) >= offset)
        return first;
    // Offset(i) is m_ends[i - 1]: the first i > first with m_ends[i - 1] >= offset.
    BringUpToDate(count);
    const auto it = std::lower_bound(m_ends.begin() + first, m_ends.begin() + count, offset);
    // With sizes 10, 20, 30 and first 0, offset 11 finds end 30 at index 1, and item 2 starts
    // there. Offset 61 finds no end, and the cap turns 4 into the count, 3.
    return std::min(count, static_cast<int>(it - m_ends.begin()) + 1);
}

void GridAxis::Invalidate(int from)
{
    // Sums before the changed item do not depend on it and stay valid; the minimum preserves a
    // lower mark left by an earlier edit.
    m_validEnds = std::min(m_validEnds, std::max(from, 0));
}

void GridAxis::BringUpToDate(int count) const
{
    if (m_validEnds >= count)
        return;
    m_ends.resize(m_sizes.size());
    // Resumes from the last valid end, which the resize above leaves intact.
    int sum = m_validEnds > 0 ? m_ends[static_cast<std::size_t>(m_validEnds - 1)] : 0;
    for (int i = m_validEnds; i < count; ++i) {
        sum += m_sizes[static_cast<std::size_t>(i)];
        m_ends[static_cast<std::size_t>(i)] = sum;
    }
    m_validEnds = count;
}
