#include "document/details/detailsvalues.h"

#include "document/details/detailsvalues_p.h"
#include "document/details/internalerror.h"
#include "foundation/archive/archive.h"

#include <cstdint>
#include <iterator>

namespace {

constexpr std::uint16_t kSchema = 0x0100;
constexpr char kSourceName[] = "detailsvalues";

} // namespace

struct DetailValues::Data {
    Map entries;
};

static_assert(sizeof(DetailValues) == sizeof(void*), "a map is passed around as one pointer");

DetailValues::DetailValues() = default;
DetailValues::DetailValues(const DetailValues& other) noexcept = default;
DetailValues& DetailValues::operator=(const DetailValues& other) noexcept = default;
DetailValues::~DetailValues() = default;

const oleauto::Variant& DetailValues::GetValue(const CObjectID& id) const
{
    static const oleauto::Variant empty;
    const auto it = m_data->entries.find(id);
    return it != m_data->entries.end() ? it->second : empty;
}

void DetailValues::SetValue(const CObjectID& id, const oleauto::Variant& value)
{
    Detach();
    Map& entries = m_data->entries;
    const auto it = entries.find(id);
    if (it == entries.end())
        entries.emplace(id, value);
    else if (value.vt() != VT_EMPTY)
        it->second = value;
    else
        entries.erase(it);
}

DetailValues DetailValues::WithValue(const CObjectID& id, const oleauto::Variant& value) const
{
    DetailValues result(*this);
    result.SetValue(id, value);
    return result;
}

void DetailValues::SetValues(const DetailValues& other)
{
    // A share of the other map keeps its entries unchanged while this one changes, which
    // also covers setting a map into itself.
    const DetailValues source(other);
    for (const auto& [id, value] : source)
        SetValue(id, value);
}

void DetailValues::RemoveValue(const CObjectID& id)
{
    Detach();
    m_data->entries.erase(id);
}

void DetailValues::Clear()
{
    *this = DetailValues();
}

bool DetailValues::IsEmpty() const
{
    return m_data->entries.empty();
}

bool DetailValues::Contains(const CObjectID& id) const
{
    return m_data->entries.contains(id);
}

std::size_t DetailValues::GetCount() const
{
    return m_data->entries.size();
}

DetailValues::const_iterator DetailValues::begin() const
{
    return m_data->entries.cbegin();
}

DetailValues::const_iterator DetailValues::end() const
{
    return m_data->entries.cend();
}

void DetailValues::Detach()
{
    m_data.Detach();
}

Archive& ReadDetailValues(Archive& archive, DetailValues& values)
{
    if ((archive.ReadWord() >> 8) != (kSchema >> 8))
        throw Archive::BadSchema(__FILE__, __LINE__);
    values.Clear();
    std::uint32_t count = 0;
    archive.Read32(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        CObjectID id;
        CObjectID::Read(archive, id);
        oleauto::Variant value;
        archive.ReadVariant(*value.ptr());
        values.SetValue(id, value);
    }
    return archive;
}

Archive& WriteDetailValues(Archive& archive, const DetailValues& values)
{
    detailsvalues::WriteEntries(archive, values.GetCount(), values.begin(), values.end());
    return archive;
}

namespace detailsvalues {

void WriteEntries(Archive& archive, std::size_t claimedSize, DetailValues::const_iterator first,
                  DetailValues::const_iterator last)
{
    // The count goes first, so it is taken from the entries themselves: a reader given a
    // count that the entries after it do not match would lose its place in the stream.
    const auto count = static_cast<std::size_t>(std::distance(first, last));
    archive.WriteWord(kSchema);
    archive.Write32(static_cast<std::uint32_t>(count));
    for (; first != last; ++first) {
        CObjectID::Write(archive, first->first);
        archive.WriteVariant(first->second.get());
    }
    if (count == claimedSize)
        return;
    // Not thrown: the save that called the writer goes on.
    const QString pattern = count > claimedSize ? QStringLiteral("count[%1] >= size[%2]")
                                                : QStringLiteral("count[%1] != size[%2]");
    ReportInternalError(kSourceName, __LINE__,
                        pattern.arg(QString::number(count), QString::number(claimedSize)));
}

} // namespace detailsvalues
