#include "resources/stringtable.h"

#include "resources/stringids.h"

#include <algorithm>
#include <array>

namespace {

struct StringEntry {
    unsigned int id;
    const char* text; // UTF-8
};

// Kept sorted by id: lookups are a binary search.
constexpr std::array kStrings = {
    StringEntry{IDR_MAINFRAME, "Brevanto"},
    StringEntry{IDS_SCHEMA_VERSION, "2460221"},
    StringEntry{AFX_IDS_APP_TITLE, "Brevanto"},
};

static_assert(std::is_sorted(kStrings.begin(), kStrings.end(),
                             [](const StringEntry& a, const StringEntry& b) { return a.id < b.id; }),
              "the string table must stay sorted by id");

const StringEntry* Find(unsigned int id)
{
    const auto it = std::lower_bound(kStrings.begin(), kStrings.end(), id,
                                     [](const StringEntry& e, unsigned int key) { return e.id < key; });
    return (it != kStrings.end() && it->id == id) ? &*it : nullptr;
}

} // namespace

QString LoadStringResource(unsigned int id)
{
    const StringEntry* entry = Find(id);
    return entry ? QString::fromUtf8(entry->text) : QString();
}

bool HasStringResource(unsigned int id)
{
    return Find(id) != nullptr;
}
