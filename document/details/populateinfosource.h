#pragma once

#include "foundation/archive/objectid.h"

#include <memory>

class CInfoSource;
class CTheDocument;
class CItemInfoSource;
class CFamilyInfoSource;
class CFolderInfoSource;

// Makes the info source of one object of a level, against which a fixed text with "@" codes
// is filled in for that object.
class PopulateInfoSource {
public:
    virtual ~PopulateInfoSource();
    virtual std::shared_ptr<CInfoSource> Create(const CObjectID& object) = 0;
};

// The sources of one level's objects over the document, which is not owned: Source is made
// from the document and the object's id.
template <class Source>
class ObjectPopulateInfoSource : public PopulateInfoSource {
public:
    explicit ObjectPopulateInfoSource(CTheDocument& document) : m_document(document) {}
    std::shared_ptr<CInfoSource> Create(const CObjectID& object) override;

private:
    CTheDocument& m_document;
};

extern template class ObjectPopulateInfoSource<CItemInfoSource>;
extern template class ObjectPopulateInfoSource<CFamilyInfoSource>;
extern template class ObjectPopulateInfoSource<CFolderInfoSource>;

using ItemPopulateInfoSource = ObjectPopulateInfoSource<CItemInfoSource>;
using FamilyPopulateInfoSource = ObjectPopulateInfoSource<CFamilyInfoSource>;
using FolderPopulateInfoSource = ObjectPopulateInfoSource<CFolderInfoSource>;
