#include "storage/errors.h"
#include "storage/sectortable.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace storagetest {
namespace {

using storage::cfb::ENDOFCHAIN;
using storage::cfb::FREESECT;
using storage::cfb::SectorTable;

// A table in some state, a chain in it to grow, and how many sectors to add.
struct ChainGrowth {
    const char* name;
    std::vector<std::uint32_t> entries;
    std::uint32_t limit;
    // Changes made after the present state is pinned as the committed one, if it is.
    std::optional<std::function<void(SectorTable&)>> afterPin;
    std::vector<std::uint32_t> chain;
    std::uint64_t count;
};

void PrintTo(const ChainGrowth& growth, std::ostream* out)
{
    *out << growth.name;
}

constexpr std::uint32_t E = ENDOFCHAIN;
constexpr std::uint32_t F = FREESECT;

const ChainGrowth kGrowths[] = {
    {"EmptyTable", {}, 1000, std::nullopt, {}, 40},
    {"OntoAChainAtTheEnd", {1, E}, 1000, std::nullopt, {0, 1}, 7},
    {"FreedSectorsFirst", {F, E, F, F, 5, E}, 1000, std::nullopt, {4, 5}, 9},
    {"PinnedStateIsSkipped", {1, E, E}, 1000, [](SectorTable& t) { t.set(1, F); t.set(0, E); }, {2}, 6},
    {"PinnedStateLongerThanTheTable", {E, F, F, E}, 1000, [](SectorTable& t) { t.set(3, F); t.trimFree(); }, {0}, 5},
    {"FreedAfterPinAreNotReused", {1, E, F, E}, 1000, [](SectorTable& t) { t.set(1, F); t.set(0, E); }, {0}, 4},
    {"StopsAtTheLimit", {E}, 12, std::nullopt, {0}, 20},
    {"LimitReachedAfterFreeSectors", {F, F, E}, 6, std::nullopt, {2}, 8},
};

// The sectors count single allocations would add, linked on from the chain's last.
void GrowOneByOne(SectorTable& table, std::vector<std::uint32_t>& chain, std::uint64_t count)
{
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint32_t s = table.allocate();
        if (!chain.empty())
            table.set(chain.back(), s);
        chain.push_back(s);
    }
}

SectorTable MakeTable(const ChainGrowth& g)
{
    SectorTable table(g.entries, g.limit);
    if (g.afterPin) {
        table.pinCommitted();
        (*g.afterPin)(table);
    }
    return table;
}

class ChainAllocation : public ::testing::TestWithParam<ChainGrowth> {};

// Growing a chain in one call hands out the sectors, and leaves the table, exactly as
// allocating them one at a time does, up to a failure at the table's limit.
TEST_P(ChainAllocation, MatchesSingleAllocations)
{
    const ChainGrowth& g = GetParam();
    SectorTable single = MakeTable(g);
    SectorTable run = MakeTable(g);

    std::vector<std::uint32_t> expected = g.chain;
    HRESULT expectedError = S_OK;
    try {
        GrowOneByOne(single, expected, g.count);
    } catch (const storage::StorageError& e) {
        expectedError = e.code();
    }
    std::vector<std::uint32_t> chain = g.chain;
    HRESULT error = S_OK;
    try {
        run.allocateChain(chain, g.count);
    } catch (const storage::StorageError& e) {
        error = e.code();
    }

    EXPECT_EQ(error, expectedError);
    EXPECT_EQ(chain, expected);
    EXPECT_EQ(run.entries(), single.entries());
    // Both hand out the same sector next.
    if (expectedError == S_OK) {
        EXPECT_EQ(run.allocate(), single.allocate());
    }
}

INSTANTIATE_TEST_SUITE_P(Tables, ChainAllocation, ::testing::ValuesIn(kGrowths),
                         [](const ::testing::TestParamInfo<ChainGrowth>& info) { return std::string(info.param.name); });

} // namespace
} // namespace storagetest
