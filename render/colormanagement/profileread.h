#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

// The four texts that name a profile to the user: description, maker, model, rights notice.
using ProfileTexts = std::array<QString, 4>;

// What reading a profile file for a line of the pages' lists gave.
enum ProfileReadResult : int {
    kProfileRead = 0,
    // Read, but its device class or data colour space is not among those wanted.
    kProfileRefused = -7,
    // Not an ICC profile, or a damaged one.
    kProfileInvalid = -6,
    // The file cannot be found or read.
    kProfileUnreadable = -5,
};

// Reads the texts of the profile a list line names (a name in the colour folders or a full
// path). The filters (ICC signatures; empty for any) are the page's own; a lenient read
// takes every file, leaving the texts empty where it cannot read them, and never refuses.
ProfileReadResult ReadProfileLine(const QString& path, std::vector<std::uint32_t> deviceClasses,
                                  std::vector<std::uint32_t> dataSpaces, bool lenient, ProfileTexts& texts);

// The full path a line's profile lies at, for showing it; empty when no colour folder holds it.
QString ResolvedProfilePath(const QString& path);

// The name a chosen file is kept under: in the user's colour folder, relative to it.
QString RelativeProfilePath(const QString& path);
