/*
 * Makes the object-model objects on demand and keeps them, so that repeated requests for an id get
 * the same object. The typed getters go through one cache lookup each, and GetObject only chooses
 * among them by type number. The subject search bypasses the caches and goes straight to the
 * document.
 */
#include "document/objectmodel/databasemanager.h"

#include "document/lookupsubjectquery.h"
#include "document/thedocument.h"

DatabaseManager::DatabaseManager(CTheDocument* document)
    : m_document(document)
{
}

DatabaseManager::~DatabaseManager() = default;

CTheDocument* DatabaseManager::GetDocument() const
{
    return m_document;
}

std::shared_ptr<Halvendrix::Job> DatabaseManager::GetJob(const QString&)
{
    if (!m_job)
        m_job.reset(new Halvendrix::Job(this));
    return m_job;
}

template <class Object>
std::shared_ptr<Object> DatabaseManager::Find(Cache<Object>& cache, const CObjectID& id)
{
    // The search comes first so that a new object is built only for an unknown id. GetSubject(id)
    // and GetObject(3, id) therefore return the same object.
    auto entry = cache.find(id);
    if (entry == cache.end())
        entry = cache.emplace(id, std::shared_ptr<Object>(new Object(this, id))).first;
    return entry->second;
}

std::shared_ptr<Halvendrix::Folder> DatabaseManager::GetFolder(const CObjectID& id)
{
    return Find(m_folders, id);
}

std::shared_ptr<Halvendrix::Subject> DatabaseManager::GetSubject(const CObjectID& id)
{
    return Find(m_subjects, id);
}

std::shared_ptr<Halvendrix::Family> DatabaseManager::GetFamily(const CObjectID& id)
{
    return Find(m_families, id);
}

std::shared_ptr<Halvendrix::Image> DatabaseManager::GetImage(const CObjectID& id)
{
    return Find(m_images, id);
}

std::shared_ptr<ObjectWithMatches> DatabaseManager::GetObject(std::int32_t type, const CObjectID& id)
{
    switch (type) {
    case Halvendrix::Folder::Type: return GetFolder(id);
    case Halvendrix::Subject::Type: return GetSubject(id);
    case Halvendrix::Family::Type: return GetFamily(id);
    // Type 5, an image, ends here too, although GetImage keeps a cache for it.
    default: return nullptr;
    }
}

std::shared_ptr<LookupSubjectQuery> DatabaseManager::FindSubjects(const QString& text)
{
    return m_document->FindSubjects(text);
}
