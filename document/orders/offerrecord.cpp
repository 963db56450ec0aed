/*
 * Adding a package only marks the look-up as out of date; the next search makes it again in one
 * pass, so a long run of additions costs a single rebuild.
 */
#include "document/orders/offerrecord.h"

void OfferRecord::AddPackage(const PackageRecord& package)
{
    Packages.push_back(package);
    CodeLookup.Rebuild = true;
}

std::int32_t OfferRecord::FindPackageByCode(const QString& code) const
{
    if (CodeLookup.Rebuild) {
        // Emptied first because emplace never overwrites, so old positions would otherwise win.
        CodeLookup.Positions.clear();
        for (std::size_t i = 0; i < Packages.size(); ++i) {
            if (!Packages[i].Code.isEmpty())
                CodeLookup.Positions.emplace(Packages[i].Code, static_cast<std::int32_t>(i)); // the first wins
        }
        CodeLookup.Rebuild = false;
    }
    const auto found = CodeLookup.Positions.find(code);
    return found == CodeLookup.Positions.end() ? -1 : found->second;
}
