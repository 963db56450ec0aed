#pragma once

#include "foundation/archive/objectid.h"

#include <cstdint>
#include <utility>

// A typed reference to a job object: the object's kind and its id. The empty reference is
// kind 0 with the empty id. Maps keyed by references order them by kind as a signed number,
// then by the id ordering of CObjectID.
class CObjectRef {
public:
    static constexpr std::int32_t kNone = 0;
    static constexpr std::int32_t kFolder = 1;
    static constexpr std::int32_t kSubject = 2;
    static constexpr std::int32_t kMiscellaneous = 3;
    static constexpr std::int32_t kFamily = 4;
    static constexpr std::int32_t kTicket = 5;
    static constexpr std::int32_t kImage = 6;
    static constexpr std::int32_t kCustomer = 7;
    static constexpr std::int32_t kJob = 8;
    static constexpr std::int32_t kOrder = 9;

    CObjectRef() = default;
    CObjectRef(std::int32_t kind, CObjectID id)
        : Kind(kind)
        , Id(std::move(id))
    {
    }

    // The id when the reference is of that kind, else the empty id: statements with one id
    // column per kind bind a reference through this, so the other columns stay NULL.
    CObjectID IdOfKind(std::int32_t kind) const;

    friend bool operator==(const CObjectRef& left, const CObjectRef& right) noexcept
    {
        return left.Kind == right.Kind && left.Id == right.Id;
    }
    friend bool operator<(const CObjectRef& left, const CObjectRef& right) noexcept
    {
        if (left.Kind != right.Kind)
            return left.Kind < right.Kind;
        return left.Id < right.Id;
    }

    std::int32_t Kind = kNone;
    CObjectID Id;
};
