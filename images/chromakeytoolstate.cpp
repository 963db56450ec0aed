/*
 * Keeps one tool state for the whole run, built on first use, and stores the spill colour in the
 * options as its low 24 bits.
 */
#include "images/chromakeytoolstate.h"

#include "document/settings/optionsvariables.h"

ChromaKeyToolState& GetChromaKeyToolState()
{
    static ChromaKeyToolState state;
    return state;
}

std::uint32_t GetLastSolidColor()
{
    return std::uint32_t(GetOptionsVariables().SpillSuppressColor) & 0xFFFFFF;
}

void SetLastSolidColor(std::uint32_t colour)
{
    GetOptionsVariables().SpillSuppressColor = std::int32_t(colour & 0xFFFFFF);
}
