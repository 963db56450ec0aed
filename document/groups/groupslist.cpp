/*
 * Keeps page records in one linked list, with three indexes over it: by id, by key, and as links
 * between pages and images. Set and Remove change a record together with its index entries, and
 * Clear empties all four. Reading goes through Set, so a loaded list is indexed the same way as
 * one built by hand, and writing walks the id index.
 */
#include "document/groups/groupslist.h"

#include "document/details/schemaword.h"
#include "foundation/archive/archive.h"
#include "foundation/errors/myexception.h"
#include "win/hresult.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

constexpr const char* kSource = "groupslist";
constexpr int kGetLine = 193;
constexpr int kRemoveLine = 202;
constexpr int kSchemaLine = 363;
constexpr std::uint16_t kSchema = 0x0100;

bool Lists(const std::vector<CObjectID>& images, const CObjectID& image)
{
    return std::find(images.begin(), images.end(), image) != images.end();
}

} // namespace

CGroup& CGroupsList::Get(const CObjectID& group)
{
    // The const overload does the lookup and the throw. Casting const away is sound because this
    // object is not const here.
    return const_cast<CGroup&>(std::as_const(*this).Get(group));
}

const CGroup& CGroupsList::Get(const CObjectID& group) const
{
    const auto entry = m_byId.find(group);
    if (entry == m_byId.end())
        throw CMyException(E_INVALIDARG, "E_INVALIDARG", kSource, kGetLine);
    return *entry->second;
}

std::vector<CObjectID> CGroupsList::GetIds() const
{
    std::vector<CObjectID> ids;
    for (const auto& [id, record] : m_byId)
        ids.push_back(id);
    return ids;
}

std::vector<CObjectID> CGroupsList::GetImageIds(const CObjectID& group) const
{
    return m_images.GetSeconds(group);
}

std::vector<CObjectID> CGroupsList::GetImageGroups(const CObjectID& image) const
{
    return m_images.GetFirsts(image);
}

CObjectID CGroupsList::FindByKey(const QString& key) const
{
    // Set enters no empty key, so an empty key finds no page.
    const auto entry = m_byKey.find(key);
    return entry == m_byKey.end() ? CObjectID() : entry->second;
}

void CGroupsList::Set(const CObjectID& group, const CGroup& record)
{
    const std::vector<CObjectID> newImages = record.Images.GetImageIds();
    const auto entry = m_byId.find(group);
    if (entry == m_byId.end()) {
        // A std::list iterator survives inserting and erasing other elements, so the index can
        // hold it for the record's whole life.
        m_byId.emplace(group, m_records.insert(m_records.end(), record));
        if (!record.GroupPageKey.isEmpty())
            m_byKey.emplace(record.GroupPageKey, group);
        for (const CObjectID& image : newImages)
            m_images.LinkAlways(group, image);
        return;
    }
    CGroup& stored = *entry->second;
    const std::vector<CObjectID> oldImages = stored.Images.GetImageIds();
    // Only the difference is relinked. With old images A, B and new images B, C, A is unlinked, C
    // is linked and B's link is not touched.
    for (const CObjectID& image : oldImages) {
        if (!Lists(newImages, image))
            m_images.Unlink(group, image);
    }
    for (const CObjectID& image : newImages) {
        if (!Lists(oldImages, image))
            m_images.LinkAlways(group, image);
    }
    // Copied before the assignment overwrites it; otherwise the comparison below would find no
    // change.
    const QString oldKey = stored.GroupPageKey;
    // Assigned in place, so references from Get now show the new values.
    stored = record;
    if (oldKey != record.GroupPageKey) {
        if (!oldKey.isEmpty())
            m_byKey.erase(oldKey);
        if (!record.GroupPageKey.isEmpty())
            m_byKey.emplace(record.GroupPageKey, group);
    }
}

void CGroupsList::Remove(const CObjectID& group)
{
    const auto entry = m_byId.find(group);
    if (entry == m_byId.end())
        throw CMyException(E_INVALIDARG, "E_INVALIDARG", kSource, kRemoveLine);
    // The iterator is kept after its index entry goes, because the record still supplies the key
    // and images to unindex. The record itself is therefore erased last.
    const auto record = entry->second;
    m_byId.erase(entry);
    if (!record->GroupPageKey.isEmpty())
        m_byKey.erase(record->GroupPageKey);
    for (const CObjectID& image : record->Images.GetImageIds())
        m_images.Unlink(group, image);
    m_records.erase(record);
}

void CGroupsList::Clear()
{
    m_byId.clear();
    m_byKey.clear();
    m_images.Clear();
    m_records.clear();
}

Archive& ReadGroupsList(Archive& archive, CGroupsList& list)
{
    ReadVersion1Word(archive, kSource, kSchemaLine);
    list.Clear();
    // A stored 0xFFFFFFFF becomes -1, so the loop reads nothing and the list stays empty.
    std::int32_t count = 0;
    archive.Read32(count);
    for (std::int32_t i = 0; i < count; ++i) {
        CObjectID group;
        CObjectID::Read(archive, group);
        CGroup record;
        ReadGroup(archive, record);
        // An id that occurs twice in the archive keeps the record read last.
        list.Set(group, record);
    }
    return archive;
}

Archive& WriteGroupsList(Archive& archive, const CGroupsList& list)
{
    archive.WriteWord(kSchema);
    const std::vector<CObjectID> ids = list.GetIds();
    archive.Write32(static_cast<std::uint32_t>(ids.size()));
    for (const CObjectID& group : ids) {
        CObjectID::Write(archive, group);
        WriteGroup(archive, list.Get(group));
    }
    return archive;
}
