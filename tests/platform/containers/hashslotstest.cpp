#include "containers/hashslots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <utility>
#include <vector>

namespace {

// What the table must hold: every value with its hash, in the order inserted.
using Model = std::vector<std::pair<std::uint64_t, int>>;

std::map<std::uint64_t, std::vector<int>> ByHash(const Model& model)
{
    std::map<std::uint64_t, std::vector<int>> runs;
    for (const auto& [hash, value] : model)
        runs[hash].push_back(value);
    return runs;
}

// Each hash's values as the table gives them, through a look-up that declines every value.
std::vector<int> LookedUp(const HashSlots<int>& slots, std::uint64_t hash)
{
    std::vector<int> values;
    slots.find(hash, [&values](int value) {
        values.push_back(value);
        return false;
    });
    return values;
}

void ExpectHolds(const HashSlots<int>& slots, const Model& model)
{
    ASSERT_EQ(slots.size(), model.size());
    for (const auto& [hash, values] : ByHash(model))
        ASSERT_EQ(LookedUp(slots, hash), values) << "hash " << hash;
    std::vector<int> visited;
    slots.forEach([&visited](int value) { visited.push_back(value); });
    std::vector<int> expected;
    for (const auto& entry : model)
        expected.push_back(entry.second);
    std::sort(visited.begin(), visited.end());
    std::sort(expected.begin(), expected.end());
    ASSERT_EQ(visited, expected);
}

} // namespace

// Few hashes, many values each: runs that wrap round the end of the array (in the smallest
// table, where homes lie in its last slots), grow with the table and lose entries from their
// middle, against a plain list of what was inserted. The size swings about each limit in turn.
TEST(HashSlots, KeepsEveryValueAndTheInsertionOrderOfEachHashThroughGrowthAndErasure)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<std::uint64_t> fewHashes(1, 12);
    std::uniform_int_distribution<std::uint64_t> anyHash;
    HashSlots<int> slots;
    Model model;
    int next = 0;
    for (const std::size_t limit : {8u, 60u, 1500u}) {
        for (int step = 0; step < 3000; ++step) {
            const bool insert = model.empty() || (model.size() < limit && random() % 3 != 0);
            if (insert) {
                const std::uint64_t hash = random() % 4 == 0 ? anyHash(random) : fewHashes(random);
                slots.insert(hash, next);
                model.emplace_back(hash, next++);
            } else {
                const auto [hash, value] = model[random() % model.size()];
                ASSERT_TRUE(slots.erase(hash, [value = value](int held) { return held == value; }));
                model.erase(std::find(model.begin(), model.end(), std::make_pair(hash, value)));
            }
            if (step % 37 == 0)
                ExpectHolds(slots, model);
        }
        ExpectHolds(slots, model);
    }
}

TEST(HashSlots, FindsTheFirstValueItsTestAcceptsAndErasesOnlyThat)
{
    HashSlots<int> slots;
    for (int value : {10, 11, 12})
        slots.insert(5, value);
    const int* odd = slots.find(5, [](int value) { return value % 2 == 1; });
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(*odd, 11);
    EXPECT_EQ(slots.find(6, [](int) { return true; }), nullptr);
    EXPECT_FALSE(slots.erase(5, [](int value) { return value == 13; }));
    EXPECT_TRUE(slots.erase(5, [](int value) { return value >= 11; }));
    EXPECT_EQ(LookedUp(slots, 5), (std::vector<int>{10, 12}));
}

// Zero marks a free slot: a hash that is or folds to zero must still be found, beside the
// values whose hash folds to the same stored one.
TEST(HashSlots, FindsValuesWhoseHashIsOrFoldsToZero)
{
    const std::uint64_t foldsToZero = (1ull << 32) | 1ull;
    HashSlots<int> slots;
    slots.insert(0, 1);
    slots.insert(foldsToZero, 2);
    slots.insert(1, 3);
    for (int value : {1, 2, 3}) {
        const std::uint64_t hash = value == 1 ? 0 : value == 2 ? foldsToZero : 1;
        const int* found = slots.find(hash, [value](int held) { return held == value; });
        ASSERT_NE(found, nullptr) << value;
        EXPECT_EQ(*found, value);
    }
    EXPECT_TRUE(slots.erase(0, [](int held) { return held == 1; }));
    EXPECT_EQ(slots.size(), 2u);
    EXPECT_NE(slots.find(1, [](int held) { return held == 3; }), nullptr);
}

TEST(HashSlots, ReserveAndTransformKeepEachValueUnderItsHash)
{
    HashSlots<int> slots;
    for (int value = 0; value < 40; ++value)
        slots.insert(static_cast<std::uint64_t>(value % 8), value);
    slots.reserve(5000);
    slots.transform([](int value) { return value + 100; });
    EXPECT_EQ(slots.size(), 40u);
    EXPECT_EQ(LookedUp(slots, 3), (std::vector<int>{103, 111, 119, 127, 135}));
    slots.clear();
    EXPECT_TRUE(slots.empty());
    EXPECT_EQ(slots.find(3, [](int) { return true; }), nullptr);
}
