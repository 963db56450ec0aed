#pragma once

#include <QString>

// Sorts names that are often numeric, such as pose names: those starting with a non-zero
// number come first in numeric order (two with the same number compare equal), then all
// others, compared case-insensitively.
bool LessNumberFirst(const QString& left, const QString& right) noexcept;

// Neither sorts before the other: the same leading number, or texts equal but for case.
bool SameNumberFirst(const QString& left, const QString& right) noexcept;

// LessNumberFirst as the ordering of a container.
struct NumberFirstLess {
    bool operator()(const QString& left, const QString& right) const noexcept { return LessNumberFirst(left, right); }
};
