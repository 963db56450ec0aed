#pragma once

#include <vector>

// The sizes of a grid's rows (or columns) and their running totals. Painting, hit tests and
// scrolling ask where an index starts or which index covers a pixel offset; the totals make
// those answers a binary search, so they cost the same for a hundred rows as for a hundred
// thousand. A change marks the totals stale from its index on, and they are brought up to
// date lazily by the next question that needs them.
class GridAxis {
public:
    int Count() const { return static_cast<int>(m_sizes.size()); }
    int Size(int index) const { return m_sizes[static_cast<std::size_t>(index)]; }
    // Sum of all sizes.
    int Total() const { return m_total; }

    void SetSize(int index, int size);
    // Grows (new entries get sizeForNew) or shrinks to count entries.
    void Resize(int count, int sizeForNew);
    void Insert(int index, int size);
    void Erase(int index);
    void Swap(int a, int b);
    void Clear();

    // Sum of the sizes before index (0 <= index <= Count()).
    int Offset(int index) const;
    // Sum of the sizes first <= i < end.
    int Sum(int first, int end) const { return Offset(end) - Offset(first); }
    // The first index i >= first whose end (Offset(i + 1)) lies beyond offset; Count() when
    // none does. An index of size 0 never ends beyond an offset that its start does not.
    int FirstEndingAfter(int first, int offset) const;
    // The first index i >= first whose start (Offset(i)) is at or beyond offset; Count()
    // when none is.
    int FirstStartingAtOrAfter(int first, int offset) const;

private:
    void Invalidate(int from);
    void BringUpToDate(int count) const;

    std::vector<int> m_sizes;
    int m_total = 0;
    // m_ends[i] is the sum of the sizes 0 .. i; entries from m_validEnds on are stale.
    mutable std::vector<int> m_ends;
    mutable int m_validEnds = 0;
};
