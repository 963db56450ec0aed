/*
 * Decides where each imported image goes and how the placement moves on afterwards. The step and
 * advance functions work on the placement they are given, not on the shared one, so an advance
 * takes effect there only once the caller stores the result.
 */
#include "document/images/imageimportplacement.h"

ImageImportPlacement& GetImageImportPlacement()
{
    static ImageImportPlacement placement;
    return placement;
}

ImageImportStep NextImageImportStep(const ImageImportPlacement& placement)
{
    switch (placement.mode) {
    case ImageImportPlacement::kInsert:
        return {false, placement.position};
    case ImageImportPlacement::kReplace:
        return {true, placement.position};
    default:
        return {false, placement.reverse ? 0 : -1};
    }
}

ImageImportPlacement AdvanceImageImportPlacement(ImageImportPlacement placement, std::int32_t count)
{
    if (placement.mode == ImageImportPlacement::kInsert) {
        if (!placement.reverse)
            ++placement.position;
    } else if (placement.mode == ImageImportPlacement::kReplace) {
        // With a count of 5, a forward run at 4 moves to 5 and ends; a reverse run at 0 moves to
        // -1 and ends.
        placement.position += placement.reverse ? -1 : 1;
        if (placement.position == count)
            placement.position = -1;
        if (placement.position == -1) {
            // Appended from now on, also after a run in reverse, until the user places again.
            placement.mode = ImageImportPlacement::kToEnd;
            placement.reverse = false;
        }
    }
    return placement;
}
