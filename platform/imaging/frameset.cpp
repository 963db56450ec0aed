/*
 * Keeps a selection's frames and their union in step: adding widens the union's box, while
 * removing measures it anew, since a box does not tell which frame set its edges.
 */
#include "imaging/frameset.h"

#include <algorithm>

namespace qyvImage {

namespace {

FrameExtent Widened(const FrameExtent& box, const FrameExtent& other)
{
    return {std::min(box.left, other.left), std::max(box.right, other.right), std::min(box.top, other.top),
            std::max(box.bottom, other.bottom)};
}

bool SamePlace(const TQyvFrame& a, const TQyvFrame& b)
{
    // Units are not compared, because Remove converts one frame to the other's unit first.
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height && a.rotation == b.rotation;
}

} // namespace

void CFrameSet::Add(const TQyvFrame& frame)
{
    if (m_frames.empty()) {
        m_frames.push_back(frame);
        m_union = frame;
        return;
    }
    m_frames.push_back(frame);
    // SetExtent leaves unit and rotation alone, so the union keeps those of the first frame added.
    m_union.SetExtent(Widened(m_union.GetExtent(), frame.GetExtent()));
}

bool CFrameSet::Remove(const TQyvFrame& frame)
{
    const auto found = std::find_if(m_frames.begin(), m_frames.end(), [&frame](const TQyvFrame& stored) {
        return SamePlace(frame.ConvertUnits(stored.unit), stored);
    });
    if (found == m_frames.end())
        return false;
    m_frames.erase(found);
    // The rebuild below starts from front(), which needs at least one frame.
    if (m_frames.empty()) {
        m_union = TQyvFrame();
        return true;
    }
    m_union = m_frames.front();
    FrameExtent box = m_union.GetExtent();
    for (auto it = m_frames.begin() + 1; it != m_frames.end(); ++it)
        box = Widened(box, it->GetExtent());
    m_union.SetExtent(box);
    return true;
}

void CFrameSet::Clear()
{
    m_frames.clear();
    m_frames.shrink_to_fit();
    m_union = TQyvFrame();
}

} // namespace qyvImage
