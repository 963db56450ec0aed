/*
 * Hands out a list of elements from one position, which reading and skipping both advance no
 * further than the end.
 */
#include "storage/elementenum.h"

#include <algorithm>

namespace storage {

HRESULT ElementEnum::Next(ULONG celt, STATSTG* rgelt, ULONG* pceltFetched)
{
    if (pceltFetched)
        *pceltFetched = 0;
    if (!rgelt)
        return STG_E_INVALIDPOINTER;
    // With 5 elements and next_ at 3, a celt of 4 copies 2 and returns S_FALSE.
    const std::size_t count = std::min<std::size_t>(celt, elements_.size() - next_);
    std::copy_n(elements_.begin() + static_cast<std::ptrdiff_t>(next_), count, rgelt);
    next_ += count;
    if (pceltFetched)
        *pceltFetched = static_cast<ULONG>(count);
    return count == celt ? S_OK : S_FALSE;
}

HRESULT ElementEnum::Skip(ULONG celt)
{
    // The clamp keeps next_ within the list, so a later subtraction cannot wrap.
    const std::size_t count = std::min<std::size_t>(celt, elements_.size() - next_);
    next_ += count;
    return count == celt ? S_OK : S_FALSE;
}

HRESULT ElementEnum::Reset()
{
    next_ = 0;
    return S_OK;
}

} // namespace storage
