#pragma once

#include <array>
#include <cstddef>
#include <utility>
#include <vector>

// Undo history in a fixed ring of 16 slots, so that memory stays bounded however long the
// user works; a slot holds the entries of one user action in order. Three positions walk
// the ring: where undoable history begins, where redoable history ends, and the slot now
// being filled. That slot takes one of the 16, so 15 finished actions can be undone, and
// closing a step onto the start pushes the oldest out.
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
