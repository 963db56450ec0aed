/*
 * Makes random ids for detail fields and fills them in where a list's definitions lack one.
 */
#include "document/details/fieldids.h"

#include "foundation/archive/objectid.h"
#include "foundation/files/randomnumbers.h"

QString NewDetailFieldId()
{
    return QString::fromStdString(GuidToBase64Text(NewRandomGuid()));
}

DetailFields AssignFieldIds(const DetailFields& fields)
{
    DetailFields assigned;
    for (int i = 0; i < fields.GetCount(); ++i) {
        // A copy, so the caller's list keeps its definition without the id.
        DetailFieldDef definition = fields.GetAt(i);
        if (definition.Id.isEmpty())
            definition.Id = NewDetailFieldId();
        assigned = assigned.WithField(definition);
    }
    return assigned;
}
