#pragma once

#include <cstdint>
#include <functional>

class CTheDocument;

// Hands the profile the job keeps for the image set to write, piece by piece; false when the
// job holds none for the set or the read failed. What write throws passes on once the job's
// read has ended; write answering false stops the read.
bool ReadDocumentProfile(CTheDocument& document, std::int32_t imageSet,
    const std::function<bool(const char* data, std::uint32_t size)>& write);
