#include "foundation/graphics/graphicslist.h"

#include "foundation/records/keyedlist_p.h"

#include <tuple>

namespace {

constexpr auto FieldsOf = [](auto& record) { return std::tie(record.Name, record.Source, record.Value); };

} // namespace

void CGraphicsList::Read(Archive& archive)
{
    keyedlist::Read(archive, m_entries, m_changed, FieldsOf, __FILE__, __LINE__, __LINE__);
}

void CGraphicsList::Write(Archive& archive) const
{
    keyedlist::Write(archive, m_entries, FieldsOf);
}
