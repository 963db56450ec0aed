#pragma once

#include "document/images/chromakey.h"

#include <cstdint>

// What fills the parts of a keyed image that lie outside its picture (the corners a fine turn
// uncovers, a crop past the edge): the backing colour of the chroma-key engine's profile, so
// that keying removes them with the rest of the backing. White (0x00FFFFFF) for a key that is
// off or not the engine's, and when the engine cannot tell the colour. 0x00BBGGRR; any
// thread.
std::uint32_t KeyBackingColour(const ImageChromaKey& chromaKey);
