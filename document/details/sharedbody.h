#pragma once

#include <atomic>
#include <cstdint>

// The handle of a value type whose copies share one body until one of them changes: the
// owner calls Detach before it writes through the handle. The body may be an incomplete type
// where the handle is declared; it must be complete where a handle is made, copied, detached
// or destroyed. A handle is never empty.
template <class Body>
class SharedBody {
public:
    // Every new handle shares one empty body, so that the many objects without details cost
    // no allocation; the first write detaches as from any other shared body.
    SharedBody()
        : m_shared(EmptyBody())
    {
        m_shared->references.fetch_add(1, std::memory_order_relaxed);
    }

    SharedBody(const SharedBody& other) noexcept
        : m_shared(other.m_shared)
    {
        m_shared->references.fetch_add(1, std::memory_order_relaxed);
    }

    SharedBody& operator=(const SharedBody& other) noexcept
    {
        other.m_shared->references.fetch_add(1, std::memory_order_relaxed);
        Shared* const previous = m_shared;
        m_shared = other.m_shared;
        Drop(previous);
        return *this;
    }

    ~SharedBody() { Drop(m_shared); }

    // Gives this handle a body of its own, copied from the shared one.
    void Detach()
    {
        if (m_shared->references.load(std::memory_order_acquire) == 1)
            return;
        Shared* const copy = new Shared(m_shared->body);
        Drop(m_shared);
        m_shared = copy;
    }

    Body* operator->() const { return &m_shared->body; }
    Body& operator*() const { return m_shared->body; }

    bool SharesBodyWith(const SharedBody& other) const { return m_shared == other.m_shared; }

private:
    struct Shared {
        Shared() = default;
        explicit Shared(const Body& from)
            : body(from)
        {
        }

        std::atomic<std::int32_t> references{1};
        Body body;
    };

    // Made on first use and never freed: the reference it holds itself keeps it above one,
    // so no handle ever writes to it or deletes it, and handles that outlive static
    // destruction still find it.
    static Shared* EmptyBody()
    {
        static Shared* const empty = new Shared;
        return empty;
    }

    static void Drop(Shared* shared) noexcept
    {
        if (shared->references.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete shared;
    }

    Shared* m_shared;
};
