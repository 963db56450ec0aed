/*
 * Keeps the images of a group page in order and stores them as a list: a schema word, the count,
 * then the entries, each with a schema word of its own. Reader and writer go through an entry's
 * fields in the same order.
 */
#include "document/groups/groupimages.h"

#include "foundation/archive/archive.h"

namespace {

constexpr char kSourceName[] = "groupimages";
constexpr int kEntrySchemaLine = 57;
constexpr int kListSchemaLine = 81;
constexpr std::uint16_t kSchema = 0x0100;

// Serves the list and its entries alike; line tells in the error which of them was refused.
void ReadVersion1(Archive& archive, int line)
{
    if ((archive.ReadWord() >> 8) != (kSchema >> 8))
        throw Archive::BadSchema(kSourceName, line);
}

} // namespace

const CGroupImages::IMAGE& CGroupImages::GetFirst() const
{
    // Static because a reference to it is returned and must outlive the call.
    static const IMAGE empty;
    return m_images.isEmpty() ? empty : m_images.first();
}

std::vector<CObjectID> CGroupImages::GetImageIds() const
{
    std::vector<CObjectID> ids;
    ids.reserve(static_cast<std::size_t>(m_images.size()));
    for (const IMAGE& image : m_images)
        ids.push_back(image.ImageID);
    return ids;
}

// Takes positions from 0 to the count, where the count appends. The caller keeps to that range.
void CGroupImages::InsertAt(std::int32_t position, const IMAGE& image)
{
    m_images.insert(position, image);
}

// A position outside the list is ignored.
void CGroupImages::RemoveAt(std::int32_t position)
{
    if (position >= 0 && position < m_images.size())
        m_images.remove(position);
}

void CGroupImages::Append(const CGroupImages& other)
{
    m_images += other.m_images;
}

Archive& ReadGroupImages(Archive& archive, CGroupImages& images)
{
    ReadVersion1(archive, kListSchemaLine);
    std::int32_t count = 0;
    archive.Read32(count);
    // A count of zero or less reads no entries.
    for (std::int32_t i = 0; i < count; ++i) {
        ReadVersion1(archive, kEntrySchemaLine);
        // Added to the list only once its fields are read, so a failure in the middle leaves whole
        // entries only.
        CGroupImages::IMAGE image;
        CObjectID::Read(archive, image.ImageID);
        archive.ReadString(image.Description);
        CObjectID::Read(archive, image.ExtraID);
        images.Append(image);
    }
    return archive;
}

Archive& WriteGroupImages(Archive& archive, const CGroupImages& images)
{
    archive.WriteWord(kSchema);
    archive.Write32(static_cast<std::uint32_t>(images.GetCount()));
    for (const CGroupImages::IMAGE& image : images) {
        archive.WriteWord(kSchema);
        CObjectID::Write(archive, image.ImageID);
        archive.WriteString(image.Description);
        CObjectID::Write(archive, image.ExtraID);
    }
    return archive;
}
