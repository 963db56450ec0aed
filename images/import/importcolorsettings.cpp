/*
 * Fills a fresh settings value field by field and asks the LutList only when an id is given, so an
 * empty id leaves the default table in place.
 */
#include "images/import/importcolorsettings.h"

#include "document/images/lutlist.h"

ImageColorSettings MakeImportColorSettings(std::int32_t rotate, bool flipVertical, bool flipHorizontal,
                                           const QString& lutId, const LutList& luts, const SharpenValues& sharpen)
{
    ImageColorSettings settings;
    settings.rotation = rotate;
    settings.flipVertical = flipVertical;
    settings.flipHorizontal = flipHorizontal;
    if (!lutId.isEmpty())
        settings.lut = luts.Find(CObjectID(lutId));
    settings.sharpen = sharpen;
    return settings;
}
