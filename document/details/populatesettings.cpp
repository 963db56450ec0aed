/*
 * Keeps the populate settings per page kind in the shared PageChoices store, handing them out as
 * copies.
 */
#include "document/details/populatesettings.h"

#include "document/details/pagechoices.h"

PopulateSettings GetPopulateSettings(DetailsPageKind page)
{
    return PageChoices<PopulateSettings>::Remembered().Get(page);
}

void SetPopulateSettings(DetailsPageKind page, const PopulateSettings& settings)
{
    PageChoices<PopulateSettings>::Remembered().Set(page, settings);
}
