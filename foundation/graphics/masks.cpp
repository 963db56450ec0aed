/*
 * Reads and writes the masks in the list format shared with backgrounds.
 */
#include "foundation/graphics/masks.h"

void CMasks::Read(Archive& archive)
{
    ReadBackgrounds(archive, *this);
}

void CMasks::Write(Archive& archive) const
{
    WriteBackgrounds(archive, *this);
}
