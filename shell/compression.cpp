#include "shell/compression.h"

#include <zlib.h>

#include <algorithm>

std::vector<std::uint8_t> CompressBytes(const std::uint8_t* data, std::uint32_t length, int level)
{
    // Enough for any deflate output; the retry below is only a safety net.
    std::vector<std::uint8_t> output(std::size_t{length} * 110 / 100 + 12);
    for (;;) {
        uLongf written = output.size();
        const int result = compress2(output.data(), &written, data, length, level);
        if (result == Z_OK) {
            output.resize(written);
            return output;
        }
        if (result != Z_BUF_ERROR)
            return {};
        output.resize(std::max<std::size_t>(2 * written, compressBound(length)));
    }
}

std::vector<std::uint8_t> UncompressBytes(const std::uint8_t* data, std::uint32_t length,
                                          std::size_t limit)
{
    if (length == 0 || limit == 0)
        return {};
    // Uniform data compresses far better than 16 to 1, so a full buffer is no error: the
    // buffer doubles until the stream fits or the limit is reached.
    std::vector<std::uint8_t> output(std::min(std::size_t{length} * 16, limit));
    for (;;) {
        uLongf written = output.size();
        const int result = uncompress(output.data(), &written, data, length);
        if (result == Z_OK) {
            output.resize(written);
            return output;
        }
        if (result != Z_BUF_ERROR || output.size() >= limit)
            return {};
        output.resize(std::min(std::max<std::size_t>(2 * written, output.size() + 1), limit));
    }
}
