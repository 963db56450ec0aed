#pragma once

#include "storage/interfaces.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace storage {

// The reading, writing and sizing under every stream and byte array that lives in memory:
// one growable run of bytes at 64-bit offsets. A size the run can never reach (or an end past
// the 64-bit range) is refused as running out of memory, never cut down to one it can.
class MemoryBytes {
public:
    virtual ~MemoryBytes() = default;

    virtual std::uint64_t Size() const = 0;

    // Copies up to len bytes from offset into buffer; returns how many there were (none at
    // or past the end).
    std::size_t ReadAt(std::uint64_t offset, void* buffer, std::size_t len) const;
    // Copies len bytes to offset, growing the run first when they reach past its end, a gap
    // before the offset zero-filled. E_OUTOFMEMORY, nothing written, when it cannot grow.
    HRESULT WriteAt(std::uint64_t offset, const void* data, std::size_t len);
    // Grows (the new bytes zero) or cuts the run; E_OUTOFMEMORY when it cannot grow.
    HRESULT Resize(std::uint64_t size);

protected:
    virtual const std::byte* Data() const = 0;
    virtual std::byte* Data() = 0;
    // The largest size the run can take.
    virtual std::uint64_t MaxSize() const = 0;
    // Resizes to a size no larger than MaxSize, the new bytes zero; may throw std::bad_alloc.
    virtual void ResizeTo(std::uint64_t size) = 0;
};

// A run kept in a vector.
class VectorBytes final : public MemoryBytes {
public:
    explicit VectorBytes(std::vector<std::byte>& bytes) : bytes_(bytes) {}
    std::uint64_t Size() const override { return bytes_.size(); }

private:
    const std::byte* Data() const override { return bytes_.data(); }
    std::byte* Data() override { return bytes_.data(); }
    std::uint64_t MaxSize() const override;
    void ResizeTo(std::uint64_t size) override;

    std::vector<std::byte>& bytes_;
};

// A run kept in a Qt byte array, which somebody else owns and which must outlive this.
class ByteArrayBytes final : public MemoryBytes {
public:
    explicit ByteArrayBytes(QByteArray* bytes) : bytes_(bytes) {}
    std::uint64_t Size() const override { return static_cast<std::uint64_t>(bytes_->size()); }

private:
    const std::byte* Data() const override;
    std::byte* Data() override;
    std::uint64_t MaxSize() const override;
    void ResizeTo(std::uint64_t size) override;

    QByteArray* bytes_;
};

} // namespace storage
