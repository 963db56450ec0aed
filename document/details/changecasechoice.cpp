#include "document/details/changecasechoice.h"

#include "document/details/pagechoices.h"

namespace {

PageChoices<ChangeCaseChoice>& StoredChoices()
{
    static PageChoices<ChangeCaseChoice> choices;
    return choices;
}

} // namespace

ChangeCaseChoice GetChangeCaseChoice(DetailsPageKind page)
{
    return StoredChoices().Get(page);
}

void SetChangeCaseChoice(DetailsPageKind page, const ChangeCaseChoice& choice)
{
    StoredChoices().Set(page, choice);
}
