/*
 * Creates the info source for one object, as a new shared instance on each call.
 */
#include "document/details/populateinfosource.h"

#include "document/details/familyinfosource.h"
#include "document/details/folderinfosource.h"
#include "document/subjects/iteminfosource.h"

PopulateInfoSource::~PopulateInfoSource() = default;

template <class Source>
std::shared_ptr<CInfoSource> ObjectPopulateInfoSource<Source>::Create(const CObjectID& object)
{
    return std::make_shared<Source>(&m_document, object);
}

// The header declares these instantiations extern, so a further Source type needs one here too, or
// its users fail to link.
template class ObjectPopulateInfoSource<CItemInfoSource>;
template class ObjectPopulateInfoSource<CFamilyInfoSource>;
template class ObjectPopulateInfoSource<CFolderInfoSource>;
