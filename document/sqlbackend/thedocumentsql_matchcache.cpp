// Matches of an SQL job are all loaded at once (one query) and kept per image and per target, so
// the views can ask for them image by image without a round trip each. Changed records go to
// the database straight away, except inside a shift, whose many small writes wait for the idle
// tick.

#include "document/sqlbackend/thedocumentsql.h"

#include "document/sqlbackend/sqlimagestatements.h"
#include "document/sqlbackend/sqlrecordcolumns.h"

#include <algorithm>
#include <utility>

namespace {

constexpr std::int32_t kIndividualSet = -2;

// Columns of the load, after the ImageID.
enum MatchColumn { kLockedColumn = 1, kPrimaryColumn, kSubjectColumn, kFamilyColumn, kFolderColumn, kTextColumn };

// The target columns with their kinds, in the order a row is read.
constexpr std::pair<int, std::int32_t> kTargetColumns[] = {{kSubjectColumn, MatchRecord::kSubject},
    {kFamilyColumn, MatchRecord::kFamily}, {kFolderColumn, MatchRecord::kFolder},
    {kTextColumn, MatchRecord::kMiscellaneous}};

// The record of one row of the load. A row may carry more than one target column; the first
// one set wins, in the order subject, family, folder, text.
MatchRecord MatchRecordOfRow(sql::Result& row, const CObjectID& image)
{
    MatchRecord record;
    record.MatchID = image;
    record.ImageID = image;
    for (const auto& [column, kind] : kTargetColumns) {
        const sql::Value value = SqlColumn(row, column);
        if (value.IsNull())
            continue;
        record.Kind = kind;
        if (kind == MatchRecord::kMiscellaneous)
            record.Text = value.ToQString();
        else
            record.ObjectID = CObjectID(value.ToQString());
        break;
    }
    if (SqlColumn(row, kLockedColumn).ToInt() != 0)
        record.Flags |= MatchRecord::IsLocked;
    if (SqlColumn(row, kPrimaryColumn).ToInt() != 0)
        record.Flags |= MatchRecord::IsPrimary;
    return record;
}

sql::Value FlagValue(const MatchRecord& record, std::uint32_t flag)
{
    return sql::Value::FromInt16((record.Flags & flag) != 0 ? 1 : 0);
}

// The target id as the column of the kind binds it: the id (NULL when empty) for that kind,
// NULL for every other.
sql::Value TargetValue(const MatchRecord& record, std::int32_t kind)
{
    return record.Kind == kind ? SqlIdValue(record.ObjectID) : sql::Value();
}

} // namespace

SqlMatchCache& CTheDocumentSQL::GetMatchCache()
{
    SqlMatchCache& cache = Entities().Matches;
    if (!cache.NeedsLoad)
        return cache;
    // A load that fails leaves NeedsLoad set, so the next use starts again from an empty cache.
    cache.ByImage.clear();
    cache.Subjects = {};
    cache.Families = {};
    cache.Folders = {};
    const auto rows = RunImageStatement(m_connection,
        "SELECT ImageID,m.IsLocked,m.IsPrimary,m.SubjectID,m.FamilyID,m.FolderID,m.Miscellaneous "
        "FROM Images AS i LEFT JOIN ImageMatches AS m USING (ImageID) WHERE JobID=?",
        {sql::Value::FromInt32(m_jobId)});
    while (rows->Next()) {
        const CObjectID image(SqlColumn(*rows, 0).ToQString());
        MatchRecord record = MatchRecordOfRow(*rows, image);
        if (SqlMatchTargets* targets = cache.TargetsOf(record.Kind))
            targets->Members[record.ObjectID].insert(image);
        cache.ByImage.insert_or_assign(image, std::move(record));
    }
    cache.NeedsLoad = false;
    return cache;
}

MatchRecord& CTheDocumentSQL::GetMatchRecord(const CObjectID& image)
{
    // An id the job does not hold reads as an unmatched record, and stays so until changed.
    return GetMatchCache().ByImage[image];
}

void CTheDocumentSQL::SetMatchRecord(const CObjectID& image, const MatchRecord& record)
{
    MatchRecord& cached = GetMatchRecord(image);
    // Outside a shift the row goes first: a write that fails leaves the cache as the database
    // holds it.
    if (!m_deferMatchWrites)
        WriteMatchRecord(image, record);
    if (cached.Kind != record.Kind || cached.ObjectID != record.ObjectID) {
        SqlMatchCache& cache = GetMatchCache();
        if (SqlMatchTargets* old = cache.TargetsOf(cached.Kind)) {
            old->Remove(cached.ObjectID, image);
            // The image's pose and the pose lists were read for the target it leaves.
            ForgetPoses({image});
        }
        if (SqlMatchTargets* targets = cache.TargetsOf(record.Kind))
            targets->Add(record.ObjectID, image);
    }
    cached = record;
    // A record written now supersedes one a shift left for the idle tick.
    if (m_deferMatchWrites)
        m_pendingMatchWrites.insert_or_assign(image, record);
    else
        m_pendingMatchWrites.erase(image);
}

