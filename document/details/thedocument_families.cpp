// The document's family operations: forwarders to the current back end, and the family
// functions built on them.

#include "document/thedocument.h"

#include "document/detailfieldset.h"
#include "document/details/detailassignment.h"
#include "document/details/detailnames.h"
#include "document/details/detailsvalues.h"
#include "document/details/familydata.h"

#include <set>

CTheDocumentImpl::ObjectIds CTheDocument::GetFamilySets()
{
    return m_impl ? m_impl->GetFamilySets() : CTheDocumentImpl::ObjectIds();
}

CObjectID CTheDocument::CreateFamilySet(const QString& name)
{
    return m_impl ? m_impl->CreateFamilySet(name) : CObjectID();
}

void CTheDocument::RemoveFamilySet(const CObjectID& set)
{
    if (m_impl)
        m_impl->RemoveFamilySet(set);
}

void CTheDocument::RenameFamilySet(const CObjectID& set, const QString& name)
{
    if (m_impl)
        m_impl->RenameFamilySet(set, name);
}

QString CTheDocument::GetFamilySetName(const CObjectID& set)
{
    return m_impl ? m_impl->GetFamilySetName(set) : QString();
}

CObjectID CTheDocument::CreateFamily(const CObjectID& set, const CObjectID& folder, const QString& name,
                                     const DetailValues& details)
{
    return m_impl ? m_impl->CreateFamily(set, folder, name, details) : CObjectID();
}

void CTheDocument::RemoveFamily(const CObjectID& family)
{
    if (m_impl)
        m_impl->RemoveFamily(family);
}

CTheDocumentImpl::ObjectIds CTheDocument::GetFamilies()
{
    return m_impl ? m_impl->GetFamilies() : CTheDocumentImpl::ObjectIds();
}

CTheDocumentImpl::ObjectIds CTheDocument::GetFamiliesInSet(const CObjectID& set)
{
    return m_impl ? m_impl->GetFamiliesInSet(set) : CTheDocumentImpl::ObjectIds();
}

bool CTheDocument::FamilyExists(const CObjectID& family)
{
    return m_impl ? m_impl->FamilyExists(family) : false;
}

CObjectID CTheDocument::GetFamilySetOf(const CObjectID& family)
{
    return m_impl ? m_impl->GetFamilySetOf(family) : CObjectID();
}

CFamilyData CTheDocument::GetFamilyInfo(const CObjectID& family)
{
    return m_impl ? m_impl->GetFamilyInfo(family) : CFamilyData();
}

QString CTheDocument::GetFamilyLabel(const CObjectID& family)
{
    return m_impl ? m_impl->GetFamilyLabel(family) : QString();
}

QString CTheDocument::GetFamilyName(const CObjectID& family)
{
    return m_impl ? m_impl->GetFamilyName(family) : QString();
}

DetailValues CTheDocument::GetFamilyDetails(const CObjectID& family)
{
    return m_impl ? m_impl->GetFamilyDetails(family) : DetailValues();
}

oleauto::Variant CTheDocument::GetFamilyDetailValue(const CObjectID& family, const CObjectID& field)
{
    return m_impl ? m_impl->GetFamilyDetailValue(family, field) : oleauto::Variant();
}

void CTheDocument::SetFamilyKey(const CObjectID& family, const QString& key)
{
    if (m_impl)
        m_impl->SetFamilyKey(family, key);
}

void CTheDocument::SetFamilyLabel(const CObjectID& family, const QString& label)
{
    if (m_impl)
        m_impl->SetFamilyLabel(family, label);
}

void CTheDocument::SetFamilyDetails(const CObjectID& family, const DetailValues& details)
{
    if (m_impl)
        m_impl->SetFamilyDetails(family, details);
}

void CTheDocument::SetFamilyDetailValue(const CObjectID& family, const CObjectID& field, const oleauto::Variant& value)
{
    if (m_impl)
        m_impl->SetFamilyDetailValue(family, field, value);
}

std::set<QString> CTheDocument::GetFamilyTags(const CObjectID& family)
{
    return m_impl ? m_impl->GetFamilyTags(family) : std::set<QString>();
}

void CTheDocument::SetFamilyTags(const CObjectID& family, const std::set<QString>& tags)
{
    if (m_impl)
        m_impl->SetFamilyTags(family, tags);
}

