// The SQL back end's detail field definitions and tag codes: reading the field set of the open
// job, storing one level's own definitions or tag codes, and the fields common to all jobs.

#include "document/sqlbackend/thedocumentsql.h"

#include "document/details/detailevents.h"
#include "document/sql/sqltransaction.h"
#include "document/sqlbackend/sqldetaillevel.h"
#include "document/sqlbackend/sqlscope.h"
#include "document/thedocument.h"

#include <stdexcept>
#include <string>

namespace {

// Without a document there is nobody to tell, and the event is dropped.
template <class LevelEvent>
void FireOn(CTheDocument* document)
{
    if (document)
        document->Fire<LevelEvent>();
}

// Job, folders, subjects and families have their own case; another level is reported as a change
// of the image fields.
void FireFieldsChanged(CTheDocument* document, std::int32_t level)
{
    switch (level) {
    case kSqlLevelJob:
        return FireOn<DetailFileFieldsChangedEvent>(document);
    case kSqlLevelFolders:
        return FireOn<DetailFoldersFieldsChangedEvent>(document);
    case kSqlLevelSubjects:
        return FireOn<DetailItemsFieldsChangedEvent>(document);
    case kSqlLevelFamilies:
        return FireOn<DetailFamiliesFieldsChangedEvent>(document);
    default:
        return FireOn<DetailImagesFieldsChangedEvent>(document);
    }
}

// What was built on a level's list of columns: the records read of a level's objects and
// their loader statement.
void DropLevelCaches(SqlEntityCache& cache, std::int32_t level)
{
    const auto drop = [](auto& objects) {
        objects.Records.clear();
        objects.AllRead = false;
        objects.Loader.reset();
    };
    // Subjects have a differently named flag and no loader to reset here. The job and image levels
    // fall to the default, where nothing is dropped.
    switch (level) {
    case kSqlLevelFolders:
        drop(cache.Folders);
        break;
    case kSqlLevelSubjects:
        cache.Subjects.Records.clear();
        cache.Subjects.AllRecordsRead = false;
        break;
    case kSqlLevelFamilies:
        drop(cache.Families);
        break;
    default:
        break;
    }
}

sql::Value SpecialValue(std::uint32_t special)
{
    return special == DetailSpecialNone ? sql::Value() : sql::Value::FromInt32(static_cast<std::int32_t>(special));
}

// NULL and an empty text are different codes: an entry with IsNull unset and no text is stored as
// an empty string.
sql::Value TagCodeValue(const TagCode& code)
{
    return code.IsNull ? sql::Value() : sql::Value::FromString(code.Text);
}

} // namespace

// Finds the table entry that says which members of DetailFieldSet belong to a level. Callers cast
// plain integers to the enumeration, so a number without an entry is caught here by the exception.
const SqlDetailLevelPlace& SqlDetailLevelOf(SqlDetailLevel level)
{
    for (const SqlDetailLevelPlace& place : kSqlDetailLevels)
        if (place.level == level)
            return place;
    throw std::invalid_argument("SqlDetailLevelOf() - unknown detail level");
}

// Returns the open job's field set, reading every level in kSqlDetailLevels again when it is
// marked stale. The reference points into the entity cache, so its contents change with a later
// reload or SetTagCodes.
const DetailFieldSet& CTheDocumentSQL::GetFieldSetLoaded()
{
    SqlEntityCache& cache = Entities();
    if (cache.FieldSetStale) {
        // The set is built in a local object: if loading a level throws, the cached set is
        // untouched and still marked stale. The codes pointer is null for a level that has no tag
        // codes.
        DetailFieldSet set;
        for (const SqlDetailLevelPlace& place : kSqlDetailLevels)
            LoadDetailFields(set.*place.fields, place.codes ? &(set.*place.codes) : nullptr, place.level, m_seasonId,
                m_workspaceId, m_accountId, m_jobId);
        cache.FieldSet = set;
        // Cached records were read with the old columns and must go before the set counts as
        // current.
        for (const SqlDetailLevelPlace& place : kSqlDetailLevels)
            DropLevelCaches(cache, place.level);
        cache.FieldSetStale = false;
    }
    return cache.FieldSet;
}

// Reads one level again and leaves the others alone. The cached set must have been loaded before,
// since the stale flag is neither tested nor cleared here.
void CTheDocumentSQL::ReloadDetailLevel(std::int32_t level)
{
    SqlEntityCache& cache = Entities();
    const SqlDetailLevelPlace& place = SqlDetailLevelOf(static_cast<SqlDetailLevel>(level));
    DetailFields fields;
    // A NULL code column leaves the entry as the record has it.
    DetailTagCodes codes = place.codes ? cache.FieldSet.*place.codes : DetailTagCodes();
    LoadDetailFields(fields, place.codes ? &codes : nullptr, level, m_seasonId, m_workspaceId, m_accountId, m_jobId);
    // Assigned after the load has succeeded, so an error leaves the level's old definitions in
    // place.
    cache.FieldSet.*place.fields = fields;
    if (place.codes)
        cache.FieldSet.*place.codes = codes;
    DropLevelCaches(cache, level);
}

