/*
 * Serves a vector of positions through a COM enumerator that walks it once, front to back. The
 * vector is moved in, so the enumerator owns its list.
 */
#include "imaging/textpositions.h"

#include "storage/comobject.h"

#include <new>
#include <utility>

namespace qyvImage {
namespace {

class PositionList final : public storage::ComObject<IEnumTextPositions, IID_IEnumTextPositions> {
public:
    explicit PositionList(std::vector<std::int32_t> positions)
        : m_positions(std::move(positions))
    {
    }

    HRESULT Next(std::int32_t* position) override
    {
        if (!position)
            return E_POINTER;
        // At the end the caller's value stays untouched and m_next stays put, so further calls
        // give S_FALSE again.
        if (m_next >= m_positions.size())
            return S_FALSE;
        *position = m_positions[m_next++];
        return S_OK;
    }

private:
    ~PositionList() override = default;

    std::vector<std::int32_t> m_positions;
    std::size_t m_next = 0;
};

} // namespace

HRESULT HandOutTextPositions(std::vector<std::int32_t> positions, IEnumTextPositions** out)
{
    if (!out)
        return E_POINTER;
    *out = new (std::nothrow) PositionList(std::move(positions));
    return *out ? S_OK : E_OUTOFMEMORY;
}

} // namespace qyvImage
