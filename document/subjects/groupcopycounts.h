#pragma once

#include "foundation/archive/objectid.h"

#include <QString>

#include <cstdint>
#include <map>

// Orders version codes without regard to case; the empty code is no particular version.
struct VersionCodeLess {
    bool operator()(const QString& left, const QString& right) const
    {
        return left.compare(right, Qt::CaseInsensitive) < 0;
    }
};

// Copies to print of a group page, per version code.
using VersionCopies = std::map<QString, std::int32_t, VersionCodeLess>;

// How many prints of a group page to make: for each subject, and for the names that stand for
// no subject.
struct GroupCopyCounts {
    std::map<CObjectID, VersionCopies> BySubject;
    VersionCopies WithoutSubject;
};
