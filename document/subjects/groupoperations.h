#pragma once

#include "document/groupnames/groupnames.h"
#include "document/groups/groupcopies.h"
#include "document/groups/groupimages.h"
#include "document/subjects/groupcopycounts.h"
#include "foundation/archive/objectid.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

// What the document works out of its group pages the same way whatever back end holds them;
// each takes the look-ups it needs, so that either back end's operations can feed it.
namespace groupops {

// The folder chain of a page's folder, outermost first, joined by ", ": the page's own
// description plays no part. Empty for no folder. A folder met twice ends the walk, so a
// damaged tree cannot loop.
QString GroupTitle(const CObjectID& folder, const std::function<QString(const CObjectID&)>& folderName,
                   const std::function<CObjectID(const CObjectID&)>& folderParent);

// The page's description, else its folder's name.
QString GroupName(const QString& description, const CObjectID& folder,
                  const std::function<QString(const CObjectID&)>& folderName);

// What the page's copies come from when the caller asks for source: 0, 1 and 2 as given, any
// other value the page's own setting.
std::uint32_t EffectiveCopiesSource(std::int32_t source, const CGroupCopies& copies);

// An ordered group product's copies: ordered sub-type to version code to copies.
using OrderedGroupProducts = std::map<QString, VersionCopies>;

// The look-ups the copy counts take.
struct CopyCountSources {
    // Everyone in the page's folder: home subjects as well as members.
    std::function<std::vector<CObjectID>()> folderSubjects;
    // What the subject ordered of the group products; without it nobody ordered any.
    std::function<OrderedGroupProducts(const CObjectID&)> orderedProducts;
};

// Copies to print for a page, by source:
// 0: one per distinct subject named in any row (naming someone twice still counts once),
//    plus one copy with no subject per other name or empty place;
// 1: one per subject in the folder;
// 2: what the subjects ordered for the page's sub-type, compared case-insensitively;
// anything else: the page's explicit copies.
// Extra copies never enter these counts, and unplaced names are ignored.
GroupCopyCounts CountGroupCopies(std::int32_t source, const QString& subType, const CGroupCopies& copies,
                                 const CGroupNames& names, const CopyCountSources& sources);

// The page's images without every entry of the image (exact text, case included).
CGroupImages WithoutImage(const CGroupImages& images, const CObjectID& image);

} // namespace groupops
