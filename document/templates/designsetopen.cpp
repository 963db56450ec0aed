// The templates of a set are opened with the template model, which builds on the catalogue:
// these two look-ups are defined beside the model.
#include "document/templates/designset.h"

#include "document/templates/design.h"
#include "document/templates/designfile.h"
#include "document/templates/designtemplate.h"

std::shared_ptr<CDesign> CDesignSet::GetDesign(const QString& title)
{
    const Entries::iterator entry = FindOrThrow(title);
    if (!entry->design)
        entry->design = OpenDesignTemplateOrThrow(entry->source);
    return entry->design;
}

const CCutMarks& CDesignSet::GetCutMarks(const QString& title)
{
    return GetDesign(title)->GetCutMarks();
}
