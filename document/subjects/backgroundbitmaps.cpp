/*
 * Fills and reads two separate bitmap caches that share the same background ids, so storing a
 * draft leaves the full bitmap untouched. Both are filled through StoreDefault, and Clear empties
 * them together.
 */
#include "document/subjects/backgroundbitmaps.h"

#include "foundation/errors/myexception.h"

namespace {

constexpr std::int32_t kStoredDraft = 0;
constexpr std::int32_t kShownDraft = 2;
constexpr std::int32_t kPrintedDraft = 4;

void StoreDefault(DocumentImageCache& cache, const CObjectID& background, qyvImage::IImage* bitmap)
{
    cache.Store(background, bitmap, CColorCorrection(), ImageChromaKey(), 0);
}

} // namespace

void BackgroundBitmaps::StoreDraft(const CObjectID& background, qyvImage::IImage* bitmap)
{
    StoreDefault(m_drafts, background, bitmap);
}

void BackgroundBitmaps::StoreFull(const CObjectID& background, qyvImage::IImage* bitmap)
{
    StoreDefault(m_full, background, bitmap);
}

ImageBitmap BackgroundBitmaps::Draft(const CObjectID& background, std::int32_t kind)
{
    // This test precedes the check of the kind, so an unknown kind raises only when the draft is
    // cached.
    if (!m_drafts.Contains(background))
        return {};
    if (kind == kStoredDraft)
        return m_drafts.GetSourceBitmap(background);
    if (kind != kShownDraft && kind != kPrintedDraft)
        throw CMyException(E_UNEXPECTED, "background bitmap kind", __FILE__, __LINE__);
    // An empty result is not a failure: the draft as stored takes its place.
    if (ImageBitmap processed = m_drafts.Lookup(background, false))
        return processed;
    return m_drafts.GetSourceBitmap(background);
}

void BackgroundBitmaps::Clear()
{
    m_drafts.Clear();
    m_full.Clear();
}
