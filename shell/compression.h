#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// One-shot zlib streams (RFC 1950: header, deflate data, Adler-32 trailer) for stored blobs.
// Both functions return an empty vector on failure and never throw for bad data; only a
// failed allocation propagates, as std::bad_alloc.

// The largest output UncompressBytes produces by default: stored texts are far smaller, and
// a hostile stream must not make the program claim all its memory.
inline constexpr std::size_t kUncompressLimit = std::size_t{256} * 1024 * 1024;

// Compresses `length` bytes at `data` with zlib at `level` (-1 for zlib's default level).
std::vector<std::uint8_t> CompressBytes(const std::uint8_t* data, std::uint32_t length, int level);

// Decompresses a zlib stream; an output that would exceed `limit` bytes counts as a failure.
std::vector<std::uint8_t> UncompressBytes(const std::uint8_t* data, std::uint32_t length,
                                          std::size_t limit = kUncompressLimit);
