#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// Whether that many slots hold count entries at most 5/8 full, where linear probing stays short.
constexpr bool HashSlotsHold(std::size_t capacity, std::size_t count)
{
    return count * 8 <= capacity * 5;
}

// The least slot count (a power of two, at least 16) that holds count entries.
std::size_t HashSlotCapacity(std::size_t count);

// Values filed under 64-bit hashes of their keys, in one array with the hash beside each
// value (open addressing, linear probing). The caller keeps the keys: a look-up gives each
// value filed under the hash to the caller's test of its key. Several values may share a
// hash; values of one hash are met in the order they were inserted, through growth and
// erasure alike.
//
// Made for the large look-ups of a job: a node-based hash table follows a pointer into
// scattered memory for every entry it passes, and in a table of thousands each of those is
// a cache miss; here the probe reads neighbouring slots of one array.
template <typename Value>
class HashSlots {
public:
    std::size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }

    void clear()
    {
        m_slots.clear();
        m_count = 0;
    }

    // Room for count entries without growing again.
    void reserve(std::size_t count)
    {
        if (m_slots.empty() || !HashSlotsHold(m_slots.size(), count))
            Regrow(HashSlotCapacity(count));
    }

    void insert(std::uint64_t hash, Value value)
    {
        reserve(m_count + 1);
        Place(Stored(hash), std::move(value));
        ++m_count;
    }

    // The first value filed under the hash that matches accepts, or null.
    template <typename Matches>
    const Value* find(std::uint64_t hash, Matches&& matches) const
    {
        const std::size_t at = Locate(hash, matches);
        return at == kNone ? nullptr : &m_slots[at].value;
    }

    template <typename Matches>
    Value* find(std::uint64_t hash, Matches&& matches)
    {
        const std::size_t at = Locate(hash, matches);
        return at == kNone ? nullptr : &m_slots[at].value;
    }

    // Every value; those of one hash in the order they were inserted.
    template <typename Visit>
    void forEach(Visit&& visit) const
    {
        WalkRuns(m_slots, [&](const Slot& slot) { visit(slot.value); });
    }

    // Replaces every value by what change makes of it, each staying under its hash.
    template <typename Change>
    void transform(Change&& change)
    {
        for (Slot& slot : m_slots) {
            if (slot.hash != kEmpty)
                slot.value = change(std::as_const(slot.value));
        }
    }

    // Takes out the first value filed under the hash that matches accepts; false when none does.
    template <typename Matches>
    bool erase(std::uint64_t hash, Matches&& matches)
    {
        const std::size_t at = Locate(hash, matches);
        if (at == kNone)
            return false;
        Vacate(at);
        --m_count;
        return true;
    }

private:
    // Slots keep 32 bits of the hash, which is what a table of this size can use, so that a
    // slot of a pointer is 16 bytes. A zero marks a free slot: a hash folding to zero is filed
    // under one.
    static constexpr std::uint32_t kEmpty = 0;

    static constexpr std::size_t kNone = ~std::size_t{0};

    struct Slot {
        Value value{};
        std::uint32_t hash = kEmpty;
    };

    static std::uint32_t Stored(std::uint64_t hash)
    {
        const auto folded = static_cast<std::uint32_t>(hash ^ (hash >> 32));
        return folded == kEmpty ? 1 : folded;
    }

    std::size_t Home(std::uint32_t hash) const
    {
        // The high bits after a multiplicative mix: hashes that differ only in their high
        // bits (or are small integers) still spread over the table.
        return static_cast<std::size_t>((hash * 0x9E3779B97F4A7C15ull) >> 32) & (m_slots.size() - 1);
    }

    std::size_t Next(std::size_t at) const { return (at + 1) & (m_slots.size() - 1); }

    template <typename Matches>
    std::size_t Locate(std::uint64_t hash, Matches& matches) const
    {
        if (m_slots.empty())
            return kNone;
        const std::uint32_t stored = Stored(hash);
        for (std::size_t at = Home(stored);; at = Next(at)) {
            const Slot& slot = m_slots[at];
            if (slot.hash == kEmpty)
                return kNone;
            if (slot.hash == stored && matches(slot.value))
                return at;
        }
    }

    void Place(std::uint32_t hash, Value value)
    {
        std::size_t at = Home(hash);
        while (m_slots[at].hash != kEmpty)
            at = Next(at);
        m_slots[at].hash = hash;
        m_slots[at].value = std::move(value);
    }

    // Frees the slot and moves up any later entry of the run that its free slot would cut
    // off from its home, so that no probe stops short (deletion without tombstones).
    void Vacate(std::size_t hole)
    {
        for (std::size_t at = Next(hole);; at = Next(at)) {
            Slot& slot = m_slots[at];
            if (slot.hash == kEmpty)
                break;
            const std::size_t home = Home(slot.hash);
            // An entry whose home lies cyclically in (hole, at] is still found where it is.
            const bool mustMove = hole <= at ? (home <= hole || home > at) : (home <= hole && home > at);
            if (mustMove) {
                m_slots[hole] = std::move(slot);
                hole = at;
            }
        }
        m_slots[hole] = Slot();
    }

    // The used slots run by run, each run in probe order: starting just after a free slot, no
    // run is entered at its wrapped-around tail, so values of one hash come in insertion order.
    template <typename Table, typename Visit>
    static void WalkRuns(Table& table, Visit&& visit)
    {
        std::size_t start = 0;
        while (start < table.size() && table[start].hash != kEmpty)
            ++start;
        for (std::size_t step = 1; step <= table.size(); ++step) {
            auto& slot = table[(start + step) % table.size()];
            if (slot.hash != kEmpty)
                visit(slot);
        }
    }

    void Regrow(std::size_t capacity)
    {
        std::vector<Slot> old(capacity);
        old.swap(m_slots);
        WalkRuns(old, [this](Slot& slot) { Place(slot.hash, std::move(slot.value)); });
    }

    std::vector<Slot> m_slots;
    std::size_t m_count = 0;
};