CTheDocumentImpl::ObjectIds CTheDocument::GetFamilyMembers(const CObjectID& family)
{
    return m_impl ? m_impl->GetFamilyMembers(family) : CTheDocumentImpl::ObjectIds();
}

void CTheDocument::AddFamilyMember(const CObjectID& family, const CObjectID& subject)
{
    if (m_impl)
        m_impl->AddFamilyMember(family, subject);
}

void CTheDocument::RemoveFamilyMember(const CObjectID& family, const CObjectID& subject)
{
    if (m_impl)
        m_impl->RemoveFamilyMember(family, subject);
}

CFamilyMember CTheDocument::GetFamilyMember(const CObjectID& family, const CObjectID& subject)
{
    return m_impl ? m_impl->GetFamilyMember(family, subject) : CFamilyMember();
}

void CTheDocument::SetFamilyMembersOrder(const CObjectID& family, const CObjectID& subject, const CFamilyMember& member)
{
    if (m_impl)
        m_impl->SetFamilyMembersOrder(family, subject, member);
}

CObjectID CTheDocument::GetSubjectFamily(const CObjectID& subject)
{
    return m_impl ? m_impl->GetSubjectFamily(subject) : CObjectID();
}

CObjectID CTheDocument::GetFamilyHomeFolder(const CObjectID& family)
{
    return m_impl ? m_impl->GetFamilyHomeFolder(family) : CObjectID();
}

bool CTheDocument::HasFamilyHomeFolder(const CObjectID& family)
{
    return m_impl ? m_impl->HasFamilyHomeFolder(family) : false;
}

void CTheDocument::SetFamilyHomeFolder(const CObjectID& family, const CObjectID& folder)
{
    if (m_impl)
        m_impl->SetFamilyHomeFolder(family, folder);
}

CTheDocumentImpl::ObjectIds CTheDocument::GetFamiliesInFolder(const CObjectID& folder)
{
    return m_impl ? m_impl->GetFamiliesInFolder(folder) : CTheDocumentImpl::ObjectIds();
}

CTheDocumentImpl::ObjectIds CTheDocument::GetFamiliesWithoutFolder()
{
    return m_impl ? m_impl->GetFamiliesWithoutFolder() : CTheDocumentImpl::ObjectIds();
}

void CTheDocument::AddFamilyFolder(const CObjectID& family, const CObjectID& folder)
{
    if (m_impl)
        m_impl->AddFamilyFolder(family, folder);
}

void CTheDocument::RemoveFamilyFolder(const CObjectID& family, const CObjectID& folder)
{
    if (m_impl)
        m_impl->RemoveFamilyFolder(family, folder);
}

bool CTheDocument::IsFamilyInFolder(const CObjectID& family, const CObjectID& folder)
{
    return m_impl ? m_impl->IsFamilyInFolder(family, folder) : false;
}

CObjectID CTheDocument::CreateFamilyFromSubjects(const CObjectID& set, const CObjectID& folder,
                                                 const CTheDocumentImpl::ObjectIds& subjects,
                                                 const DetailValues& details)
{
    // Each last name once, in text order: twins and siblings give the family one name.
    std::set<QString> lastNames;
    for (const CObjectID& subject : subjects)
        lastNames.insert(GetLastName(GetSubjectDetailFields(), GetSubjectDetails(subject)));
    QString name;
    for (const QString& lastName : lastNames)
        if (!lastName.isEmpty())
            name += (name.isEmpty() ? QString() : QStringLiteral(", ")) + lastName;
    const CObjectID family = CreateFamily(set, folder, name.left(255), details);
    for (const CObjectID& subject : subjects)
        AddFamilyMember(family, subject);
    return family;
}

std::pair<CObjectID, oleauto::Variant> CTheDocument::ParseFamilyFieldValue(const QString& text)
{
    const DetailAssignment assignment = ParseDetailAssignment(GetFamilyDetailFields(), text);
    return {assignment.FieldId, assignment.Value};
}

void CTheDocument::SetFamilyFieldValue(const CObjectID& family, const QString& text)
{
    const auto [field, value] = ParseFamilyFieldValue(text);
    if (!field.isEmpty())
        SetFamilyDetailValue(family, field, value);
}
