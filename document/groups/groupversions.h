#pragma once

#include "foundation/archive/objectid.h"

#include <QString>

#include <cstdint>
#include <map>
#include <vector>

// One printed variant of a group page.
struct CGroupVersion {
    // The version's name, by which it is found; empty for the default version.
    QString Code;
    QString Description;
    // The design template that prints it; empty when none is chosen.
    CObjectID PageLayout;
    QString NameFormat;
    bool ExcludeOnline = false;

    // Exact texts, letter case included.
    friend bool operator==(const CGroupVersion&, const CGroupVersion&) = default;
};

// The versions of a group page: the default version (number 0) and the numbered ones.
// Numbers live only in memory: every read of a stored record numbers its versions 1 to n
// again, so a number held outside is good until the versions are next read or replaced.
struct CGroupVersions {
    CGroupVersion Default;
    // Numbers of the versions in the sequence they are shown and printed; exactly the keys of
    // Versions.
    std::vector<std::int32_t> Order;
    std::map<std::int32_t, CGroupVersion> Versions;
    // The number last given out; it never goes down, so no number is given twice.
    std::int32_t LastNumber = 0;

    // Stores the version under LastNumber + 1 and appends that number to Order.
    std::int32_t AddVersion(const CGroupVersion& version);
    // 0 the default version; an absent number a default-constructed version.
    CGroupVersion GetVersion(std::int32_t number) const;
    // The version at that place of Order, which must be within it.
    CGroupVersion GetVersionAt(std::size_t index) const;
    // Case-insensitive match of name against each code, walking Order; the first hit's number,
    // or 0 when name is empty or nothing matches.
    std::int32_t FindVersion(const QString& name) const;
    CGroupVersion GetVersionByName(const QString& name) const;
    // Drops the number from Versions and Order; LastNumber stays.
    void RemoveVersion(std::int32_t number);
    // The numbered versions and their order; the default version and LastNumber are not
    // compared.
    bool EqualVersions(const CGroupVersions& other) const;
    // No version to store: the default version has empty texts and no flag, and there are no
    // numbered versions.
    bool IsAbsent() const;
};
