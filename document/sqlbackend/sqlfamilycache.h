#pragma once

#include "document/details/familydata.h"
#include "document/sql/sqlserver.h"
#include "document/sqlbackend/sqlidindexes.h"
#include "foundation/archive/objectid.h"

#include <map>
#include <memory>
#include <vector>

// The kind under which the unique-key values of families are kept (UniqueValueIndex).
constexpr int kFamilyUniqueKind = 4;

// What the SQL back end keeps of the open job's families and family sets, each part read on
// first use and kept in step by the back end's own writes.
struct SqlFamilyCache {
    SortedIdList Ids;
    // The families' records; an id without a row has a record holding only its id.
    std::map<CObjectID, CFamilyData> Records;
    // Every family of the job has been read in one go: records, sets, home folders, members,
    // further folders and tags. What was forgotten since, or belongs to another job, is read
    // alone.
    bool AllRead = false;
    // The record statement, built over the family fields as they were when first used.
    std::unique_ptr<sql::PreparedStmt> Loader;

    std::map<CObjectID, CFamilySetInfo> Sets;
    bool SetsStale = true;
    // Family to its set, set (empty: none) to its families.
    IdOwnerIndex SetOf;
    IdRelationIndex SetFamilies;

    // Family to its members, with each member's record; subject to its families.
    IdRelationIndex Members;
    std::map<CObjectID, std::map<CObjectID, CFamilyMember>> MemberRecords;
    IdRelationIndex SubjectFamilies;

    // Family to home folder, folder (empty: none) to the families it is home to.
    IdOwnerIndex HomeFolders;
    IdRelationIndex HomeFamilies;
    // Family to its further folders (and the home folders given since they were read).
    IdRelationIndex Folders;
    // The FamilyFolders rows of each family of the job's read, in the order of their folder
    // ids, kept in step by the back end's own changes.
    std::map<CObjectID, std::vector<CObjectID>> FurtherFolders;

    TagSetIndex Tags;
    LabelIndex Labels;

    // A removed family leaves every list and index, so that no answer names it.
    void ForgetFamily(const CObjectID& family);
    // A removed subject's member rows are gone with it.
    void ForgetSubject(const CObjectID& subject);
    // A removed folder's links are gone and the families it was home to have none any more.
    void ForgetFolder(const CObjectID& folder);
};
