#pragma once

#include "foundation/archive/archive.h"

#include <cstdint>

namespace archivedetail {

// The bytes from the archive's position to its end; the position stays where it is. Readers
// check a stored length against it before they allocate anything for the length.
std::uint32_t BytesLeft(Archive& archive);

} // namespace archivedetail
