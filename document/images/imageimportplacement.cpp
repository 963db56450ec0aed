#include "document/images/imageimportplacement.h"

ImageImportPlacement& GetImageImportPlacement()
{
    static ImageImportPlacement placement;
    return placement;
}
