#include "document/images/maskbitmaps.h"

#include "com/errorinfo.h"

void MaskBitmaps::Remove(const CObjectID& mask)
{
    m_drafts.RemoveEvery(mask);
    m_full.RemoveEvery(mask);
}

void MaskBitmaps::Clear()
{
    m_drafts.Clear();
    m_full.Clear();
}

void MaskBitmaps::TurnMaskBitmap(qyvImage::IImage* bitmap, std::int32_t orientation)
{
    if (orientation < 1 || orientation > 3)
        return;
    // The engine turns clockwise for a positive fraction of a turn.
    if (const HRESULT hr = bitmap->Rotate(-0.25f * static_cast<float>(orientation)); FAILED(hr))
        ThrowComError(hr);
}
