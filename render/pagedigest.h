#pragma once

#include "imaging/frame.h"

#include <array>
#include <cstdint>

class CPage;
class IDesignElement;
class MD5Context;

// What a page shows, as 16 bytes: two pages with the same digest are taken to be the same
// picture, so that a page printed again can be copied instead of rendered. All zero means the
// page has no digest (no root item) and is never reused.
using PageDigest = std::array<std::uint8_t, 16>;

// The digest of the page laid out in target: the page's root item at the preview level laid
// out and walked, nothing drawn. It takes the target (unit, centre, size and turn), so that
// each piece of a cut page is a picture of its own, and for every element seen its frames,
// its identity and what it draws once the page's data is bound into it, so that pages
// showing other photos, names or texts never share a digest. A target of centre (0, 0),
// size 1 × 1 and no turn stands for the page's own frame.
PageDigest ComputePageDigest(CPage& page, const qyvImage::TQyvFrame& target);
// The target that stands for the page's own frame, for the digest of a whole page.
inline constexpr qyvImage::TQyvFrame kWholePageTarget{qyvImage::kUnitRelative, 0.0, 0.0, 1.0, 1.0, 0.0};

// Feeds state with the elements item lays out in frame, seen through target; composites are
// walked into.
void DigestDesignItems(IDesignElement* item, const qyvImage::TQyvFrame& frame, const qyvImage::TQyvFrame& target,
    MD5Context& state);
