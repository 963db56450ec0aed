#pragma once

#include "foundation/archive/objectid.h"

#include <cstdint>
#include <span>
#include <string>

// The global id of an image: 22 characters, 16 bytes in URL-safe Base64 without padding. It
// names the image across jobs and installations, so its form is fixed.

// The GID of 16 bytes (a new GUID's for a new image).
std::string ImageGidFromGuid(std::span<const std::uint8_t, 16> bytes);

// An id of 22 characters is taken as its own GID; any other id gets the GID of the MD5
// digest of its Windows-1252 bytes, so that the same id always gives the same GID.
std::string ImageGidFromId(const CObjectID& id);
