// The family operations as a job without families answers them, and those built on the
// others for every back end.

#include "document/thedocumentimpl.h"

#include "document/details/detailsvalues.h"
#include "document/details/familydata.h"

#include <algorithm>
#include <utility>

CTheDocumentImpl::ObjectIds CTheDocumentImpl::GetFamilySets()
{
    return {};
}

// Only the name is filled in; the adding itself is left to AddFamilySet, so both ways of making a
// set end in the same place.
CObjectID CTheDocumentImpl::CreateFamilySet(const QString& name)
{
    CFamilySetInfo record;
    record.Name = name;
    return AddFamilySet(record);
}

// The empty id tells the caller that no set was added.
CObjectID CTheDocumentImpl::AddFamilySet(const CFamilySetInfo&)
{
    return CObjectID();
}

// Removing and renaming do nothing here and report nothing, so a caller cannot tell from the call
// that there was no set.
void CTheDocumentImpl::RemoveFamilySet(const CObjectID&) {}

void CTheDocumentImpl::RenameFamilySet(const CObjectID&, const QString&) {}

QString CTheDocumentImpl::GetFamilySetName(const CObjectID&)
{
    return QString();
}

CFamilySetInfo CTheDocumentImpl::GetFamilySetInfo(const CObjectID&)
{
    return CFamilySetInfo();
}

QString CTheDocumentImpl::RenewFamilySetKey(const CObjectID&)
{
    return QString();
}

QString CTheDocumentImpl::GetFamilySetKey(const CObjectID&)
{
    return QString();
}

// An empty id means that no set has the key.
CObjectID CTheDocumentImpl::FindFamilySetByKey(const QString&)
{
    return CObjectID();
}

// Name and details travel inside the record, while set and folder go beside it. Both are plain
// ids, so the compiler would not notice if they were swapped: the set comes first, as in
// AddFamily.
CObjectID CTheDocumentImpl::CreateFamily(const CObjectID& set, const CObjectID& folder, const QString& name,
                                         const DetailValues& details)
{
    CFamilyData record;
    record.Name = name;
    record.Details = details;
    return AddFamily(record, set, folder);
}

CObjectID CTheDocumentImpl::AddFamily(const CFamilyData&, const CObjectID&, const CObjectID&)
{
    return CObjectID();
}

void CTheDocumentImpl::RemoveFamily(const CObjectID&) {}

void CTheDocumentImpl::MoveFamilyToSet(const CObjectID&, const CObjectID&) {}

CTheDocumentImpl::ObjectIds CTheDocumentImpl::GetFamilies()
{
    return {};
}

CTheDocumentImpl::ObjectIds CTheDocumentImpl::GetFamiliesInSet(const CObjectID&)
{
    return {};
}

// The empty id means that a family is in no set. GetSubjectFamily and SubjectHasFamily count on
// this, since they ask for exactly the families whose set is empty.
CObjectID CTheDocumentImpl::GetFamilySetOf(const CObjectID&)
{
    return CObjectID();
}

// The record is blank but for the id asked for, so a filled FamilyID does not prove that the
// family exists.
CFamilyData CTheDocumentImpl::GetFamilyInfo(const CObjectID& family)
{
    CFamilyData record;
    record.FamilyID = family;
    return record;
}

std::string CTheDocumentImpl::GetFamilyGID(const CObjectID&)
{
    return std::string();
}

CObjectID CTheDocumentImpl::FindFamilyByGID(const std::string&)
{
    return CObjectID();
}

// A back end whose families all get a key when they are added has nothing to make.
QString CTheDocumentImpl::GetOrMakeFamilyKey(const CObjectID& family)
{
    // Whatever GetFamilyKey answers is handed on, an empty key included.
    return GetFamilyKey(family);
}

QString CTheDocumentImpl::RenewFamilyKey(const CObjectID&)
{
    return QString();
}

void CTheDocumentImpl::SetFamilyKey(const CObjectID&, const QString&) {}

CObjectID CTheDocumentImpl::FindFamilyByKey(const QString&)
{
    return CObjectID();
}

QString CTheDocumentImpl::GetFamilyLabel(const CObjectID&)
{
    return QString();
}

void CTheDocumentImpl::SetFamilyLabel(const CObjectID&, const QString&) {}

CTheDocumentImpl::ObjectIds CTheDocumentImpl::FindFamiliesByLabel(const QString&)
{
    return {};
}

// Looks the label up in the whole job first and then narrows the result by home folder. If
// families A and B share a label and live in folders 1 and 2, asking in folder 1 gives A, and
// asking in folder 3 gives both. An empty result therefore means that no family at all has the
// label.
CTheDocumentImpl::ObjectIds CTheDocumentImpl::FindFamiliesByLabelInFolder(const CObjectID& folder,
                                                                           const QString& label)
{
    ObjectIds families = FindFamiliesByLabel(label);
    ObjectIds inFolder;
    // Only the home folder is compared, not the other folders a family may be listed in. The order
    // of the label search is kept, and an empty folder id picks the families without a home
    // folder.
    std::copy_if(families.begin(), families.end(), std::back_inserter(inFolder),
                 [&](const CObjectID& family) { return GetFamilyHomeFolder(family) == folder; });
    // A label scanned outside its folder still names its families.
    return inFolder.empty() ? families : inFolder;
}

