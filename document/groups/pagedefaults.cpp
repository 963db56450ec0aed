/*
 * Holds the program's one set of default copies and moves three of its fields to and from the
 * profile.
 */
#include "document/groups/pagedefaults.h"

#include "registry/profile.h"

#include <QString>

namespace {

const QString kSection = QStringLiteral("Page Defaults");
const QString kCopiesFrom = QStringLiteral("CopiesFrom");
const QString kCopiesCount = QStringLiteral("CopiesCount");
const QString kCopiesExtra = QStringLiteral("CopiesExtra");

} // namespace

CGroupCopies& PageDefaults()
{
    // Built on the first call; its default member values stand until something is loaded or
    // assigned.
    static CGroupCopies defaults;
    return defaults;
}

void LoadPageDefaults()
{
    CGroupCopies& defaults = PageDefaults();
    // The profile holds ints, so the unsigned value travels as a signed one: 0xFFFFFFFF is saved
    // as -1 and cast back to 0xFFFFFFFF.
    defaults.CopiesFrom = static_cast<std::uint32_t>(
        GetProfileInt(kSection, kCopiesFrom, static_cast<int>(defaults.CopiesFrom)));
    // A profile value of 65537 becomes 1 here.
    defaults.ExplicitCopies = static_cast<std::int16_t>(GetProfileInt(kSection, kCopiesCount, defaults.ExplicitCopies));
    defaults.ExtraCopies = static_cast<std::int16_t>(GetProfileInt(kSection, kCopiesExtra, defaults.ExtraCopies));
}

void SavePageDefaults()
{
    const CGroupCopies& defaults = PageDefaults();
    WriteProfileInt(kSection, kCopiesFrom, static_cast<int>(defaults.CopiesFrom));
    WriteProfileInt(kSection, kCopiesCount, defaults.ExplicitCopies);
    WriteProfileInt(kSection, kCopiesExtra, defaults.ExtraCopies);
}
