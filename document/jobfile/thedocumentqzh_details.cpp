// The job file's detail definitions, tag codes, job values and tags, held in memory.

#include "document/jobfile/thedocumentqzh.h"

#include "document/details/detailevents.h"
#include "document/details/fieldids.h"
#include "document/documentevents.h"
#include "document/jobfile/jobfiletags.h"
#include "document/thedocument.h"
#include "shell/controls/gridcellvalue.h"

namespace {

// Puts a level's new definitions in place before it raises that level's event, so a listener that
// reads them back gets the new ones. The event type is the template argument because each level
// announces itself with its own class.
template <class ChangedEvent>
void StoreLevel(DetailFields& stored, const DetailFields& fields, CTheDocument* document)
{
    // What is kept is the result of AssignFieldIds, not the caller's list, so ids must be read
    // from the stored set.
    stored = AssignFieldIds(fields);
    // Without a document the definitions are still stored; just the event is skipped.
    if (!document)
        return;
    ChangedEvent changed;
    document->Fire(changed);
}

} // namespace

void CTheDocumentQZH::SetJobDetailFields(const DetailFields& fields)
{
    StoreLevel<DetailFileFieldsChangedEvent>(m_entities.FieldSet.JobFields, fields, Document());
}

void CTheDocumentQZH::SetFolderDetailFields(const DetailFields& fields)
{
    StoreLevel<DetailFoldersFieldsChangedEvent>(m_entities.FieldSet.FolderFields, fields, Document());
}

void CTheDocumentQZH::SetSubjectDetailFields(const DetailFields& fields)
{
    // Cleared first: the views the event wakes read the keys again.
    ClearSubjectIndexCache();
    StoreLevel<DetailItemsFieldsChangedEvent>(m_entities.FieldSet.ItemFields, fields, Document());
}

void CTheDocumentQZH::SetFamilyDetailFields(const DetailFields& fields)
{
    StoreLevel<DetailFamiliesFieldsChangedEvent>(m_entities.FieldSet.FamilyFields, fields, Document());
}

void CTheDocumentQZH::SetImageDetailFields(const DetailFields& fields)
{
    StoreLevel<DetailImagesFieldsChangedEvent>(m_entities.FieldSet.ImageFields, fields, Document());
}

void CTheDocumentQZH::SetFolderTagCodes(const DetailTagCodes& codes)
{
    m_entities.FieldSet.FolderTagCodes = codes;
}

void CTheDocumentQZH::SetSubjectTagCodes(const DetailTagCodes& codes)
{
    // The job file keeps no subject index yet, so there is no cache to drop.
    m_entities.FieldSet.ItemTagCodes = codes;
}

void CTheDocumentQZH::SetFamilyTagCodes(const DetailTagCodes& codes)
{
    m_entities.FieldSet.FamilyTagCodes = codes;
}

void CTheDocumentQZH::SetImageTagCodes(const DetailTagCodes& codes)
{
    m_entities.FieldSet.ImageTagCodes = codes;
}

// The base class runs the edit; this override adds the modified mark, and an edit that reports no
// change leaves the mark as it was.
bool CTheDocumentQZH::EditDetailFields(QWidget* parent)
{
    const bool changed = CTheDocumentImpl::EditDetailFields(parent);
    if (changed)
        SetModified();
    return changed;
}

// Replaces the whole set of values. The job is marked modified even when the new values equal the
// old ones, and the event comes last so listeners see the new values.
void CTheDocumentQZH::SetJobDetails(const DetailValues& values)
{
    m_entities.JobDetails = values;
    SetModified();
    if (CTheDocument* document = Document()) {
        ChangeFileEvent changed;
        document->Fire(changed);
    }
}

// Sets one field's value and, unlike SetJobDetails, raises no event.
void CTheDocumentQZH::SetJobDetailValue(const CObjectID& field, const oleauto::Variant& value)
{
    // Writing back an equal value must not mark the job modified.
    if (SameValue(m_entities.JobDetails.GetValue(field), value))
        return;
    m_entities.JobDetails.SetValue(field, value);
    SetModified();
}

// The job holds its tags as one text, split anew on each call; changing the returned set has no
// effect until it is given to SetJobTags.
std::set<QString> CTheDocumentQZH::GetJobTags()
{
    return jobfile::SplitTagsText(m_entities.JobTags);
}

void CTheDocumentQZH::SetJobTags(const std::set<QString>& tags)
{
    m_entities.JobTags = jobfile::JoinTagsText(tags);
    SetModified();
}

// Replaces the definitions and tag codes of all levels in one go, without raising the level events
// or marking the job modified.
void CTheDocumentQZH::SetDetailFieldSet(const DetailFieldSet& fieldSet)
{
    DetailFieldSet& stored = m_entities.FieldSet;
    stored = fieldSet;
    // The assignment above copied the five field lists as given, so each is passed through
    // AssignFieldIds here; the tag codes stay as copied.
    for (DetailFields DetailFieldSet::*level : {&DetailFieldSet::JobFields, &DetailFieldSet::FolderFields,
                                                &DetailFieldSet::ItemFields, &DetailFieldSet::FamilyFields,
                                                &DetailFieldSet::ImageFields})
        stored.*level = AssignFieldIds(stored.*level);
    ClearSubjectIndexCache();
}
