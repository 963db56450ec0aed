#pragma once

#include "foundation/archive/archive.h"

#include <cstdint>

// An archive over memory: a growable block of its own, or somebody else's buffer, which it
// only reads (registry values and clipboard payloads handed in).
class ArchiveMemory : public Archive {
public:
    // The allocation unit of every growable memory archive of the program.
    static constexpr std::uint32_t kGranule = 4000;

    explicit ArchiveMemory(std::uint32_t granule = kGranule);
    ArchiveMemory(const void* buffer, std::uint32_t size);
    // An owned block is duplicated, an outside one shared.
    ArchiveMemory(const ArchiveMemory& other);
    ArchiveMemory& operator=(const ArchiveMemory& other);
    // Takes the other's block over; the other is left empty, as a new archive of the
    // standard granule is.
    ArchiveMemory(ArchiveMemory&& other) noexcept;
    ArchiveMemory& operator=(ArchiveMemory&& other) noexcept;
    ~ArchiveMemory() override;

    std::uint32_t Read(void* destination, std::uint32_t count) override;
    std::uint32_t Write(const void* source, std::uint32_t count) override;
    std::uint32_t Seek(std::int32_t offset, int origin) override;
    std::uint32_t SetSize(std::uint32_t length) override;

    // Holds a copy of exactly these bytes from now on, in a block of their size, positioned
    // at the start; an outside buffer is let go. Records read by the thousand keep their
    // small streams so, without a granule of spare room each.
    void Replace(const void* data, std::uint32_t size);

    // The data, for handing the bytes on; null before the first write.
    const std::uint8_t* GetBuffer() const { return m_block; }
    std::uint32_t GetLength() const { return m_length; }
    std::uint32_t GetCapacity() const { return m_capacity; }
    bool IsExternal() const { return m_external; }

private:
    void Swap(ArchiveMemory& other) noexcept;
    // Gives the owned block the capacity, zero-filling what is new so that no stale memory
    // ever reaches a stored record.
    void Reallocate(std::uint32_t capacity);
    std::uint32_t RoundToGranules(std::uint64_t size) const;
    void ZeroGap(std::uint32_t from, std::uint32_t to);

    bool m_external = false;
    std::uint8_t* m_block = nullptr;
    std::uint32_t m_capacity = 0;
    std::uint32_t m_length = 0;
    std::uint32_t m_position = 0;
    std::uint32_t m_granule = kGranule;
};
