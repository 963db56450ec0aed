/*
 * Reads and writes the graphics list through the shared background-list routines.
 */
#include "foundation/graphics/graphicslist.h"

void CGraphicsList::Read(Archive& archive)
{
    ReadBackgrounds(archive, *this);
}

void CGraphicsList::Write(Archive& archive) const
{
    WriteBackgrounds(archive, *this);
}
