/*
 * Returns both set codes; ascending order puts -2 before -1.
 */
#include "document/images/imagesets.h"

std::set<std::int32_t> AllImageSets()
{
    return {kIndividualImages, kGroupImages};
}
