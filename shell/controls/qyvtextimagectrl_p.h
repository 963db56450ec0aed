#pragma once

#include "imaging/textinterfaces.h"
#include "storage/comptr.h"

#include "com/errorinfo.h"

#include <QRect>

// What the text-over-image control's sources share.

// Raises ComError for a failed engine call.
inline void CheckEngine(HRESULT hr)
{
    if (FAILED(hr))
        ThrowComError(hr);
}

// The object's interface iid, or null when it has none; other failures raise ComError.
template <class T>
ComPtr<T> QueryOptional(IUnknown* object, REFIID iid)
{
    ComPtr<T> result;
    const HRESULT hr = object->QueryInterface(iid, reinterpret_cast<void**>(result.ReleaseAndGetAddressOf()));
    if (hr != E_NOINTERFACE)
        CheckEngine(hr);
    return result;
}

// While it lives, an item sized relative to its frame is sized for the rectangle instead, so
// that a frame moved to scroll the text does not change the text's size. Items that fit
// themselves to their frame are left alone.
class RelativeSizeGuard {
public:
    RelativeSizeGuard(qyvImage::ITextLayout* layout, const QRect& rect);
    ~RelativeSizeGuard();
    RelativeSizeGuard(const RelativeSizeGuard&) = delete;
    RelativeSizeGuard& operator=(const RelativeSizeGuard&) = delete;

private:
    ComPtr<qyvImage::ITextLayout> m_layout;
    qyvImage::TextSize m_saved;
};
