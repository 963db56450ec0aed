#pragma once

#include "foundation/archive/archive.h"
#include "foundation/archive/objectid.h"

#include <cstdint>
#include <iterator>
#include <map>
#include <vector>

// What the three link tables share: walking the run of one key, and the stored form.
namespace objectlinks {

inline constexpr std::uint16_t kSchema = 0x0100;

// The first entry of the key's run whose key is the same text.
template <typename Container>
auto FindExact(Container& container, const CObjectID& key)
{
    auto [it, end] = container.equal_range(key);
    while (it != end && static_cast<const QString&>(it->first) != key)
        ++it;
    return it == end ? container.end() : it;
}

// The first entry of the key's run that holds the value, both compared as text.
template <typename Multimap>
auto FindPair(Multimap& container, const CObjectID& key, const CObjectID& value)
{
    auto [it, end] = container.equal_range(key);
    while (it != end && (static_cast<const QString&>(it->first) != key || static_cast<const QString&>(it->second) != value))
        ++it;
    return it == end ? container.end() : it;
}

template <typename Multimap>
std::vector<CObjectID> ValuesOf(const Multimap& container, const CObjectID& key)
{
    std::vector<CObjectID> values;
    auto [it, end] = container.equal_range(key);
    for (; it != end; ++it) {
        if (static_cast<const QString&>(it->first) == key)
            values.push_back(it->second);
    }
    return values;
}

// The first key of each run of keys the ordering takes as one, walking the entries once.
template <typename Multimap>
std::vector<CObjectID> DistinctKeys(const Multimap& container)
{
    std::vector<CObjectID> keys;
    auto run = container.begin();
    for (auto it = run; it != container.end(); ++it) {
        if (it == run || run->first < it->first) {
            keys.push_back(it->first);
            run = it;
        }
    }
    return keys;
}

// Adds the pair to a multimap. The stored pairs come in key order, so each new one mostly
// belongs at the end: the hint makes that insertion constant time, and a key that sorts
// earlier still goes where a plain insertion would put it (after its equal keys).
template <typename Multimap>
typename Multimap::iterator AppendPair(Multimap& container, const CObjectID& key, const CObjectID& value)
{
    return container.emplace_hint(container.end(), key, value);
}

template <typename Container>
void WritePairs(Archive& archive, const Container& pairs)
{
    archive.WriteWord(kSchema);
    archive.Write32(static_cast<std::uint32_t>(pairs.size()));
    for (const auto& [x, y] : pairs) {
        CObjectID::Write(archive, x);
        CObjectID::Write(archive, y);
    }
}

// Reads the schema word (raising BadSchema from the table's own source file), then calls
// enter for each pair after clear has emptied the table.
template <typename Clear, typename Enter>
void ReadPairs(Archive& archive, const char* sourceFile, int line, Clear clear, Enter enter)
{
    if ((archive.ReadWord() >> 8) != (kSchema >> 8))
        throw Archive::BadSchema(sourceFile, line);
    clear();
    std::int32_t count = 0;
    archive.Read32(count);
    for (std::int32_t i = 0; i < count; ++i) {
        CObjectID x;
        CObjectID y;
        CObjectID::Read(archive, x);
        CObjectID::Read(archive, y);
        enter(x, y);
    }
}

} // namespace objectlinks
