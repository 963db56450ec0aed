#pragma once

#include <array>
#include <cstddef>
#include <utility>
#include <vector>

// A ring of 16 undo steps, each the ordered entries of one user action, with three step
// indexes (modulo 16): oldest, the first step that can be undone; newest, the step after the
// last one that can be redone; current, the step that collects new entries. At most 15 steps
// can be undone: closing a step onto the oldest drops the oldest.
template <typename Entry>
class UndoRing {
public:
    static constexpr std::size_t kSteps = 16;
    using Step = std::vector<Entry>;

    // Appends to the current step; steps undone since the last entry can no longer be redone.
    void Add(Entry entry)
    {
        if (m_current != m_newest) {
            m_newest = m_current;
            m_steps[m_current].clear();
        }
        m_steps[m_current].push_back(std::move(entry));
    }

    // Closes the current step; an empty one stays open.
    void Push()
    {
        if (m_steps[m_current].empty())
            return;
        m_current = Next(m_current);
        if (m_current == m_oldest)
            m_oldest = Next(m_oldest);
        m_newest = m_current;
        m_steps[m_current].clear();
    }

    bool CanUndo() const { return m_current != m_oldest; }
    bool CanRedo() const { return m_current != m_newest; }

    // Steps back and gives the step to restore (its entries to be undone last to first); null
    // when nothing can be undone.
    const Step* Undo()
    {
        if (!CanUndo())
            return nullptr;
        m_current = (m_current + kSteps - 1) % kSteps;
        return &m_steps[m_current];
    }

    // Gives the step to apply again (first to last) and steps forward; null when nothing can
    // be redone.
    const Step* Redo()
    {
        if (!CanRedo())
            return nullptr;
        const Step* step = &m_steps[m_current];
        m_current = Next(m_current);
        return step;
    }

    // Empty steps, every index 0: the ring as a new document has it.
    void Clear() { *this = UndoRing(); }

private:
    static std::size_t Next(std::size_t index) { return (index + 1) % kSteps; }

    std::array<Step, kSteps> m_steps;
    std::size_t m_oldest = 0;
    std::size_t m_newest = 0;
    std::size_t m_current = 0;
};
