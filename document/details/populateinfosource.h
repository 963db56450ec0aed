#pragma once

#include "foundation/archive/objectid.h"

#include <memory>

class CInfoSource;
class CTheDocument;

// Makes the info source of one object of a level, against which a fixed text with "@" codes
// is filled in for that object.
class PopulateInfoSource {
public:
    virtual ~PopulateInfoSource();
    virtual std::shared_ptr<CInfoSource> Create(const CObjectID& object) = 0;
};

// The three levels' sources over the document, which is not owned.
class ItemPopulateInfoSource : public PopulateInfoSource {
public:
    explicit ItemPopulateInfoSource(CTheDocument& document) : m_document(document) {}
    std::shared_ptr<CInfoSource> Create(const CObjectID& subject) override;

private:
    CTheDocument& m_document;
};

class FamilyPopulateInfoSource : public PopulateInfoSource {
public:
    explicit FamilyPopulateInfoSource(CTheDocument& document) : m_document(document) {}
    std::shared_ptr<CInfoSource> Create(const CObjectID& family) override;

private:
    CTheDocument& m_document;
};

class FolderPopulateInfoSource : public PopulateInfoSource {
public:
    explicit FolderPopulateInfoSource(CTheDocument& document) : m_document(document) {}
    std::shared_ptr<CInfoSource> Create(const CObjectID& folder) override;

private:
    CTheDocument& m_document;
};
