/*
 * Forwards to the remembered per-page choices of PageChoices, so these functions keep no state of
 * their own.
 */
#include "document/details/changecasechoice.h"

#include "document/details/pagechoices.h"

ChangeCaseChoice GetChangeCaseChoice(DetailsPageKind page)
{
    return PageChoices<ChangeCaseChoice>::Remembered().Get(page);
}

void SetChangeCaseChoice(DetailsPageKind page, const ChangeCaseChoice& choice)
{
    PageChoices<ChangeCaseChoice>::Remembered().Set(page, choice);
}
