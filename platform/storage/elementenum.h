#pragma once

#include "storage/comobject.h"
#include "storage/interfaces.h"

#include <cstddef>
#include <vector>

namespace storage {

// Walks a list of element records taken when the enumerator was made.
class ElementEnum final : public ComObject<IEnumSTATSTG, IID_IEnumSTATSTG> {
public:
    explicit ElementEnum(std::vector<STATSTG> elements) : elements_(std::move(elements)) {}

    HRESULT Next(ULONG celt, STATSTG* rgelt, ULONG* pceltFetched) override;
    HRESULT Skip(ULONG celt) override;
    HRESULT Reset() override;

private:
    ~ElementEnum() override = default;

    std::vector<STATSTG> elements_;
    std::size_t next_ = 0;
};

} // namespace storage
