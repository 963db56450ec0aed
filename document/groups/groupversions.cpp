/*
 * Keeps versions in a map by number, with a separate vector for their sequence. Name lookups turn
 * a name into a number and the number into a copy of the version, so changing a result does not
 * change the stored version.
 */
#include "document/groups/groupversions.h"

#include <algorithm>

std::int32_t CGroupVersions::AddVersion(const CGroupVersion& version)
{
    // Incremented before use, so the first number is 1 and 0 stays free for the default version.
    const std::int32_t number = ++LastNumber;
    Versions[number] = version;
    Order.push_back(number);
    return number;
}

CGroupVersion CGroupVersions::GetVersion(std::int32_t number) const
{
    if (number == 0)
        return Default;
    const auto found = Versions.find(number);
    return found == Versions.end() ? CGroupVersion() : found->second;
}

CGroupVersion CGroupVersions::GetVersionAt(std::size_t index) const
{
    return GetVersion(Order.at(index));
}

std::int32_t CGroupVersions::FindVersion(const QString& name) const
{
    if (name.isEmpty())
        return 0;
    for (const std::int32_t number : Order) {
        if (GetVersion(number).Code.compare(name, Qt::CaseInsensitive) == 0)
            return number;
    }
    return 0;
}

CGroupVersion CGroupVersions::GetVersionByName(const QString& name) const
{
    // FindVersion answers 0 for an unknown name, so the result is then the default version, not an
    // empty one.
    return GetVersion(FindVersion(name));
}

void CGroupVersions::RemoveVersion(std::int32_t number)
{
    Versions.erase(number);
    std::erase(Order, number);
}

bool CGroupVersions::EqualVersions(const CGroupVersions& other) const
{
    return Versions == other.Versions && Order == other.Order;
}

bool CGroupVersions::IsAbsent() const
{
    return Default == CGroupVersion() && Order.empty();
}
