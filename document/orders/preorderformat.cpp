/*
 * Reads and writes pre-order item lists and the tables that hold them, each opened by a schema
 * word with the version in its high byte. The table functions handle ids and counts and leave the
 * items to ReadPreOrderItems and WritePreOrderItems, so an item list carries its own version
 * inside a table. Fields have no markers in the stream, so each reader must take them in exactly
 * the order they were written. Readers empty their target first and fill it entry by entry, so an
 * error midway leaves the entries completed before it.
 */
#include "document/orders/preorderformat.h"

#include "document/orders/recordwords.h"
#include "foundation/archive/archive.h"

#include <utility>

namespace {

constexpr char kSourceName[] = "preorder";
constexpr std::uint16_t kTableWord = 0x0100;
// The item list version that carries the item key, the options and the copies.
constexpr std::uint16_t kItemsWord = 0x0200;

using orders::ReadInt32;
using orders::ReadText;

// The caller passes its own line so that the table reader, not this helper, is the place handed on
// with the schema check.
void ReadTableWord(Archive& archive, int line)
{
    orders::ReadSchemaOfVersion(archive, 1, kSourceName, line);
}

} // namespace

namespace {

// An object's or a pre-order's id with its item list.
std::pair<CObjectID, PreOrderItemList> ReadIdWithItems(Archive& archive)
{
    std::pair<CObjectID, PreOrderItemList> entry;
    CObjectID::Read(archive, entry.first);
    ReadPreOrderItems(archive, entry.second);
    return entry;
}

} // namespace

void ReadPreOrderItems(Archive& archive, PreOrderItemList& items)
{
    items.clear();
    // Only the high byte counts: 0x0200 >> 8 is 2.
    const int version = archive.ReadWord() >> 8;
    if (version != 1 && version != 2)
        throw Archive::BadSchema(kSourceName, __LINE__);
    // A zero or negative count reads no items.
    for (std::int32_t n = ReadInt32(archive); n > 0; --n) {
        // The package code comes first in both versions, so it is read before they part.
        QString packageCode = ReadText(archive);
        PreOrderItem item;
        if (version == 2) {
            QString itemKey = ReadText(archive);
            const QString options = ReadText(archive);
            // An item's copies are stored in 16 bits, a component's in 32.
            const std::int32_t copies = orders::ReadSigned16(archive);
            item = PreOrderItem(std::move(itemKey), std::move(packageCode), options, copies);
        } else {
            item.PackageCode = std::move(packageCode);
            // Version 1 stores no item key, options or copies, so such an item counts as one copy.
            item.Copies = 1;
        }
        for (std::int32_t c = ReadInt32(archive); c > 0; --c) {
            PreOrderComponent component;
            component.Type = ReadInt32(archive);
            component.Text = ReadText(archive);
            component.Copies = ReadInt32(archive);
            item.Components.append(component);
        }
        // Appended only once its components are read, so a half-read item never enters the list.
        items.append(item);
    }
}

// Always writes version 2, whatever version the list was read from. A change in the fields or
// their order here needs a new version and a matching branch in ReadPreOrderItems.
void WritePreOrderItems(Archive& archive, const PreOrderItemList& items)
{
    archive.WriteWord(kItemsWord);
    archive.Write32(static_cast<std::int32_t>(items.size()));
    for (const PreOrderItem& item : items) {
        archive.WriteString(item.PackageCode);
        archive.WriteString(item.ItemKey);
        archive.WriteString(item.GetOptionsText());
        orders::WriteSigned16(archive, item.Copies);
        archive.Write32(static_cast<std::int32_t>(item.Components.size()));
        for (const PreOrderComponent& component : item.Components) {
            archive.Write32(component.Type);
            archive.WriteString(component.Text);
            archive.Write32(component.Copies);
        }
    }
}

// The flat form has one item list directly under each object, with no pre-order id between them.
void ReadFlatPreOrderTable(Archive& archive, FlatPreOrderBlock& block)
{
    block.clear();
    ReadTableWord(archive, __LINE__);
    for (std::uint32_t n = orders::ReadCount(archive); n > 0; --n) {
        auto [objectId, items] = ReadIdWithItems(archive);
        // A repeated object id replaces the items read for it earlier.
        block[objectId] = items;
    }
}

void ReadPreOrderTable(Archive& archive, PreOrderBlock& block)
{
    block.clear();
    ReadTableWord(archive, __LINE__);
    for (std::uint32_t n = orders::ReadCount(archive); n > 0; --n) {
        CObjectID objectId;
        CObjectID::Read(archive, objectId);
        PreOrderMap preOrders;
        for (std::uint32_t p = orders::ReadCount(archive); p > 0; --p) {
            auto [preOrderId, items] = ReadIdWithItems(archive);
            preOrders.insert(preOrderId, items);
        }
        // The object is entered after its last pre-order, so an error among them drops the whole
        // object, not just the rest of its pre-orders.
        block[objectId] = preOrders;
    }
}

// Each object is followed by its pre-order count and then its pre-orders. An object without any is
// still written, with count 0, and comes back with an empty map.
void WritePreOrderTable(Archive& archive, const PreOrderBlock& block)
{
    archive.WriteWord(kTableWord);
    orders::WriteCount(archive, static_cast<std::int64_t>(block.size()));
    for (const auto& [objectId, preOrders] : block) {
        CObjectID::Write(archive, objectId);
        orders::WriteCount(archive, preOrders.size());
        for (auto preOrder = preOrders.cbegin(); preOrder != preOrders.cend(); ++preOrder) {
            CObjectID::Write(archive, preOrder.key());
            WritePreOrderItems(archive, preOrder.value());
        }
    }
}

void ReadOrderSetTable(Archive& archive, OrderSetTable& sets)
{
    sets.clear();
    ReadTableWord(archive, __LINE__);
    for (std::uint32_t n = orders::ReadCount(archive); n > 0; --n) {
        CObjectID setId;
        CObjectID::Read(archive, setId);
        // The right side is evaluated first, so a failed read of the name adds no nameless set.
        sets[setId] = ReadText(archive);
    }
}

// Writes id before name, as ReadOrderSetTable expects.
void WriteOrderSetTable(Archive& archive, const OrderSetTable& sets)
{
    archive.WriteWord(kTableWord);
    orders::WriteCount(archive, static_cast<std::int64_t>(sets.size()));
    for (const auto& [setId, name] : sets) {
        CObjectID::Write(archive, setId);
        archive.WriteString(name);
    }
}
