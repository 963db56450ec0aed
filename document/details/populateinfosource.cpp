#include "document/details/populateinfosource.h"

#include "document/details/familyinfosource.h"
#include "document/details/folderinfosource.h"
#include "document/subjects/iteminfosource.h"

PopulateInfoSource::~PopulateInfoSource() = default;

std::shared_ptr<CInfoSource> ItemPopulateInfoSource::Create(const CObjectID& subject)
{
    return std::make_shared<CItemInfoSource>(&m_document, subject);
}

std::shared_ptr<CInfoSource> FamilyPopulateInfoSource::Create(const CObjectID& family)
{
    return std::make_shared<CFamilyInfoSource>(&m_document, family);
}

std::shared_ptr<CInfoSource> FolderPopulateInfoSource::Create(const CObjectID& folder)
{
    return std::make_shared<CFolderInfoSource>(&m_document, folder);
}
