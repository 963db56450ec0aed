// The SQL back end's family details, tags and labels: FamilyDetails columns, FamilyExtras,
// FamilyTags and FamilyLabels rows, and the search by the unique-key value.

#include "document/sqlbackend/thedocumentsql.h"

#include "document/detailfieldset.h"
#include "document/details/detailnames.h"
#include "document/details/familydata.h"
#include "document/details/familyevents.h"
#include "document/entityevents.h"
#include "document/sql/sqltransaction.h"
#include "document/sqlbackend/sqldetailstore.h"
#include "document/sqlbackend/sqlrecordcolumns.h"
#include "document/thedocument.h"
#include "shell/controls/gridcellvalue.h"

// --- Detail values ----------------------------------------------------------------------------

DetailValues CTheDocumentSQL::GetFamilyDetails(const CObjectID& family)
{
    // Returned by value, so a caller's edits stay in its own copy; SetFamilyDetails is what stores
    // them.
    return FamilyRecord(family).Details;
}

oleauto::Variant CTheDocumentSQL::GetFamilyDetailValue(const CObjectID& family, const CObjectID& field)
{
    return FamilyRecord(family).Details.GetValue(field);
}

// Replaces the whole set of details. The database is written first and is handed the record's
// former values, so the cached record must not be overwritten before WriteAllDetails has run.
void CTheDocumentSQL::SetFamilyDetails(const CObjectID& family, const DetailValues& details)
{
    const DetailValuesByStorage split(GetFieldSetLoaded().FamilyFields, details, true);
    const int changedExtras
        = WriteAllDetails(m_connection, kFamilyDetailTables, SqlIdValue(family), split, FamilyRecord(family).Details);
    FamilyRecord(family).Details = details;
    // The index is built from the details, so replacing them can change the unique value. It is
    // rebuilt on the next search, not here.
    ResetFamilyUniqueIndex();
    // What the extra fields would have announced one by one comes once everything stands,
    // then the change of the whole.
    for (int i = 0; i <= changedExtras; ++i) {
        // The bound is inclusive: with no changed extra field the event still fires once, with two
        // changed ones it fires three times.
        ChangeFamilyEvent changed(family);
        FireOnDocument(changed);
    }
}

void CTheDocumentSQL::SetFamilyDetailValue(const CObjectID& family, const CObjectID& fieldId,
                                           const oleauto::Variant& value)
{
    const DetailFields& fields = GetFieldSetLoaded().FamilyFields;
    // An unknown field or an equal value ends here without a write or an event. The field is
    // tested first, so GetById below is asked for known ids only.
    if (!fields.ContainsId(fieldId) || SameValue(FamilyRecord(family).Details.GetValue(fieldId), value))
        return;
    WriteDetailValue(m_connection, kFamilyDetailTables, SqlIdValue(family), fields.GetById(fieldId), value);
    FamilyRecord(family).Details.SetValue(fieldId, value);
    // No check is made whether the field is the one holding the unique value: a change of another
    // field makes the index stale too.
    ResetFamilyUniqueIndex();
    ChangeFamilyEvent changed(family);
    FireOnDocument(changed);
}

void CTheDocumentSQL::ResetFamilyUniqueIndex()
{
    Entities().UniqueValues.Reset(kFamilyUniqueKind);
}

// Answers from an index over the families' unique values, which is built on the first search after
// a reset. Several detail changes in a row therefore cost one rebuild, at the next search.
CTheDocumentImpl::ObjectIds CTheDocumentSQL::FindFamiliesByUniqueValue(const QString& value)
{
    UniqueValueIndex& index = Entities().UniqueValues;
    if (index.IsStale(kFamilyUniqueKind)) {
        const DetailFields& fields = GetFieldSetLoaded().FamilyFields;
        const ObjectIds families = GetFamilies();
        UniqueValueIndex::Values& values = index.Fill(kFamilyUniqueKind);
        // A family whose unique value is empty is not entered, so it takes no part in the search.
        for (const CObjectID& family : families)
            if (const QString unique = GetUniqueValue(fields, FamilyRecord(family).Details); !unique.isEmpty())
                values.emplace(unique, family);
    }
    return index.Find(kFamilyUniqueKind, value);
}

// --- Tags -------------------------------------------------------------------------------------------

