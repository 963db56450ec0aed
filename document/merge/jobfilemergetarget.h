#pragma once

#include "document/detailfieldset.h"
#include "document/details/detailsvalues.h"

class CTheDocumentImpl;
class CTheDocumentQZH;

// Where a transfer stores what it fills a job with, for a job kept in a job file: the back
// end's tables in memory, written to the file when the job is saved. Every change marks the
// job modified.
class JobFileMergeTarget {
public:
    // A back end that is no job-file back end raises CMyException E_NOTIMPL: storing into an
    // SQL job is not available yet.
    explicit JobFileMergeTarget(CTheDocumentImpl* backEnd);

    const DetailFieldSet& FieldSet() const;
    // Stores one level's definitions; those without an id get a new one (22 characters, from
    // a new GUID), and a definition whose name or role the list holds already is dropped.
    void SetFields(DetailFields DetailFieldSet::*level, const DetailFields& fields);
    void SetTagCodes(DetailTagCodes DetailFieldSet::*level, const DetailTagCodes& codes);
    const DetailValues& JobDetails() const;
    void SetJobDetails(const DetailValues& values);

private:
    CTheDocumentQZH& m_backEnd;
};

// The list with a new id for every definition that has none; definitions whose upper-case
// name or non-zero role an earlier one has are dropped.
DetailFields AssignFieldIds(const DetailFields& fields);
