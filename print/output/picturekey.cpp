#include "print/output/picturekey.h"

#include <absl/hash/hash.h>

#include <cstddef>
#include <utility>

namespace {

// The lines of a picture as Abseil's hash takes them, one contiguous run of bytes a line.
struct Lines {
    const QImage& image;

    template <typename H>
    friend H AbslHashValue(H state, const Lines& lines)
    {
        const QImage& image = lines.image;
        state = H::combine(std::move(state), image.width(), image.height(), static_cast<int>(image.format()));
        const std::size_t bytes = (std::size_t(image.width()) * std::size_t(image.depth()) + 7) / 8;
        for (int y = 0; y < image.height(); ++y)
            state = H::combine_contiguous(std::move(state), image.constScanLine(y), bytes);
        return state;
    }
};

} // namespace

std::uint64_t PixelsHash(const QImage& pixels)
{
    return absl::Hash<Lines>{}(Lines{pixels});
}
