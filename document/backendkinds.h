#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>

class CTheDocument;
class CTheDocumentImpl;

// The kinds of back end a document can hold.
enum DocumentKind : std::int32_t {
    kNoBackEnd = 0,
    kSqlBackEnd = 1,     // the job in the MySQL job database
    kJobFileBackEnd = 2, // the job in a job file
};

// The default kind for the setting "JobTypes": 0 and 2 the SQL back end, 1 and 3 the job
// file, anything else none.
DocumentKind DefaultKindOfJobTypes(std::int32_t jobTypes);

// Makes a new, empty back end of one kind for the document.
using BackEndFactory = std::function<std::shared_ptr<CTheDocumentImpl>(CTheDocument& document)>;

// Teaches the documents one kind of back end for as long as the object lives: the class whose
// objects are of that kind (the kind of a back end is found from its exact class) and how to
// make one. The registration it replaced, if any, is in force again when it ends. Only the
// kinds 1 and 2 are ever asked for; registrations of one kind end in the reverse order of
// their making. User-interface thread only.
class BackEndRegistration {
public:
    BackEndRegistration(DocumentKind kind, std::type_index type, BackEndFactory create);
    ~BackEndRegistration();
    BackEndRegistration(const BackEndRegistration&) = delete;
    BackEndRegistration& operator=(const BackEndRegistration&) = delete;

private:
    struct Saved;
    std::unique_ptr<Saved> m_saved;
};

// A new back end of the kind for the document; none when no back end of that kind is known.
std::shared_ptr<CTheDocumentImpl> CreateBackEnd(DocumentKind kind, CTheDocument& document);

// The kind whose class is exactly the back end's class; kNoBackEnd for none or an unknown
// class.
DocumentKind KindOfBackEnd(const CTheDocumentImpl* backEnd);
