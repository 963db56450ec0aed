#pragma once

#include "imaging/fileinterfaces.h"
#include "storage/comptr.h"

#include <cstdint>
#include <functional>

namespace qyvImage {

// Follows an image's loads and saves as a percent (done × 100 / total) while it lives: made,
// it arms the image's progress reports in steps units; gone, it disarms them. An image that
// reports no progress is left alone. Reports come on the thread that loads or saves.
class PercentProgress {
public:
    // Raises ComError when the image fails to answer or to arm.
    PercentProgress(IUnknown* image, std::int32_t steps, std::function<void(int percent)> progress);
    ~PercentProgress();
    PercentProgress(const PercentProgress&) = delete;
    PercentProgress& operator=(const PercentProgress&) = delete;

private:
    ComPtr<IImageProgress> m_armed;
};

} // namespace qyvImage