// Fetches the details of the family anew for one value; code that needs many fields does better to
// call GetFamilyDetails once and read from that.
oleauto::Variant CTheDocumentImpl::GetFamilyDetailValue(const CObjectID& family, const CObjectID& field)
{
    return GetFamilyDetails(family).GetValue(field);
}

void CTheDocumentImpl::SetFamilyDetails(const CObjectID&, const DetailValues&) {}

void CTheDocumentImpl::SetFamilyDetailValue(const CObjectID&, const CObjectID&, const oleauto::Variant&) {}

CTheDocumentImpl::ObjectIds CTheDocumentImpl::FindFamiliesByUniqueValue(const QString&)
{
    return {};
}

std::set<QString> CTheDocumentImpl::GetFamilyTags(const CObjectID&)
{
    return {};
}

void CTheDocumentImpl::SetFamilyTags(const CObjectID&, const std::set<QString>&) {}

CTheDocumentImpl::ObjectIds CTheDocumentImpl::GetFamilyMembers(const CObjectID&)
{
    return {};
}

void CTheDocumentImpl::AddFamilyMember(const CObjectID&, const CObjectID&) {}

void CTheDocumentImpl::RemoveFamilyMember(const CObjectID&, const CObjectID&) {}

CFamilyMember CTheDocumentImpl::GetFamilyMember(const CObjectID&, const CObjectID&)
{
    return CFamilyMember();
}

void CTheDocumentImpl::SetFamilyMembersOrder(const CObjectID&, const CObjectID&, const CFamilyMember&) {}

CTheDocumentImpl::ObjectIds CTheDocumentImpl::GetFamiliesOfSubject(const CObjectID&)
{
    return {};
}

// An empty set id asks for the subject's families that are in no set. The result is sorted, so its
// first element does not depend on the order in which GetFamiliesOfSubject lists them.
CTheDocumentImpl::ObjectIds CTheDocumentImpl::GetFamiliesOfSubjectInSet(const CObjectID& subject,
                                                                         const CObjectID& set)
{
    // The name and the id joined make one text, so that families of one name keep an order.
    std::vector<std::pair<QString, CObjectID>> found;
    for (const CObjectID& family : GetFamiliesOfSubject(subject))
        if (GetFamilySetOf(family) == set)
            found.emplace_back(GetFamilyName(family) + family, family);
    // Compares by character code, not by the rules of a language, so "Zoe" comes before "adam".
    // With ids a1 and a2, two families named Smith compare as "Smitha1" and "Smitha2" and keep
    // that order on every call.
    std::sort(found.begin(), found.end(), [](const auto& left, const auto& right) {
        return left.first.compare(right.first, Qt::CaseSensitive) < 0;
    });
    ObjectIds families;
    for (const auto& [text, family] : found)
        families.push_back(family);
    return families;
}

// The family of a subject is the first, by name and then id, of those outside every set. A subject
// whose families are all in sets gets an empty id.
CObjectID CTheDocumentImpl::GetSubjectFamily(const CObjectID& subject)
{
    const ObjectIds families = GetFamiliesOfSubjectInSet(subject, CObjectID());
    return families.empty() ? CObjectID() : families.front();
}

// Asks the same question as GetSubjectFamily, so that the two agree: true here means that a family
// is found there.
bool CTheDocumentImpl::SubjectHasFamily(const CObjectID& subject)
{
    return !GetFamiliesOfSubjectInSet(subject, CObjectID()).empty();
}

void CTheDocumentImpl::SetFamilyHomeFolder(const CObjectID&, const CObjectID&) {}

CObjectID CTheDocumentImpl::GetFamilyHomeFolder(const CObjectID&)
{
    return CObjectID();
}

// Rests on GetFamilyHomeFolder answering an empty id for a family without a home folder.
bool CTheDocumentImpl::HasFamilyHomeFolder(const CObjectID& family)
{
    return !GetFamilyHomeFolder(family).isEmpty();
}

CTheDocumentImpl::ObjectIds CTheDocumentImpl::GetFamiliesInFolder(const CObjectID&)
{
    return {};
}

// The empty folder id stands for "no folder", so a back end's GetFamiliesInFolder has to answer it
// with the families that have none.
CTheDocumentImpl::ObjectIds CTheDocumentImpl::GetFamiliesWithoutFolder()
{
    return GetFamiliesInFolder(CObjectID());
}

void CTheDocumentImpl::AddFamilyFolder(const CObjectID&, const CObjectID&) {}

bool CTheDocumentImpl::IsFamilyInFolder(const CObjectID&, const CObjectID&)
{
    return false;
}

void CTheDocumentImpl::RemoveFamilyFolder(const CObjectID&, const CObjectID&) {}

CTheDocumentImpl::ObjectIds CTheDocumentImpl::GetFamilyFolders(const CObjectID&)
{
    return {};
}