// Makes the job's rows of one level match the list. Their numbers are first set to NULL, the rows
// still in the list are numbered again, and those left without a number are deleted. With A, B, C
// stored and C, A given, C becomes 1, A becomes 2, and B is removed. The season, workspace and
// account ids must be 0.
void CTheDocumentSQL::SaveDetailFields(const DetailFields& fields, std::int32_t level, std::int32_t seasonId,
    std::int32_t workspaceId, std::int32_t accountId, std::int32_t jobId)
{
    if (seasonId || workspaceId || accountId)
        throw std::invalid_argument("CTheDocumentSQL::SaveDetailFields() - season, workspace or account specified");
    if (!jobId)
        throw std::invalid_argument("CTheDocumentSQL::SaveDetailFields() - job not specified");
    // Between the first update and the last delete the rows are only partly numbered. The
    // transaction keeps a failure in between from leaving the job's fields like that.
    sql::Transaction transaction(*m_connection.Server());
    const std::string jobRows = SqlScopeCondition(false, false, false, true);
    const auto unnumber
        = m_connection.Prepare("UPDATE Fields SET Sequence=NULL WHERE (" + jobRows + ") AND FieldSet=?", 2);
    unnumber->BindValue(0, sql::Value::FromInt32(jobId));
    unnumber->BindValue(1, sql::Value::FromInt32(level));
    unnumber->Execute();
    std::int32_t sequence = 0;
    for (int i = 0; i < fields.GetCount(); ++i) {
        const DetailFieldDef& field = fields.GetAt(i);
        // Common definitions and those of a season, workspace or account are shared with
        // other jobs: only the job's own rows are written.
        if (field.Scope == DetailScopeCommon || field.Scope == DetailScopeShared)
            continue;
        // Counted after the shared definitions are skipped, so the job's own fields run from 1
        // without gaps: own, common, own gives 1 and 2.
        ++sequence;
        // An empty id marks a new field, which gets its id from the database. The job in the
        // update's condition keeps an id that belongs to another job from being changed.
        if (!field.Id.isEmpty()) {
            const auto update = m_connection.Prepare(
                "UPDATE Fields SET Sequence=?,Name=?,Type=?,Special=? WHERE FieldID=? AND JobID=?", 6);
            update->BindValue(0, sql::Value::FromInt32(sequence));
            update->BindValue(1, sql::Value::FromString(field.Name));
            update->BindValue(2, sql::Value::FromInt32(static_cast<std::int32_t>(field.Type)));
            update->BindValue(3, SpecialValue(field.Special));
            update->BindValue(4, sql::Value::FromString(field.Id));
            update->BindValue(5, sql::Value::FromInt32(jobId));
            update->Execute();
        } else {
            const auto insert = m_connection.Prepare("INSERT INTO Fields (SeasonID,WorkspaceID,AccountID,JobID,"
                                                     "FieldSet,Sequence,Name,Type,Special) VALUES (?:9)",
                9);
            // Season, workspace and account stay NULL, which makes this a row of the job alone.
            for (int index = 0; index < 3; ++index)
                insert->BindValue(index, sql::Value());
            insert->BindValue(3, sql::Value::FromInt32(jobId));
            insert->BindValue(4, sql::Value::FromInt32(level));
            insert->BindValue(5, sql::Value::FromInt32(sequence));
            insert->BindValue(6, sql::Value::FromString(field.Name));
            insert->BindValue(7, sql::Value::FromInt32(static_cast<std::int32_t>(field.Type)));
            insert->BindValue(8, SpecialValue(field.Special));
            insert->Execute();
        }
    }
    // Fields dropped from the list were not numbered again, so NULL in Sequence now picks out
    // exactly those of this job and level.
    const auto remove = m_connection.Prepare(
        "DELETE FROM Fields WHERE " + jobRows + " AND FieldSet=? AND Sequence IS NULL", 2);
    remove->BindValue(0, sql::Value::FromInt32(jobId));
    remove->BindValue(1, sql::Value::FromInt32(level));
    remove->Execute();
    transaction.Commit();
}

void CTheDocumentSQL::SetDetailFields(std::int32_t level, const DetailFields& fields)
{
    // The whole set has to be loaded first, because ReloadDetailLevel replaces one level in it.
    // The reload after saving also fetches the ids of newly inserted fields, and the event comes
    // last so that listeners see the new definitions.
    GetFieldSetLoaded();
    SaveDetailFields(fields, level, 0, 0, 0, m_jobId);
    ReloadDetailLevel(level);
    FireFieldsChanged(Document(), level);
}

void CTheDocumentSQL::SetJobDetailFields(const DetailFields& fields)
{
    SetDetailFields(kSqlLevelJob, fields);
}

void CTheDocumentSQL::SetFolderDetailFields(const DetailFields& fields)
{
    SetDetailFields(kSqlLevelFolders, fields);
}

