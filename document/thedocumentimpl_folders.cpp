// The folder operations as a job without folders answers them, and the rules of the folder
// tree that every back end shares.

#include "document/thedocumentimpl.h"

#include "document/details/detailsvalues.h"
#include "document/details/folderdata.h"

#include <set>

// Answers for a job that has no folders, while the move check and a few convenience calls are
// written in terms of other operations. Creating a folder ends in AddFolder, listing the roots
// ends in GetChildFolders, and the move check climbs through GetFolderParent, so a back end that
// supplies those primitives gets the rest to match. An empty id serves both as "no folder" and as
// the parent of the top level.
CObjectID CTheDocumentImpl::CreateFolder(const CObjectID& parent, const QString& name, const DetailValues& details)
{
    CFolderData record;
    record.Name = name;
    record.Details = details;
    return AddFolder(record, parent);
}

CObjectID CTheDocumentImpl::AddFolder(const CFolderData&, const CObjectID&)
{
    return CObjectID();
}

void CTheDocumentImpl::RemoveFolder(const CObjectID&) {}

void CTheDocumentImpl::MoveFolder(const CObjectID&, const CObjectID&) {}

// In a tree A > B > C, moving A to C is refused because the climb from C reaches A by way of B.
// Moving C to A is allowed, and moving C to B is refused because it is already there. An empty
// target means the top level: the climb is skipped, and just a folder that has a parent may go
// there.
bool CTheDocumentImpl::CanMoveFolder(const CObjectID& folder, const CObjectID& target)
{
    if (target == folder)
        return false;
    // A parent chain that runs in a circle (rows edited outside the program) ends the walk
    // as if it had met the folder: moving there could only make it worse.
    std::set<CObjectID> seen;
    CObjectID above = target;
    while (!above.isEmpty() && above != folder) {
        // The insert fails on the second visit to an id. Without this check, parents X and Y that
        // name each other would keep the loop running for ever.
        if (!seen.insert(above).second)
            return false;
        above = GetFolderParent(above);
    }
    if (above == folder)
        return false;
    return GetFolderParent(folder) != target;
}

std::vector<CObjectID> CTheDocumentImpl::GetFolders()
{
    return {};
}

std::vector<CObjectID> CTheDocumentImpl::GetChildFolders(const CObjectID&)
{
    return {};
}

std::vector<CObjectID> CTheDocumentImpl::GetRootFolders()
{
    // The empty id asks for the folders that have no parent.
    return GetChildFolders(CObjectID());
}

CObjectID CTheDocumentImpl::GetFolderParent(const CObjectID&)
{
    return CObjectID();
}

CFolderData CTheDocumentImpl::GetFolderInfo(const CObjectID&)
{
    return CFolderData();
}

std::string CTheDocumentImpl::GetFolderGid(const CObjectID&)
{
    return std::string();
}

CObjectID CTheDocumentImpl::FindFolderByGid(const std::string&)
{
    return CObjectID();
}

CObjectID CTheDocumentImpl::FindFolderByKey(const QString&)
{
    return CObjectID();
}

QString CTheDocumentImpl::GetOrMakeFolderKey(const CObjectID& folder)
{
    // Makes no key here: a folder without one yields an empty string.
    return GetFolderKey(folder);
}

QString CTheDocumentImpl::RenewFolderKey(const CObjectID&)
{
    return QString();
}

void CTheDocumentImpl::SetFolderKey(const CObjectID&, const QString&) {}

oleauto::Variant CTheDocumentImpl::GetFolderDetailValue(const CObjectID& folder, const CObjectID& field)
{
    // Reads the whole set of details to get one value, so it follows whatever GetFolderDetails
    // answers.
    return GetFolderDetails(folder).GetValue(field);
}

void CTheDocumentImpl::SetFolderDetails(const CObjectID&, const DetailValues&) {}

void CTheDocumentImpl::SetFolderDetailValue(const CObjectID&, const CObjectID&, const oleauto::Variant&) {}

std::set<QString> CTheDocumentImpl::GetFolderTags(const CObjectID&)
{
    return {};
}

void CTheDocumentImpl::SetFolderTags(const CObjectID&, const std::set<QString>&) {}

std::uint32_t CTheDocumentImpl::GetFolderExcludeOnline(const CObjectID&)
{
    return 0;
}

void CTheDocumentImpl::SetFolderExcludeOnline(const CObjectID&, std::uint32_t) {}

std::uint32_t CTheDocumentImpl::GetFolderPresentOnline(const CObjectID&)
{
    return 0;
}

void CTheDocumentImpl::SetFolderPresentOnline(const CObjectID&, std::uint32_t) {}
