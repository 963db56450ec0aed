#pragma once

#include <string>

class CGraphic;

// The key of a graphic in the job database, from its content: the MD5 digest of the
// bitmap's pixel lines as the imaging engine hands them out (or of a vector drawing's saved
// bytes), then of the mask bitmap's lines or else the transparent colour (4 bytes,
// little-endian; none for no colour), as 22 characters of URL-safe Base64 (EncodeDigest).
// The same picture gives the same key, whichever file it came from; an empty graphic gives
// the key of no bytes.
std::string ComputeSqlGraphicKey(const CGraphic& graphic);
