#pragma once

#include <QString>

#include <array>
#include <cstdint>

// A sort order of subjects or families: up to four keys, taken in order. The document's sort
// operations give the keys their meaning; this record only carries them.
class CObjectsSort {
public:
    struct Key {
        // 0 no key; the sort operations define the others.
        std::int32_t Kind = 0;
        // A field name or one of the sort tokens.
        QString Name;
        bool Ascending = true;

        friend bool operator==(const Key&, const Key&) = default;
    };

    CObjectsSort() = default;
    CObjectsSort(const CObjectsSort&) = default;
    CObjectsSort& operator=(const CObjectsSort&) = default;
    virtual ~CObjectsSort();

    // Back to four empty ascending keys, as constructed.
    virtual void Reset();

    std::array<Key, 4> Keys;

    friend bool operator==(const CObjectsSort&, const CObjectsSort&) = default;
};
