#pragma once

#include "foundation/archive/objectid.h"

#include <QString>

#include <cstdint>
#include <memory>

// One subject found by the subject search. MatchKind tells which condition found it (0: no more
// rows); a text is empty where its column held nothing or the job has no such field.
struct LookupSubjectRow {
    std::int32_t MatchKind = 0;
    CObjectID SubjectID;
    CObjectID JobID;
    CObjectID FolderID;
    QString SubjectKey;
    QString UniqueValue;
    QString LastName;
    QString FirstName;
    QString FolderName;
};

// The subjects that match one search text, handed out one row at a time; made by the back
// end's FindSubjects and deleted with the last shared pointer. The query does not see changes
// made after the search ran.
class LookupSubjectQuery {
public:
    virtual ~LookupSubjectQuery() = default;
    // Whether the rows carry the unique-key, the last-name and the first-name field's value.
    virtual bool HasUniqueField() const = 0;
    virtual bool HasLastNameField() const = 0;
    virtual bool HasFirstNameField() const = 0;
    // The next row; after the last one a row with MatchKind 0, on every call.
    virtual LookupSubjectRow Next() = 0;
};

// A search that finds nothing: every Next gives the empty row.
std::shared_ptr<LookupSubjectQuery> MakeEmptyLookupSubjectQuery();
