#pragma once

#include "imaging/frame.h"

#include <vector>

namespace qyvImage {

// The frames of a selection with the one frame that holds them all. Callers add frames of
// one unit kind; an empty set answers the default frame as its union, so callers need no
// special case for it.
class CFrameSet {
public:
    void Add(const TQyvFrame& frame);
    // Removes the first stored frame equal to frame once frame is measured in the stored
    // frame's unit (exact comparison), and rebuilds the union from those left. False when no
    // frame was equal.
    bool Remove(const TQyvFrame& frame);
    void Clear();

    const std::vector<TQyvFrame>& Frames() const { return m_frames; }
    const TQyvFrame& Union() const { return m_union; }

private:
    std::vector<TQyvFrame> m_frames;
    TQyvFrame m_union;
};

} // namespace qyvImage
