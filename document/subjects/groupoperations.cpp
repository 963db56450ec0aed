/*
 * Works out titles, names, copy counts and image lists for group pages from values and look-up
 * functions passed in, keeping no state of its own. CountGroupCopies first settles the source
 * through EffectiveCopiesSource and then calls only the look-ups that source needs.
 */
#include "document/subjects/groupoperations.h"

#include <set>

namespace groupops {

namespace {

constexpr std::int32_t kNamesInPhoto = 0;
constexpr std::int32_t kSubjectsOfFolder = 1;
constexpr std::int32_t kSubjectsOrders = 2;
// A type of name within a row, not a copies source, although it has the same value as
// kSubjectsOrders.
constexpr std::int32_t kSubjectName = 2;

} // namespace

QString GroupTitle(const CObjectID& folder, const std::function<QString(const CObjectID&)>& folderName,
                   const std::function<CObjectID(const CObjectID&)>& folderParent)
{
    QString title;
    std::set<CObjectID> seen;
    // insert reports false for a folder already seen: if A's parent is B and B's parent is A, the
    // walk stops at the second A with "B, A".
    for (CObjectID current = folder; !current.isEmpty() && seen.insert(current).second;
         current = folderParent(current)) {
        const QString name = folderName(current);
        // The walk goes from the inside out, so each parent's name is put in front.
        title = title.isEmpty() ? name : name + QStringLiteral(", ") + title;
    }
    return title;
}

QString GroupName(const QString& description, const CObjectID& folder,
                  const std::function<QString(const CObjectID&)>& folderName)
{
    if (!description.isEmpty())
        return description;
    return folder.isEmpty() ? QString() : folderName(folder);
}

std::uint32_t EffectiveCopiesSource(std::int32_t source, const CGroupCopies& copies)
{
    if (source == kNamesInPhoto || source == kSubjectsOfFolder || source == kSubjectsOrders)
        return static_cast<std::uint32_t>(source);
    // The page's own setting is passed on unchecked; a value other than 0, 1 or 2 reaches the
    // default case of CountGroupCopies.
    return copies.CopiesFrom;
}

GroupCopyCounts CountGroupCopies(std::int32_t source, const QString& subType, const CGroupCopies& copies,
                                 const CGroupNames& names, const CopyCountSources& sources)
{
    GroupCopyCounts counts;
    const QString noVersion;
    switch (EffectiveCopiesSource(source, copies)) {
    case kNamesInPhoto:
        for (std::int32_t row = 0; row < names.GetRowCount(); ++row) {
            for (const CGroupNames::NAME& name : names.GetRow(row).Names) {
                // Subjects are assigned 1 while other names are added up: one subject in two rows
                // plus two other names gives 1 copy for the subject and 2 without subject.
                if (name.Type == kSubjectName)
                    counts.BySubject[name.SubjectID][noVersion] = 1;
                else
                    ++counts.WithoutSubject[noVersion];
            }
        }
        break;
    case kSubjectsOfFolder:
        for (const CObjectID& subject : sources.folderSubjects())
            counts.BySubject[subject][noVersion] = 1;
        break;
    case kSubjectsOrders:
        // Only orderedProducts may be left empty; folderSubjects is called untested for sources 1
        // and 2.
        if (!sources.orderedProducts)
            break;
        for (const CObjectID& subject : sources.folderSubjects()) {
            for (const auto& [orderedSubType, versions] : sources.orderedProducts(subject)) {
                if (orderedSubType.compare(subType, Qt::CaseInsensitive) != 0)
                    continue;
                for (const auto& [code, count] : versions)
                    counts.BySubject[subject][code] += count;
            }
        }
        break;
    default:
        // The entry is made even when the explicit number is 0.
        counts.WithoutSubject[noVersion] = copies.ExplicitCopies;
        break;
    }
    return counts;
}

CGroupImages WithoutImage(const CGroupImages& images, const CObjectID& image)
{
    CGroupImages kept;
    for (const CGroupImages::IMAGE& entry : images) {
        // The cast selects QString's comparison, which heeds case.
        if (static_cast<const QString&>(entry.ImageID) != image)
            kept.Append(entry);
    }
    return kept;
}

} // namespace groupops
