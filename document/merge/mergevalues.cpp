/*
 * Prepares one job's detail values, match texts and tags for use in another. MapSourceValues goes
 * from the source's field id to a name and from there to the target's id, sending graphic fields
 * through CopyGraphic. The result is keyed like the target's own values, ready to be merged with
 * them.
 */
#include "document/merge/mergevalues.h"

#include "document/details/detailnames.h"
#include "document/details/detailsfields.h"
#include "document/details/detailsvalues.h"
#include "document/details/detailvalue.h"
#include "document/thedocument.h"
#include "foundation/graphics/graphic.h"

namespace {

bool IsGraphicField(const DetailFields& fields, const CObjectID& id)
{
    // ContainsId guards the lookup: an id the list lacks counts as no graphic, and its value is
    // taken as it stands.
    return fields.ContainsId(id) && fields.GetById(id).Type == DetailFieldGraphic;
}

// The key of the copy in the target of the source's graphic; empty when the source has none.
QString CopyGraphic(CTheDocument& source, CTheDocument& target, const QString& key)
{
    if (key.isEmpty())
        return QString();
    const CGraphicEntry graphic = source.GetGraphic(key, true);
    if (graphic.Graphic.GetKind() == CGraphic::Empty)
        return QString();
    return target.AddGraphic(graphic.Graphic, source.GetGraphicSource(key));
}

} // namespace

DetailValues MapSourceValues(CTheDocument& source, CTheDocument& target, const CMergeData::FieldMap& fieldMap,
                             const DetailFields& sourceFields, const DetailFields& targetFields,
                             const DetailValues& sourceValues)
{
    DetailValues mapped;
    for (const auto& [oldId, name] : fieldMap) {
        // A merge into the open job maps new job-level fields without storing them, so such names
        // end here.
        if (!targetFields.ContainsName(name))
            continue;
        const CObjectID& newId = targetFields.GetByName(name).Id;
        const oleauto::Variant& value = sourceValues.GetValue(oldId);
        if (IsGraphicField(sourceFields, oldId)) {
            const QString copy = CopyGraphic(source, target, DetailValueToText(value));
            if (!copy.isEmpty())
                mapped.SetValue(newId, oleauto::Variant(copy));
        } else if (value.vt() != VT_EMPTY) {
            mapped.SetValue(newId, value);
        }
    }
    return mapped;
}

QString MatchingText(const DetailFields& fields, const DetailValues& values, const QString& name)
{
    const QString unique = GetUniqueValue(fields, values);
    return unique.isEmpty() ? name : unique;
}

bool AddTags(std::set<QString>& tags, const std::set<QString>& incoming)
{
    const std::size_t before = tags.size();
    // Inserting can only grow the set, so an unchanged size means the incoming tags were all there
    // already.
    tags.insert(incoming.begin(), incoming.end());
    return tags.size() != before;
}