std::set<QString> CTheDocumentSQL::GetFamilyTags(const CObjectID& family)
{
    // The empty id stands for no family; it gets no query and no cache entry.
    if (family.isEmpty())
        return {};
    // Three steps: the cache, then the read of all families, then a query for this family alone,
    // should the large read not have covered it.
    TagSetIndex& tags = Entities().Families.Tags;
    if (!tags.IsLoaded(family))
        ReadAllFamilies();
    if (!tags.IsLoaded(family)) {
        const auto query = m_connection.Prepare("SELECT Tag FROM FamilyTags WHERE FamilyID=?", 1);
        query->BindValue(0, SqlIdValue(family));
        TagSet read;
        for (const auto rows = query->Execute(); rows->Next();)
            read.insert(SqlColumn(*rows, 0).ToQString());
        // The set is stored even when no row came, so a family without tags has an entry too.
        tags.Set(family, read);
    }
    return tags.Get(family);
}

// Replaces all tags of the family. The cache follows only after the commit, so an exception during
// the writes leaves it with the former tags.
void CTheDocumentSQL::SetFamilyTags(const CObjectID& family, const std::set<QString>& tags)
{
    if (family.isEmpty())
        return;
    {
        sql::Transaction transaction(*m_connection.Server());
        WriteTags(m_connection, kFamilyDetailTables, SqlIdValue(family), tags);
        transaction.Commit();
    }
    Entities().Families.Tags.Set(family, tags);
    FireObjectChange<FamilyTagsEvent, FamilyEvent>(Document(), family);
}

// --- Labels -----------------------------------------------------------------------------------------

QString CTheDocumentSQL::GetFamilyLabel(const CObjectID& family)
{
    return FamilyRecord(family).Label;
}

// A label is stored as a row of its own: the old row is deleted and a new one inserted. An empty
// label is kept as the absence of a row.
void CTheDocumentSQL::SetFamilyLabel(const CObjectID& family, const QString& label)
{
    {
        // A failed insert must not leave the family without its former label.
        sql::Transaction transaction(*m_connection.Server());
        const auto remove = m_connection.Prepare("DELETE FROM FamilyLabels WHERE FamilyID=?", 1);
        remove->BindValue(0, SqlIdValue(family));
        remove->Execute();
        if (!label.isEmpty())
            RunWithId("INSERT INTO FamilyLabels (Label,FamilyID) VALUES (?,?)", sql::Value::FromString(label), family);
        transaction.Commit();
    }
    FamilyRecord(family).Label = label;
    LabelIndex& labels = Entities().Families.Labels;
    // The former label's list may still hold the family. Forgetting the id spares a look at what
    // that label was.
    labels.ForgetIds(family);
    // Only a label that has been searched before takes the id. One not yet read is left alone, as
    // its first search reads the new row from the table.
    if (!label.isEmpty() && labels.IsLoaded(label))
        labels.Add(label, family);
    FireObjectChange<ChangeFamilyEvent, FamilyEvent>(Document(), family);
}

CTheDocumentImpl::ObjectIds CTheDocumentSQL::FindFamiliesByLabel(const QString& label)
{
    // The condition on Labels.Label rejects the NULL that the left join yields for a family
    // without a label row, so only labelled families of the open job come back.
    return LabelledIds(Entities().Families.Labels,
                       "SELECT Labels.FamilyID FROM Families LEFT JOIN FamilyLabels AS Labels USING (FamilyID) WHERE "
                       "Families.JobID=? AND Labels.Label=?",
                       label);
}

// The statement must take the job id as its first parameter and the label as its second, and
// return the object id in its first column.
CTheDocumentImpl::ObjectIds CTheDocumentSQL::LabelledIds(LabelIndex& labels, const char* statement,
                                                         const QString& label)
{
    // Objects without a label have no row to match, so the empty label finds none instead of
    // listing them.
    if (label.isEmpty())
        return {};
    if (!labels.IsLoaded(label)) {
        const auto query = m_connection.Prepare(statement, 2);
        query->BindValue(0, sql::Value::FromInt32(m_jobId));
        query->BindValue(1, sql::Value::FromString(label));
        labels.MarkLoaded(label);
        for (const auto rows = query->Execute(); rows->Next();)
            labels.Add(label, SqlColumn(*rows, 0).ToQString());
    }
    // The reference points into the index; the caller gets a copy that later label changes do not
    // touch.
    const IdSet& ids = labels.Get(label);
    return ObjectIds(ids.begin(), ids.end());
}
