#pragma once

#include "foundation/archive/archivememory.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace testbytes {

using Bytes = std::vector<std::uint8_t>;

// What a memory archive holds.
inline Bytes Contents(const ArchiveMemory& archive)
{
    const std::uint8_t* data = archive.GetBuffer();
    return data ? Bytes(data, data + archive.GetLength()) : Bytes();
}

// What a writer puts into a fresh memory archive.
inline Bytes WrittenBy(const std::function<void(Archive&)>& write)
{
    ArchiveMemory archive;
    write(archive);
    return Contents(archive);
}

// Stored bytes and a read-only archive over them, as a reader of a stored blob gets it.
struct Blob {
    explicit Blob(Bytes stored)
        : bytes(std::move(stored))
        , archive(bytes.data(), static_cast<std::uint32_t>(bytes.size()))
    {
    }
    Blob(const Blob&) = delete;
    Blob& operator=(const Blob&) = delete;

    Bytes bytes;
    ArchiveMemory archive;
};

// What a record's writer stores for the value.
template <class Value>
Bytes Stored(Archive& (*write)(Archive&, const Value&), const Value& value)
{
    ArchiveMemory archive;
    write(archive, value);
    return Contents(archive);
}

// A new value as the record's reader fills it from the bytes.
template <class Value>
Value ReadBack(Archive& (*read)(Archive&, Value&), const Bytes& bytes)
{
    Blob blob(bytes);
    Value value;
    read(blob.archive, value);
    return value;
}

} // namespace testbytes
