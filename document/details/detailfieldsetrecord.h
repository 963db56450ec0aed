#pragma once

#include "document/detailfieldset.h"

#include <cstdint>

class Archive;

// The stored record of a detail field set: a u16 version, the job, folder, subject and image
// field lists, the folder and subject tag codes; version 0x0200 adds the image tag codes,
// version 0x0300 then the family field list and the family tag codes.

// The lowest version that holds the set: 0x0300 with family fields or family tag codes,
// else 0x0200 with image tag codes, else 0x0100.
std::uint16_t DetailFieldSetVersion(const DetailFieldSet& set);

// Writes the record in the given version (0x0100, 0x0200 or 0x0300); what that version does
// not hold is left out.
Archive& WriteDetailFieldSet(Archive& archive, const DetailFieldSet& set, std::uint16_t version);

// Reads a record whose version has the high byte 1, 2 or 3 (the low byte is ignored) into the
// set and returns that version word; what the version does not hold keeps its value in the
// set. Another high byte raises Archive::BadSchema with the caller's source name and line,
// before anything else is read.
std::uint16_t ReadDetailFieldSet(Archive& archive, DetailFieldSet& set, const char* sourceName, int line);
