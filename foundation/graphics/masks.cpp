#include "foundation/graphics/masks.h"

#include "foundation/records/keyedlist_p.h"

#include <tuple>

namespace {

constexpr auto FieldsOf = [](auto& record) { return std::tie(record.Code, record.Text, record.Number); };

} // namespace

void CMasks::Read(Archive& archive)
{
    keyedlist::Read(archive, m_entries, m_changed, FieldsOf, __FILE__, __LINE__, __LINE__);
}

void CMasks::Write(Archive& archive) const
{
    keyedlist::Write(archive, m_entries, FieldsOf);
}