void CTheDocumentSQL::WriteMatchRecord(const CObjectID& image, const MatchRecord& record)
{
    if (record.Kind == MatchRecord::kUnmatched) {
        RunImageStatement(m_connection, "DELETE FROM ImageMatches WHERE ImageID=?", {SqlIdValue(image)});
        return;
    }
    RunImageStatement(m_connection,
        "INSERT INTO ImageMatches (ImageID,IsLocked,IsPrimary,SubjectID,FamilyID,FolderID,Miscellaneous) "
        "VALUES(?:7) ON DUPLICATE KEY UPDATE IsLocked=VALUES(IsLocked),IsPrimary=VALUES(IsPrimary),"
        "SubjectID=VALUES(SubjectID),FamilyID=VALUES(FamilyID),FolderID=VALUES(FolderID),"
        "Miscellaneous=VALUES(Miscellaneous)",
        {SqlIdValue(image), FlagValue(record, MatchRecord::IsLocked), FlagValue(record, MatchRecord::IsPrimary),
         TargetValue(record, MatchRecord::kSubject), TargetValue(record, MatchRecord::kFamily),
         TargetValue(record, MatchRecord::kFolder),
         record.Kind == MatchRecord::kMiscellaneous ? sql::Value::FromString(record.Text) : sql::Value()});
}

void CTheDocumentSQL::WritePendingMatches()
{
    // Each record leaves the backlog before its write, so that one that fails is not tried
    // for ever; the rest wait for the next tick.
    while (!m_pendingMatchWrites.empty()) {
        auto pending = m_pendingMatchWrites.extract(m_pendingMatchWrites.begin());
        WriteMatchRecord(pending.key(), pending.mapped());
    }
}

void CTheDocumentSQL::ForgetImageMatch(const CObjectID& image)
{
    m_pendingMatchWrites.erase(image);
    SqlMatchCache& cache = Entities().Matches;
    const auto found = cache.ByImage.find(image);
    if (found == cache.ByImage.end())
        return;
    if (SqlMatchTargets* targets = cache.TargetsOf(found->second.Kind))
        targets->Remove(found->second.ObjectID, image);
    cache.ByImage.erase(found);
}

const std::vector<CObjectID>& CTheDocumentSQL::GetSubjectImageList(const CObjectID& subject)
{
    return MatchedImageList(MatchRecord::kSubject, subject);
}

const std::vector<CObjectID>& CTheDocumentSQL::GetFamilyImageList(const CObjectID& family)
{
    return MatchedImageList(MatchRecord::kFamily, family);
}

const std::vector<CObjectID>& CTheDocumentSQL::GetFolderImageList(const CObjectID& folder)
{
    return MatchedImageList(MatchRecord::kFolder, folder);
}

const std::vector<CObjectID>& CTheDocumentSQL::MatchedImageList(std::int32_t kind, const CObjectID& target)
{
    static const std::vector<CObjectID> kNone;
    SqlMatchTargets* kindTargets = GetMatchCache().TargetsOf(kind);
    if (!kindTargets)
        return kNone;
    SqlMatchTargets& targets = *kindTargets;
    auto list = targets.SortedLists.find(target);
    if (list == targets.SortedLists.end()) {
        const auto members = targets.Members.find(target);
        list = targets.SortedLists
                   .emplace(target, members == targets.Members.end() ? std::vector<CObjectID>()
                                                                     : SortByImageNumber(members->second))
                   .first;
    }
    return list->second;
}

std::vector<CObjectID> CTheDocumentSQL::SortByImageNumber(const std::set<CObjectID>& images)
{
    // The individual images' numbers come straight from their list; any other image asks for
    // its own number.
    const SqlImageIdList& individual = GetImageIdList(kIndividualSet);
    std::vector<std::pair<std::int32_t, CObjectID>> numbered;
    numbered.reserve(images.size());
    for (const CObjectID& image : images) {
        const auto found = individual.IndexOf.find(image);
        numbered.emplace_back(found != individual.IndexOf.end() ? found->second + 1 : GetImageNumber(image), image);
    }
    std::sort(numbered.begin(), numbered.end());
    std::vector<CObjectID> sorted;
    sorted.reserve(numbered.size());
    for (auto& [number, image] : numbered)
        sorted.push_back(std::move(image));
    return sorted;
}
