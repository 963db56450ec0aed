#include "document/details/populatesettings.h"

#include "document/details/pagechoices.h"

namespace {

PageChoices<PopulateSettings>& StoredSettings()
{
    static PageChoices<PopulateSettings> settings;
    return settings;
}

} // namespace

PopulateSettings GetPopulateSettings(DetailsPageKind page)
{
    return StoredSettings().Get(page);
}

void SetPopulateSettings(DetailsPageKind page, const PopulateSettings& settings)
{
    StoredSettings().Set(page, settings);
}
