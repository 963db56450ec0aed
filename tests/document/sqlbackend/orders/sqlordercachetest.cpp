// The SQL back end's order cache on its own: records by key and the order-item key index.
#include "document/sqlbackend/orders/sqlordercache.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// An order whose items carry the keys, in order.
OrderRecord OrderWith(const char* key, std::initializer_list<const char*> itemKeys, const char* notes = "")
{
    OrderRecord order;
    order.OrderKey = QString::fromLatin1(key);
    order.Notes = QString::fromLatin1(notes);
    // The order of the keys fixes the positions that the lookups report: for {"A", "B"}, B is at
    // position 1.
    for (const char* itemKey : itemKeys) {
        OrderItem item;
        item.OrderItemKey = QString::fromLatin1(itemKey);
        item.OrderKey = order.OrderKey;
        order.Items.append(item);
    }
    return order;
}

// "order key:position" of the item key, or the text of what the lookup threw.
std::string Place(SqlOrderCache& cache, const char* itemKey)
{
    try {
        // The first lookup on a cache also builds its item index from the orders held at that
        // moment. Where a test calls this first therefore matters, above all when two orders share
        // an item key.
        const auto [order, position] = cache.find_order_item(QString::fromLatin1(itemKey));
        return order.toStdString() + ":" + std::to_string(position);
    } catch (const std::invalid_argument& error) {
        return error.what();
    }
}

// The full texts are compared, so a test can tell which of the two lookups refused the key.
const std::string kNoItem = "Invalid argument for CTheDocumentSQL::COrderCache::find_order_item()";
const std::string kNoOrder = "Invalid argument for CTheDocumentSQL::COrderCache::operator[]()";

TEST(SqlOrderCache, ACachedKeyKeepsItsFirstRecord)
{
    SqlOrderCache cache;
    cache.insert_order(OrderWith("O1", {"A"}, "first"));
    // The second record is dropped as a whole. Neither its notes nor its item B may enter the
    // cache, although B is a new item key.
    cache.insert_order(OrderWith("O1", {"B"}, "second"));

    EXPECT_EQ(cache[QStringLiteral("O1")].Notes, QStringLiteral("first"));
    EXPECT_EQ(Place(cache, "B"), kNoItem) << "the dropped record's items are not indexed";
}

TEST(SqlOrderCache, AnEmptyCacheBuildsAnEmptyIndexAndLaterInsertsEnterTheirItemsAtOnce)
{
    SqlOrderCache cache;
    // Builds the index while there is nothing to put in it. From here on an insert has to add its
    // own items, since no later build would pick them up.
    EXPECT_EQ(Place(cache, "A"), kNoItem);

    cache.insert_order(OrderWith("O1", {"A", "B"}));

    EXPECT_EQ(Place(cache, "B"), "O1:1");
}

TEST(SqlOrderCache, AnErasedOrderIsGoneWithItsItems)
{
    SqlOrderCache cache;
    cache.insert_order(OrderWith("O1", {"A"}));
    EXPECT_EQ(Place(cache, "A"), "O1:0");

    cache.erase_order(QStringLiteral("O1"));

    EXPECT_FALSE(cache.has_order(QStringLiteral("O1")));
    EXPECT_EQ(Place(cache, "A"), kNoItem);
    // Reading a missing key through the brackets throws, unlike std::map, which would add an empty
    // record.
    try {
        (void)cache[QStringLiteral("O1")];
        ADD_FAILURE() << "an erased key is not cached";
    } catch (const std::invalid_argument& error) {
        EXPECT_EQ(error.what(), kNoOrder);
    }
}

TEST(SqlOrderCache, ErasingAKeyThatIsNotCachedThrowsAndChangesNothing)
{
    SqlOrderCache cache;
    cache.insert_order(OrderWith("O1", {"A"}));

    // The key differs from the cached one by case alone. The failed erase must leave both the
    // order and its index entries in place.
    EXPECT_THROW(cache.erase_order(QStringLiteral("o1")), std::invalid_argument) << "keys compare by case";
    EXPECT_TRUE(cache.has_order(QStringLiteral("O1")));
    EXPECT_EQ(Place(cache, "A"), "O1:0");
}

// Item key X is in both orders, but the index has one place per item key. The build goes through
// the orders by key, so O1 wins although O2 was inserted first.
TEST(SqlOrderCache, ASharedItemKeyPointsAtTheOrderThatSortsFirstAndEitherEraseRemovesIt)
{
    SqlOrderCache cache;
    cache.insert_order(OrderWith("O2", {"X", "Y"}));
    cache.insert_order(OrderWith("O1", {"Z", "X"}));

    EXPECT_EQ(Place(cache, "X"), "O1:1") << "built after both were cached";

    // Erasing O2 takes out the entries of its item keys, X included, although X pointed at O1. O1
    // is still cached, and its unshared item Z is still found.
    cache.erase_order(QStringLiteral("O2"));
    EXPECT_EQ(Place(cache, "X"), kNoItem);
    EXPECT_EQ(Place(cache, "Z"), "O1:0");

    // The other order's erase finds its shared key gone already and leaves the rest alone.
    cache.insert_order(OrderWith("O3", {"W"}));
    cache.erase_order(QStringLiteral("O1"));
    EXPECT_EQ(Place(cache, "W"), "O3:0");
}

// The counterpart of a late build: the index exists before the orders arrive, so insertion order
// decides. O2 takes X first and O1 does not displace it, although O1 sorts before it.
TEST(SqlOrderCache, AfterTheIndexIsBuiltTheFirstInsertedOrderKeepsASharedKey)
{
    SqlOrderCache cache;
    EXPECT_EQ(Place(cache, "X"), kNoItem);
    cache.insert_order(OrderWith("O2", {"X"}));
    cache.insert_order(OrderWith("O1", {"X"}));

    EXPECT_EQ(Place(cache, "X"), "O2:0");
}

TEST(SqlOrderCache, ClearEmptiesBothMapsAndAReloadRefillsABuiltIndex)
{
    SqlOrderCache cache;
    cache.insert_order(OrderWith("O1", {"A"}));
    EXPECT_EQ(Place(cache, "A"), "O1:0");
    // Given a known value so that the check after clear() shows the flag is left as it was.
    cache.stale = false;

    cache.clear();

    EXPECT_FALSE(cache.stale) << "the flags stay";
    EXPECT_FALSE(cache.has_order(QStringLiteral("O1")));
    EXPECT_EQ(Place(cache, "A"), kNoItem);
    // No build is needed after clear(): the index is empty but still in use, so the new order's
    // item is found at once.
    cache.insert_order(OrderWith("O9", {"B"}));
    EXPECT_EQ(Place(cache, "B"), "O9:0");
}

} // namespace
