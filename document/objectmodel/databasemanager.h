#pragma once

#include "document/objectmodel/halvendrix.h"
#include "foundation/archive/objectid.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>

class CTheDocument;
class LookupSubjectQuery;

// Hands out the object-model objects of one document, one object per kind and id: widgets
// compare and connect to objects, which only works when a subject has one object. The manager keeps every
// object it made until it is destroyed; an object that a widget still holds then lives on
// until the widget lets go, but must not be used any more. The widgets that share the
// manager hold it through a shared pointer. User-interface thread only.
class DatabaseManager : public QObject {
    Q_OBJECT
public:
    // The document is not owned and must outlive the manager.
    explicit DatabaseManager(CTheDocument* document);
    ~DatabaseManager() override;

    CTheDocument* GetDocument() const;

    // The one job object, made on the first call; the id is not looked at.
    std::shared_ptr<Halvendrix::Job> GetJob(const QString& id = QString());

    // The object of the id, made on the first request for it. Any id gets an object, also one
    // that the job does not hold; it answers what the document gives for such an id.
    std::shared_ptr<Halvendrix::Folder> GetFolder(const CObjectID& id);
    std::shared_ptr<Halvendrix::Subject> GetSubject(const CObjectID& id);
    std::shared_ptr<Halvendrix::Family> GetFamily(const CObjectID& id);
    std::shared_ptr<Halvendrix::Image> GetImage(const CObjectID& id);

    // The folder, subject or family by its GetType number (2, 3, 4); null for any other.
    std::shared_ptr<ObjectWithMatches> GetObject(std::int32_t type, const CObjectID& id);

    // The document's subject search for the text, as the document gives it.
    std::shared_ptr<LookupSubjectQuery> FindSubjects(const QString& text);

private:
    // Ordered by the id order of object ids, as every id container of the program.
    template <class Object>
    using Cache = std::map<CObjectID, std::shared_ptr<Object>>;

    template <class Object>
    std::shared_ptr<Object> Find(Cache<Object>& cache, const CObjectID& id);

    CTheDocument* const m_document;
    std::shared_ptr<Halvendrix::Job> m_job;
    Cache<Halvendrix::Folder> m_folders;
    Cache<Halvendrix::Subject> m_subjects;
    Cache<Halvendrix::Family> m_families;
    Cache<Halvendrix::Image> m_images;
};
