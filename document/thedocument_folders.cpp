// The document's folder operations: forwarders to the back end, and setting a folder value
// from a details barcode.

#include "document/thedocument.h"

#include "document/detailfieldset.h"
#include "document/details/detailassignment.h"
#include "document/details/detailsvalues.h"
#include "document/details/folderdata.h"
#include "document/thedocumentimpl.h"

CObjectID CTheDocument::CreateFolder(const CObjectID& parent, const QString& name, const DetailValues& details)
{
    return m_impl ? m_impl->CreateFolder(parent, name, details) : CObjectID();
}

void CTheDocument::RemoveFolder(const CObjectID& folder)
{
    if (m_impl)
        m_impl->RemoveFolder(folder);
}

void CTheDocument::MoveFolder(const CObjectID& folder, const CObjectID& newParent)
{
    if (m_impl)
        m_impl->MoveFolder(folder, newParent);
}

bool CTheDocument::CanMoveFolder(const CObjectID& folder, const CObjectID& target)
{
    return m_impl && m_impl->CanMoveFolder(folder, target);
}

std::vector<CObjectID> CTheDocument::GetFolders()
{
    return m_impl ? m_impl->GetFolders() : std::vector<CObjectID>();
}

bool CTheDocument::FolderExists(const CObjectID& folder)
{
    return m_impl && m_impl->FolderExists(folder);
}

std::vector<CObjectID> CTheDocument::GetChildFolders(const CObjectID& parent)
{
    return m_impl ? m_impl->GetChildFolders(parent) : std::vector<CObjectID>();
}

CObjectID CTheDocument::GetFolderParent(const CObjectID& folder)
{
    return m_impl ? m_impl->GetFolderParent(folder) : CObjectID();
}

std::vector<CObjectID> CTheDocument::GetRootFolders()
{
    return m_impl ? m_impl->GetRootFolders() : std::vector<CObjectID>();
}

CFolderData CTheDocument::GetFolderInfo(const CObjectID& folder)
{
    return m_impl ? m_impl->GetFolderInfo(folder) : CFolderData();
}

CObjectID CTheDocument::FindFolderByKey(const QString& key)
{
    return m_impl ? m_impl->FindFolderByKey(key) : CObjectID();
}

QString CTheDocument::GetFolderName(const CObjectID& folder)
{
    return m_impl ? m_impl->GetFolderName(folder) : QString();
}

DetailValues CTheDocument::GetFolderDetails(const CObjectID& folder)
{
    return m_impl ? m_impl->GetFolderDetails(folder) : DetailValues();
}

oleauto::Variant CTheDocument::GetFolderDetailValue(const CObjectID& folder, const CObjectID& field)
{
    return m_impl ? m_impl->GetFolderDetailValue(folder, field) : oleauto::Variant();
}

void CTheDocument::SetFolderKey(const CObjectID& folder, const QString& key)
{
    if (m_impl)
        m_impl->SetFolderKey(folder, key);
}

void CTheDocument::SetFolderDetails(const CObjectID& folder, const DetailValues& details)
{
    if (m_impl)
        m_impl->SetFolderDetails(folder, details);
}

void CTheDocument::SetFolderDetailValue(const CObjectID& folder, const CObjectID& field, const oleauto::Variant& value)
{
    if (m_impl)
        m_impl->SetFolderDetailValue(folder, field, value);
}

std::set<QString> CTheDocument::GetFolderTags(const CObjectID& folder)
{
    return m_impl ? m_impl->GetFolderTags(folder) : std::set<QString>();
}

void CTheDocument::SetFolderTags(const CObjectID& folder, const std::set<QString>& tags)
{
    if (m_impl)
        m_impl->SetFolderTags(folder, tags);
}

void CTheDocument::SetFolderExcludeOnline(const CObjectID& folder, std::uint32_t mask)
{
    if (m_impl)
        m_impl->SetFolderExcludeOnline(folder, mask);
}

std::uint32_t CTheDocument::GetFolderExcludeOnline(const CObjectID& folder)
{
    return m_impl ? m_impl->GetFolderExcludeOnline(folder) : 0;
}

void CTheDocument::SetFolderPresentOnline(const CObjectID& folder, std::uint32_t mask)
{
    if (m_impl)
        m_impl->SetFolderPresentOnline(folder, mask);
}

std::uint32_t CTheDocument::GetFolderPresentOnline(const CObjectID& folder)
{
    return m_impl ? m_impl->GetFolderPresentOnline(folder) : 0;
}

std::pair<CObjectID, oleauto::Variant> CTheDocument::ParseFolderFieldValue(const QString& text)
{
    const DetailAssignment assignment = ParseDetailAssignment(GetFolderDetailFields(), text);
    return {assignment.FieldId, assignment.Value};
}

void CTheDocument::SetFolderFieldValue(const CObjectID& folder, const QString& text)
{
    const auto [field, value] = ParseFolderFieldValue(text);
    if (!field.isEmpty())
        SetFolderDetailValue(folder, field, value);
}
