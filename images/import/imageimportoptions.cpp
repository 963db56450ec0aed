/*
 * Holds the one options object, built with its defaults on first use.
 */
#include "images/import/imageimportoptions.h"

ImageImportOptions& GetImageImportOptions()
{
    static ImageImportOptions options;
    return options;
}
