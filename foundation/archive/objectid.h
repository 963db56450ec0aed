#pragma once

#include "com/unknown.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>

class Archive;

// The id of a job object: a text. SQL rows are named by their decimal key, job-file objects
// by 22 characters made from 16 bytes; the empty id means "no object". Ids are the keys of
// nearly every ordered container, so the ordering below keeps SQL ids in numeric order and
// apart from (before) the text ids. Equality stays exact text.
class CObjectID : public QString {
public:
    using QString::QString;
    CObjectID() = default;
    CObjectID(const QString& text)
        : QString(text)
    {
    }
    CObjectID(QString&& text) noexcept
        : QString(std::move(text))
    {
    }

    // The stored form: schema word 0x0100, then the text.
    static void Read(Archive& archive, CObjectID& id);
    static void Write(Archive& archive, const CObjectID& id);

    friend bool operator<(const CObjectID& left, const CObjectID& right) noexcept;
    friend bool operator>(const CObjectID& left, const CObjectID& right) noexcept { return right < left; }
    friend bool operator<=(const CObjectID& left, const CObjectID& right) noexcept { return !(right < left); }
    friend bool operator>=(const CObjectID& left, const CObjectID& right) noexcept { return !(left < right); }
};

// A hash and an equality that agree with the ordering: ids it takes as one key ("7", "007",
// "+7") hash alike and compare equal, so hashed indexes find what the ordered ones find.
// The hash is deliberately not noexcept: the standard hashed containers then keep each
// entry's hash beside it rather than working it out again at every step of a probe.
struct CObjectIDHash {
    std::size_t operator()(const CObjectID& id) const;
};
struct CObjectIDEquivalent {
    bool operator()(const CObjectID& left, const CObjectID& right) const noexcept;
};

// The 22-character text of a GUID or digest in memory order: standard Base64 without its
// padding, "/" replaced by "-".
std::string GuidToBase64Text(std::span<const std::uint8_t, 16> bytes);
std::string GuidToBase64Text(const GUID& guid);
