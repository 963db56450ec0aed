/*
 * Stores a transfer's field definitions, tag codes and job values straight into the entity tables
 * of a job-file back end. The constructor resolves the back end once and keeps a reference, so the
 * back end must outlive this object. Each setter replaces a whole table and then marks the back
 * end modified, while the getters return references into the same tables, so a later set shows
 * through them.
 */
#include "document/merge/jobfilemergetarget.h"

#include "document/jobfile/thedocumentqzh.h"
#include "foundation/errors/myexception.h"
#include "foundation/files/randomnumbers.h"
#include "win/hresult.h"

namespace {

CTheDocumentQZH& JobFileBackEnd(CTheDocumentImpl* backEnd)
{
    auto* jobFile = dynamic_cast<CTheDocumentQZH*>(backEnd);
    // The cast gives null for a null pointer as well as for another kind of back end, so both
    // raise.
    if (!jobFile)
        throw CMyException(E_NOTIMPL, "Only a job file can be filled from another job so far.");
    return *jobFile;
}

// A new random GUID as its 22-character text.
QString NewFieldId()
{
    return QString::fromStdString(GuidToBase64Text(NewRandomGuid()));
}

} // namespace

DetailFields AssignFieldIds(const DetailFields& fields)
{
    DetailFields assigned;
    for (int i = 0; i < fields.GetCount(); ++i) {
        DetailFieldDef definition = fields.GetAt(i);
        if (definition.Id.isEmpty())
            definition.Id = NewFieldId();
        assigned = assigned.WithField(definition);
    }
    return assigned;
}

JobFileMergeTarget::JobFileMergeTarget(CTheDocumentImpl* backEnd)
    : m_backEnd(JobFileBackEnd(backEnd))
{
}

const DetailFieldSet& JobFileMergeTarget::FieldSet() const
{
    return m_backEnd.GetEntities().FieldSet;
}

void JobFileMergeTarget::SetFields(DetailFields DetailFieldSet::*level, const DetailFields& fields)
{
    // The member pointer picks the list, for example &DetailFieldSet::FolderFields, so one setter
    // serves every level.
    m_backEnd.GetEntities().FieldSet.*level = AssignFieldIds(fields);
    m_backEnd.SetModified();
}

void JobFileMergeTarget::SetTagCodes(DetailTagCodes DetailFieldSet::*level, const DetailTagCodes& codes)
{
    m_backEnd.GetEntities().FieldSet.*level = codes;
    m_backEnd.SetModified();
}

const DetailValues& JobFileMergeTarget::JobDetails() const
{
    return m_backEnd.GetEntities().JobDetails;
}

void JobFileMergeTarget::SetJobDetails(const DetailValues& values)
{
    m_backEnd.GetEntities().JobDetails = values;
    m_backEnd.SetModified();
}
