#pragma once

#include "document/details/detailsfields.h"
#include "document/details/detailsvalues.h"

#include <QString>

#include <set>
#include <vector>

struct JobFileEntities;

namespace jobfile {

// Adds the non-empty texts of the values' graphic fields (type 6) to the keys.
void AddGraphicFieldKeys(const DetailFields& fields, const DetailValues& values, std::set<QString>& keys);

// The keys that the graphic fields of the job, its folders, families and subjects name (the
// subjects are walked, not changed).
std::set<QString> CollectObjectGraphicKeys(JobFileEntities& entities);

// The remembered keys to remove now: those that neither the image fields nor any other
// field names any more. A graphic the image fields named once stays while anything else
// still shows it.
std::vector<QString> UnreferencedGraphicKeys(const std::set<QString>& remembered, const std::set<QString>& imageKeys,
                                             const std::set<QString>& objectKeys);

} // namespace jobfile
