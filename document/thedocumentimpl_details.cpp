// The detail operations that the back ends share: the defaults of a back end that keeps no
// details, and how the detail fields sheet's result is stored and announced.

#include "document/thedocumentimpl.h"

#include "document/details/detailevents.h"
#include "document/detailfieldset.h"
#include "document/details/detailfieldssheet.h"
#include "document/thedocument.h"

namespace {

// One level of the sheet's field lists, with the setter that stores it.
struct FieldLevel {
    // A pointer to member names the list without naming an object, so one table row can read it
    // from both the edited set and the stored set.
    DetailFields DetailFieldSet::*fields;
    void (CTheDocumentImpl::*store)(const DetailFields&);
};

// One level of the sheet's tag codes, with the setter that stores it and its event.
struct TagLevel {
    DetailTagCodes DetailFieldSet::*codes;
    void (CTheDocumentImpl::*store)(const DetailTagCodes&);
    // A plain function pointer, because each level announces a different event type and the rows
    // of one table need a common signature.
    void (*fire)(CTheDocument* document);
};

// Instantiated once per event type to fill TagLevel::fire. A null document means there is nobody
// to tell, and the event is dropped.
template <class TagEvent>
void FireTagEvent(CTheDocument* document)
{
    if (!document)
        return;
    TagEvent event;
    document->Fire(event);
}

} // namespace

// These defaults accept a value and drop it, which agrees with the empty set that the default
// GetDetailFieldSet returns.
void CTheDocumentImpl::SetJobDetailFields(const DetailFields&) {}
void CTheDocumentImpl::SetFolderDetailFields(const DetailFields&) {}
void CTheDocumentImpl::SetSubjectDetailFields(const DetailFields&) {}
void CTheDocumentImpl::SetFamilyDetailFields(const DetailFields&) {}
void CTheDocumentImpl::SetImageDetailFields(const DetailFields&) {}
void CTheDocumentImpl::SetFolderTagCodes(const DetailTagCodes&) {}
void CTheDocumentImpl::SetSubjectTagCodes(const DetailTagCodes&) {}
void CTheDocumentImpl::SetFamilyTagCodes(const DetailTagCodes&) {}
void CTheDocumentImpl::SetImageTagCodes(const DetailTagCodes&) {}
void CTheDocumentImpl::SetJobDetails(const DetailValues&) {}
void CTheDocumentImpl::SetJobTags(const std::set<QString>&) {}

std::set<QString> CTheDocumentImpl::GetJobTags()
{
    return {};
}

bool CTheDocumentImpl::EditDetailFields(QWidget* parent)
{
    // The sheet works on a copy. The stored set stays as it was when the sheet is cancelled, and
    // it is still there to compare against when the sheet is accepted.
    DetailFieldSet edited = GetDetailFieldSet();
    if (!RunDetailFieldsSheet(parent, edited))
        return false;
    return StoreEditedDetailFields(edited);
}

// Takes a non-const reference, so callers need a named event and cannot pass a temporary. Without
// a document the call does nothing.
void CTheDocumentImpl::FireOnDocument(Event& event) const
{
    if (m_document)
        m_document->Fire(event);
}

// Stores the levels that differ and answers whether there were any. If just the folder and image
// tag codes were edited, two setters run, each followed by its own level event, then one
// DetailTagsChangedEvent fires and the result is true; DetailFieldsChangedEvent stays silent.
bool CTheDocumentImpl::StoreEditedDetailFields(const DetailFieldSet& edited)
{
    // A new level needs a row here. The call goes through a member pointer, which still reaches an
    // override when the setter is virtual.
    static constexpr FieldLevel kFieldLevels[] = {
        {&DetailFieldSet::JobFields, &CTheDocumentImpl::SetJobDetailFields},
        {&DetailFieldSet::FolderFields, &CTheDocumentImpl::SetFolderDetailFields},
        {&DetailFieldSet::ItemFields, &CTheDocumentImpl::SetSubjectDetailFields},
        {&DetailFieldSet::FamilyFields, &CTheDocumentImpl::SetFamilyDetailFields},
        {&DetailFieldSet::ImageFields, &CTheDocumentImpl::SetImageDetailFields},
    };
    static constexpr TagLevel kTagLevels[] = {
        {&DetailFieldSet::FolderTagCodes, &CTheDocumentImpl::SetFolderTagCodes,
         &FireTagEvent<DetailFoldersTagsChangedEvent>},
        {&DetailFieldSet::ItemTagCodes, &CTheDocumentImpl::SetSubjectTagCodes,
         &FireTagEvent<DetailItemsTagsChangedEvent>},
        {&DetailFieldSet::FamilyTagCodes, &CTheDocumentImpl::SetFamilyTagCodes,
         &FireTagEvent<DetailFamiliesTagsChangedEvent>},
        {&DetailFieldSet::ImageTagCodes, &CTheDocumentImpl::SetImageTagCodes,
         &FireTagEvent<DetailImagesTagsChangedEvent>},
    };

    bool fieldsChanged = false;
    for (const FieldLevel& level : kFieldLevels) {
        // Each setter may reload the set, so the stored list is looked up afresh.
        if (edited.*level.fields == GetDetailFieldSet().*level.fields)
            continue;
        (this->*level.store)(edited.*level.fields);
        fieldsChanged = true;
    }
    bool tagsChanged = false;
    for (const TagLevel& level : kTagLevels) {
        if (edited.*level.codes == GetDetailFieldSet().*level.codes)
            continue;
        (this->*level.store)(edited.*level.codes);
        // Fired after the store, so that a listener reading the codes back finds the new ones.
        level.fire(Document());
        tagsChanged = true;
    }
    // The general events wait until both loops are done, so listeners see all levels stored and
    // hear once, however many levels changed.
    if (fieldsChanged) {
        DetailFieldsChangedEvent event;
        FireOnDocument(event);
    }
    if (tagsChanged) {
        DetailTagsChangedEvent event;
        FireOnDocument(event);
    }
    return fieldsChanged || tagsChanged;
}