// The family index is made from subject and family values, so a change of either list
// leaves it stale.
void CTheDocumentSQL::SetSubjectDetailFields(const DetailFields& fields)
{
    SetDetailFields(kSqlLevelSubjects, fields);
    ClearFamilyIndexCache();
}

void CTheDocumentSQL::SetFamilyDetailFields(const DetailFields& fields)
{
    SetDetailFields(kSqlLevelFamilies, fields);
    ClearFamilyIndexCache();
}

void CTheDocumentSQL::SetImageDetailFields(const DetailFields& fields)
{
    SetDetailFields(kSqlLevelImages, fields);
}

void CTheDocumentSQL::SaveTagCodes(const DetailTagCodes& codes, std::int32_t level, std::int32_t jobId)
{
    // Codes equal to a default-constructed set are expressed by having no row, so a row stored
    // earlier is deleted and none is written.
    if (codes == DetailTagCodes()) {
        const auto remove = m_connection.Prepare("DELETE FROM AsTags  WHERE JobID=? AND Type=?", 2);
        remove->BindValue(0, sql::Value::FromInt32(jobId));
        remove->BindValue(1, sql::Value::FromInt32(level));
        remove->Execute();
        return;
    }
    // Entry 0 only says where entry 1 came from; it is not stored.
    const auto upsert = m_connection.Prepare(
        "INSERT INTO AsTags (JobID,Type,Code,CodeMatching,CodeSorting,CodeFriendly) VALUES(?:6) ON DUPLICATE KEY "
        "UPDATE Code=VALUES(Code),CodeMatching=VALUES(CodeMatching),CodeSorting=VALUES(CodeSorting),"
        "CodeFriendly=VALUES(CodeFriendly)",
        6);
    upsert->BindValue(0, sql::Value::FromInt32(jobId));
    upsert->BindValue(1, sql::Value::FromInt32(level));
    // Entries 1 to 4 go to parameters 2 to 5, after the job and the level.
    for (int entry = kTagCodeName; entry <= kTagCodeFriendly; ++entry)
        upsert->BindValue(entry + 1, TagCodeValue(codes.Entries[static_cast<std::size_t>(entry)]));
    upsert->Execute();
}

// Puts the codes into the cached set as given and stores them, without the reload and the event
// that SetDetailFields has. The level must be one with tag codes in kSqlDetailLevels.
void CTheDocumentSQL::SetTagCodes(std::int32_t level, const DetailTagCodes& codes)
{
    GetFieldSetLoaded();
    const SqlDetailLevelPlace& place = SqlDetailLevelOf(static_cast<SqlDetailLevel>(level));
    Entities().FieldSet.*place.codes = codes;
    SaveTagCodes(codes, level, m_jobId);
    if (level == kSqlLevelSubjects)
        ClearSubjectIndexCache();
}

void CTheDocumentSQL::SetFolderTagCodes(const DetailTagCodes& codes)
{
    SetTagCodes(kSqlLevelFolders, codes);
}

void CTheDocumentSQL::SetSubjectTagCodes(const DetailTagCodes& codes)
{
    SetTagCodes(kSqlLevelSubjects, codes);
}

void CTheDocumentSQL::SetFamilyTagCodes(const DetailTagCodes& codes)
{
    SetTagCodes(kSqlLevelFamilies, codes);
}

void CTheDocumentSQL::SetImageTagCodes(const DetailTagCodes& codes)
{
    SetTagCodes(kSqlLevelImages, codes);
}

// Goes further than DropLevelCaches does for subjects: the name keys and the index of unique
// values are dropped along with the records.
void CTheDocumentSQL::ClearSubjectIndexCache()
{
    SqlEntityCache& cache = Entities();
    cache.Subjects.Records.clear();
    cache.Subjects.AllRecordsRead = false;
    cache.Subjects.NameKeys.clear();
    cache.UniqueValues.Reset(kSubjectUniqueKind);
}

// Drops the family records with their loader and the unique index, so that they are made afresh
// from the current fields.
void CTheDocumentSQL::ClearFamilyIndexCache()
{
    SqlFamilyCache& families = Entities().Families;
    families.Records.clear();
    families.AllRead = false;
    families.Loader.reset();
    ResetFamilyUniqueIndex();
}

const DetailFieldSet& CTheDocumentSQL::GetCommonDetailFieldSet()
{
    // Read once for the whole run: later changes to the database are not seen here.
    static const DetailFieldSet common = [this] {
        DetailFieldSet set;
        // With season, workspace, account and job all 0, no particular scope is named, and what is
        // loaded are the definitions common to all jobs. If a load throws, the static stays
        // uninitialised and the next call tries again.
        for (const SqlDetailLevelPlace& place : kSqlDetailLevels)
            LoadDetailFields(set.*place.fields, place.codes ? &(set.*place.codes) : nullptr, place.level, 0, 0, 0, 0);
        return set;
    }();
    return common;
}
