#include "document/sqlbackend/sqlmatchcache.h"

void SqlMatchTargets::Add(const CObjectID& target, const CObjectID& image)
{
    Members[target].insert(image);
    SortedLists.erase(target);
}

void SqlMatchTargets::Remove(const CObjectID& target, const CObjectID& image)
{
    if (const auto found = Members.find(target); found != Members.end()) {
        found->second.erase(image);
        if (found->second.empty())
            Members.erase(found);
    }
    SortedLists.erase(target);
}

SqlMatchTargets* SqlMatchCache::TargetsOf(std::int32_t kind)
{
    switch (kind) {
    case MatchRecord::kSubject:
        return &Subjects;
    case MatchRecord::kFamily:
        return &Families;
    case MatchRecord::kFolder:
        return &Folders;
    default:
        return nullptr;
    }
}
