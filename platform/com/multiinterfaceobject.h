#pragma once

#include "com/unknown.h"

#include <atomic>
#include <cstdint>

// The reference counting of an object that answers several interfaces: it starts with the one
// reference its creator hands out and deletes itself with the last Release; the count may be
// taken and given back on any thread. The object answers QueryInterface itself, normally
// through FindInterface.
template <class... Interfaces>
class MultiInterfaceObject : public Interfaces... {
public:
    std::uint32_t AddRef() override { return ++m_references; }
    std::uint32_t Release() override
    {
        const std::uint32_t left = --m_references;
        if (left == 0)
            delete this;
        return left;
    }

protected:
    MultiInterfaceObject() = default;
    ~MultiInterfaceObject() override = default;

private:
    std::atomic<std::uint32_t> m_references{1};
};
