// The job file's two order storages: "@Orders2" with the orders and the identifications of
// their items, "@Orders" with the order sets and the pre-orders. Either may be missing.
// Each is read at the open and, when its data changed, rewritten whole by the save, so that
// no stream of an earlier writing is left beside the new ones; an unchanged storage keeps
// its bytes.

#include "document/jobfile/thedocumentqzh.h"

#include "document/jobfile/jobfileliststreams.h"
#include "document/jobfile/jobfilestorage.h"
#include "document/orders/identifiedlookupsformat.h"
#include "document/orders/orderlistformat.h"
#include "document/orders/preordercounters.h"
#include "document/orders/preorderformat.h"
#include "document/orders/recordwords.h"
#include "foundation/archive/archivestreamcontent.h"
#include "foundation/errors/myexception.h"

#include <algorithm>
#include <array>

namespace {

const QString kOrdersStorage = QStringLiteral("@Orders2");
const QString kPreOrdersStorage = QStringLiteral("@Orders");
const QString kOrderTable = QStringLiteral("@Table");
const QString kIdentifications = QStringLiteral("@ItemIdentifies");
const QString kOrderSets = QStringLiteral("@Sets");

constexpr char kSourceName[] = "documentordersqzh";
// The word in front of each stream's content; readers take any of version 1.
constexpr std::uint16_t kStreamWord = 0x0100;

// The streams of one kind of object's pre-orders: those of no order set and no customer,
// the same flattened to one item list per object (read, never written), and those of every
// other order set and customer. Folders' keyed pre-orders were once kept among the families'
// and are read from there when a file has no stream of their own.
struct PreOrderStreams {
    std::int32_t kind;
    QString base;
    QString flat;
    QString keyed;
    QString keyedOfOldFiles;
};

const std::array<PreOrderStreams, 3>& PreOrderStreamsOfKinds()
{
    static const std::array<PreOrderStreams, 3> streams = {{
        {CObjectRef::kSubject, QStringLiteral("@Table"), QStringLiteral("@Table2"), QStringLiteral("@TableX"), {}},
        {CObjectRef::kFamily, QStringLiteral("@TableFamilies"), QStringLiteral("@TableFamilies2"),
         QStringLiteral("@TableFamiliesX"), {}},
        {CObjectRef::kFolder, QStringLiteral("@TableFolders1"), QStringLiteral("@TableFolders2"),
         QStringLiteral("@TableFoldersX"), QStringLiteral("@TableFamiliesX")},
    }};
    return streams;
}

void ReadStreamWord(Archive& archive, int line)
{
    orders::ReadSchemaOfVersion(archive, 1, kSourceName, line);
}

// Runs the body over the named stream when the storage holds it.
void ReadStreamIfPresent(CTheDocumentQZH& backEnd, IStorage* storage, const QString& name,
                         const jobfile::StreamBody& body)
{
    if (!jobfile::StreamExists(storage, name))
        return;
    ArchiveStreamContent archive(backEnd.OpenStream(storage, name, false).Get());
    body(archive);
}

// The number an id stands for: 0 unless the whole id is an unsigned decimal number of 32
// bits; numbers past the signed range come out negative, so that they raise no maximum.
std::int32_t IdNumber(const QString& id)
{
    if (id.isEmpty() || !std::all_of(id.cbegin(), id.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return 0;
    bool ok = false;
    const std::uint32_t number = id.toUInt(&ok);
    return ok ? static_cast<std::int32_t>(number) : 0;
}

// Every object of the kind among the objects, with its pre-orders.
PreOrderBlock BlockOfKind(const PreOrderObjects& objects, std::int32_t kind)
{
    PreOrderBlock block;
    for (const auto& [object, preOrders] : objects) {
        if (object.Kind == kind)
            block[object.Id] = preOrders;
    }
    return block;
}

} // namespace

void CTheDocumentQZH::LoadOrderTables()
{
    IStorage* const root = m_root.Get();
    if (jobfile::StorageExists(root, kOrdersStorage)) {
        const ComPtr<IStorage> storage = OpenStorage(root, kOrdersStorage, false);
        ReadStreamIfPresent(*this, storage.Get(), kOrderTable, [&](Archive& archive) {
            ReadStreamWord(archive, __LINE__);
            OrderList stored;
            ReadOrderList(archive, stored);
            for (int i = 0; i < stored.Count(); ++i) {
                OrderRecord record = stored.At(i);
                CompleteOrderOwner(record);
                m_orders.Add(record);
            }
        });
        ReadStreamIfPresent(*this, storage.Get(), kIdentifications, [&](Archive& archive) {
            ReadStreamWord(archive, __LINE__);
            ReadIdentifiedLookups(archive, m_identifiedLookups);
        });
    }
    if (jobfile::StorageExists(root, kPreOrdersStorage)) {
        const ComPtr<IStorage> storage = OpenStorage(root, kPreOrdersStorage, false);
        ReadStreamIfPresent(*this, storage.Get(), kOrderSets,
                            [&](Archive& archive) { ReadOrderSetTable(archive, m_preOrderSets); });
        for (const PreOrderStreams& streams : PreOrderStreamsOfKinds())
            LoadPreOrdersOfKind(storage.Get(), streams.kind, streams.base, streams.flat,
                                jobfile::StreamExists(storage.Get(), streams.keyed) || streams.keyedOfOldFiles.isEmpty()
                                    ? streams.keyed
                                    : streams.keyedOfOldFiles);
    }
    DropPreOrdersOfMissingObjects();
}

// An order taken for an object of the job names it only by its items' keys: the last item
// whose key is a subject's, a family's or a folder's makes that object the owner.
void CTheDocumentQZH::CompleteOrderOwner(OrderRecord& record)
{
    if ((record.Owner.Kind != CObjectRef::kNone && !record.Owner.Id.isEmpty()) || record.SourceGroup() != 0)
        return;
    for (const OrderItem& item : record.Items) {
        if (const CObjectID subject = FindSubjectByKey(item.TargetKey); !subject.isEmpty())
            record.Owner = CObjectRef(CObjectRef::kSubject, subject);
        else if (const CObjectID family = FindFamilyByKey(item.TargetKey); !family.isEmpty())
            record.Owner = CObjectRef(CObjectRef::kFamily, family);
        else if (const CObjectID folder = FindFolderByKey(item.TargetKey); !folder.isEmpty())
            record.Owner = CObjectRef(CObjectRef::kFolder, folder);
    }
}

void CTheDocumentQZH::LoadPreOrdersOfKind(IStorage* storage, std::int32_t kind, const QString& baseStream,
                                          const QString& flatStream, const QString& keyedStream)
{
    PreOrderBlock base;
    ReadStreamIfPresent(*this, storage, baseStream, [&](Archive& archive) {
        ReadStreamWord(archive, __LINE__);
        ReadPreOrderTable(archive, base);
    });
    FlatPreOrderBlock flat;
    ReadStreamIfPresent(*this, storage, flatStream, [&](Archive& archive) {
        ReadStreamWord(archive, __LINE__);
        ReadFlatPreOrderTable(archive, flat);
    });
    PreOrderObjects& unkeyed = m_preOrders[CObjectID()][CObjectID()];
    MergePreOrderTable(unkeyed, kind, base);
    // A flat table that says something else than the pre-orders holds pre-orders of objects
    // written by a writer that kept no others: each becomes one pre-order of its own.
    if (flat != FlattenPreOrderTable(base)) {
        for (const auto& [objectId, items] : flat) {
            if (base.count(objectId) == 0) {
                PreOrderMap preOrders;
                preOrders.insert(CObjectID(NewPreOrderId()), items);
                unkeyed[CObjectRef(kind, objectId)] = preOrders;
            }
        }
    }
    ReadStreamIfPresent(*this, storage, keyedStream, [&](Archive& archive) {
        ReadStreamWord(archive, __LINE__);
        for (std::uint32_t n = orders::ReadCount(archive); n > 0; --n) {
            CObjectID orderSet;
            CObjectID::Read(archive, orderSet);
            CObjectID customer;
            CObjectID::Read(archive, customer);
            PreOrderBlock block;
            ReadPreOrderTable(archive, block);
            MergePreOrderTable(m_preOrders[orderSet][customer], kind, block);
        }
    });
}

// Pre-orders of a subject, family or folder the job no longer holds go, and the numbers of
// new pre-orders and order sets go on after the highest the job holds.
void CTheDocumentQZH::DropPreOrdersOfMissingObjects()
{
    std::int32_t highestPreOrder = 0;
    for (auto& [orderSet, customers] : m_preOrders) {
        for (auto& [customer, objects] : customers) {
            for (auto entry = objects.begin(); entry != objects.end();) {
                const CObjectRef& object = entry->first;
                const bool exists = object.Kind == CObjectRef::kSubject  ? SubjectExists(object.Id)
                                    : object.Kind == CObjectRef::kFamily ? FamilyExists(object.Id)
                                    : object.Kind == CObjectRef::kFolder ? FolderExists(object.Id)
                                                                         : true;
                if (!exists) {
                    entry = objects.erase(entry);
                    continue;
                }
                for (auto preOrder = entry->second.cbegin(); preOrder != entry->second.cend(); ++preOrder)
                    highestPreOrder = std::max(highestPreOrder, IdNumber(preOrder.key()));
                ++entry;
            }
        }
    }
    std::int32_t highestOrderSet = 0;
    for (const auto& [orderSet, name] : m_preOrderSets)
        highestOrderSet = std::max(highestOrderSet, IdNumber(orderSet));
    SetPreOrderCounters(highestPreOrder, highestOrderSet);
}

void CTheDocumentQZH::SaveOrderTables()
{
    if (m_ordersChanged) {
        const ComPtr<IStorage> storage = RecreateStorage(kOrdersStorage);
        jobfile::RewriteStream(*this, storage.Get(), kOrderTable, [&](Archive& archive) {
            archive.WriteWord(kStreamWord);
            WriteOrderList(archive, m_orders);
        });
        jobfile::RewriteStream(*this, storage.Get(), kIdentifications, [&](Archive& archive) {
            archive.WriteWord(kStreamWord);
            WriteIdentifiedLookups(archive, m_identifiedLookups);
        });
    }
    if (m_preOrdersChanged) {
        const ComPtr<IStorage> storage = RecreateStorage(kPreOrdersStorage);
        jobfile::RewriteStream(*this, storage.Get(), kOrderSets,
                               [&](Archive& archive) { WriteOrderSetTable(archive, m_preOrderSets); });
        for (const PreOrderStreams& streams : PreOrderStreamsOfKinds())
            SavePreOrdersOfKind(storage.Get(), streams.kind, streams.base, streams.keyed);
    }
}

// Every order set and customer but none and none goes to the keyed stream, also one
// without pre-orders of the kind, so that it is there again after the next open.
void CTheDocumentQZH::SavePreOrdersOfKind(IStorage* storage, std::int32_t kind, const QString& baseStream,
                                          const QString& keyedStream)
{
    static const PreOrderObjects none;
    const auto unkeyedSet = m_preOrders.find(CObjectID());
    const PreOrderObjects* unkeyed = &none;
    if (unkeyedSet != m_preOrders.end()) {
        if (const auto found = unkeyedSet->second.find(CObjectID()); found != unkeyedSet->second.end())
            unkeyed = &found->second;
    }
    jobfile::RewriteStream(*this, storage, baseStream, [&](Archive& archive) {
        archive.WriteWord(kStreamWord);
        WritePreOrderTable(archive, BlockOfKind(*unkeyed, kind));
    });
    jobfile::RewriteStream(*this, storage, keyedStream, [&](Archive& archive) {
        archive.WriteWord(kStreamWord);
        std::int64_t count = 0;
        for (const auto& [orderSet, customers] : m_preOrders)
            for (const auto& [customer, objects] : customers)
                count += orderSet.isEmpty() && customer.isEmpty() ? 0 : 1;
        orders::WriteCount(archive, count);
        for (const auto& [orderSet, customers] : m_preOrders) {
            for (const auto& [customer, objects] : customers) {
                if (orderSet.isEmpty() && customer.isEmpty())
                    continue;
                CObjectID::Write(archive, orderSet);
                CObjectID::Write(archive, customer);
                WritePreOrderTable(archive, BlockOfKind(objects, kind));
            }
        }
    });
}

ComPtr<IStorage> CTheDocumentQZH::RecreateStorage(const QString& name)
{
    if (jobfile::StorageExists(m_root.Get(), name)) {
        if (const HRESULT hr = DestroyElement(m_root.Get(), name); FAILED(hr))
            throw CMyException(hr, "DestroyElement", __FILE__, __LINE__);
    }
    return OpenStorage(m_root.Get(), name, true);
}
