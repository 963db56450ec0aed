// The orders step of a merge: the source's orders copied into this job through both back
// ends, after every other step, so that the merge data maps the objects they belong to.

#include "document/thedocument.h"

#include "document/documentruntime.h"
#include "document/images/abortretryignore.h"
#include "document/merge/mergedata.h"

#include <QSet>

namespace {

// The objects an item's target key can name that a merge maps, with how the source finds
// the object by its key and how this job tells and sets the mapped object's key.
struct MappedTarget {
    std::int32_t targetType;
    CMergeData::IdMap CMergeData::*map;
    CObjectID (CTheDocumentImpl::*find)(const QString&);
    QString (CTheDocument::*key)(const CObjectID&);
    void (CTheDocument::*setKey)(const CObjectID&, const QString&);
};

constexpr MappedTarget kMappedTargets[] = {
    {OrderItem::kTargetSubject, &CMergeData::SubjectMap, &CTheDocumentImpl::FindSubjectByKey,
     &CTheDocument::GetSubjectKey, &CTheDocument::SetSubjectKey},
    {OrderItem::kTargetFolder, &CMergeData::FolderMap, &CTheDocumentImpl::FindFolderByKey,
     &CTheDocument::GetFolderKey, &CTheDocument::SetFolderKey},
    {OrderItem::kTargetFamily, &CMergeData::FamilyMap, &CTheDocumentImpl::FindFamilyByKey,
     &CTheDocument::GetFamilyKey, &CTheDocument::SetFamilyKey},
};

const MappedTarget* MappedTargetOf(std::int32_t targetType)
{
    for (const MappedTarget& target : kMappedTargets)
        if (target.targetType == targetType)
            return &target;
    return nullptr;
}

// The mapped id of the map, cleared when the map holds none.
void MapOrClear(const CMergeData::IdMap& map, CObjectID& id)
{
    if (!id.isEmpty())
        id = CMergeData::Mapped(map, id);
}

// Each background the order's images use that the merge has not met yet is copied from the
// source under its key, or recorded as not copied when its bitmap could not be had.
void MergeOrderBackgrounds(CTheDocument& source, CTheDocument& target, const OrderRecord& order, CMergeData& data)
{
    for (const OrderItem& item : order.Items)
        for (const OrderComponent& component : item.Components)
            for (const OrderComponentImage& image : component.Images) {
                if (image.BackgroundKey.isEmpty())
                    continue;
                const CObjectID background = source.FindBackgroundByKey(image.BackgroundKey);
                if (background.isEmpty() || data.BackgroundMap.count(background))
                    continue;
                const QString code = source.GetBackgroundCode(background);
                // No abort flag: Abort raises E_ABORT, which ends the merge.
                const ImageBitmap bitmap = source.LoadBackgroundBitmapRetry(background, OnErrorAbortRetryIgnore);
                data.BackgroundMap[background] = bitmap ? target.AddBackground(bitmap.Get(), code, image.BackgroundKey)
                                                          : CObjectID();
            }
}

// In new-keys mode the merged objects no longer have the source's keys: the item follows
// its object to the key it has here, made now when the merge left it without one. An item
// whose object the merge did not map keeps the key it had.
void RetargetItem(CTheDocumentImpl& source, CTheDocument& target, OrderItem& item, CMergeData& data)
{
    const MappedTarget* kind = MappedTargetOf(item.TargetType);
    if (!kind || item.TargetKey.isEmpty())
        return;
    const CObjectID mapped = CMergeData::Mapped(data.*kind->map, (source.*kind->find)(item.TargetKey));
    if (mapped.isEmpty())
        return;
    QString key = (target.*kind->key)(mapped);
    if (key.isEmpty()) {
        key = MakeRandomCode();
        (target.*kind->setKey)(mapped, key);
    }
    item.TargetKey = key;
}

} // namespace

void CTheDocument::MergeOrders(CTheDocument& source, CMergeData& data)
{
    if (!m_impl || !source.m_impl)
        return;
    // Both lists are taken before anything is copied: an order is compared by the source's
    // key, also when the copy gets a new one.
    const QStringList own = m_impl->GetOrderIds();
    const QSet<QString> ownKeys(own.cbegin(), own.cend());
    const QStringList sourceKeys = source.m_impl->GetOrderIds();
    for (const QString& sourceKey : sourceKeys) {
        OrderRecord order = source.m_impl->GetOrder(sourceKey);
        if (ownKeys.contains(order.OrderKey))
            continue;
        if (order.Owner.Kind != CObjectRef::kNone && !order.Owner.Id.isEmpty())
            order.Owner.Id = data.Lookup(static_cast<std::uint32_t>(order.Owner.Kind), order.Owner.Id).second;
        MapOrClear(data.Kind9Map, order.PreOrderSetID);
        for (OrderItem& item : order.Items)
            MapOrClear(data.PreOrderIdMap, item.PreOrderID);
        if (data.MakesNewKeys()) {
            order.OrderKey = MakeRandomCode();
            for (OrderItem& item : order.Items) {
                item.OrderItemKey = MakeRandomCode();
                item.OrderKey = order.OrderKey;
                RetargetItem(*source.m_impl, *this, item, data);
            }
        }
        MergeOrderBackgrounds(source, *this, order, data);
        m_impl->InsertOrder(order);
    }
}
