#pragma once

#include "document/details/itemrecord.h"
#include "document/sqlbackend/sqlidindexes.h"
#include "foundation/archive/objectid.h"

#include <QString>

#include <QHash>

#include <cstddef>
#include <map>
#include <unordered_map>

// The kind under which the unique-key values of subjects are kept (UniqueValueIndex).
constexpr int kSubjectUniqueKind = 2;

// Both sides of the subjects' relationship entries: per subject its folders' texts, per
// folder its subjects' texts. A side holds a key once that key's rows were read (an empty
// map included) and is kept in step by the writes.
struct SqlRelationshipCache {
    using Texts = std::map<CObjectID, QString>;
    std::map<CObjectID, Texts> BySubject;
    std::map<CObjectID, Texts> ByFolder;

    // Puts the entry on each side whose key is loaded.
    void Put(const CObjectID& subject, const CObjectID& folder, const QString& text);
    void Remove(const CObjectID& subject, const CObjectID& folder);
    // Removes everything known about the subject, in both maps.
    void ForgetSubject(const CObjectID& subject);
    // The same for a folder.
    void ForgetFolder(const CObjectID& folder);
};

// Hashes an id by its exact text. The records are looked up once or more per subject and
// question, and their ids come from the rows as plain decimal text, so no ordering is needed.
struct ObjectIdTextHash {
    std::size_t operator()(const CObjectID& id) const noexcept { return qHash(static_cast<const QString&>(id)); }
};

// What the SQL back end keeps of the open job's subjects; each part read on first use.
struct SqlSubjectCache {
    std::unordered_map<CObjectID, CItemRecord, ObjectIdTextHash> Records;
    // Every record of the job has been read in one go, with each subject's home folder.
    bool AllRecordsRead = false;
    // Every subject's member folders and families have been read in one go.
    bool AllLinksRead = false;
    SortedIdList Ids;
    LabelIndex Labels;
    std::map<CObjectID, QString> NameKeys;
    // Subject to home folder, folder to the subjects it is home to.
    IdOwnerIndex HomeFolders;
    IdRelationIndex HomeSubjects;
    // Subject to its member folders.
    IdRelationIndex Memberships;
    // Folder to its home subjects and members.
    IdRelationIndex FolderSubjects;
    SqlRelationshipCache Relationships;

    // A folder just added has no subjects: its lists are known without a read.
    void EnterEmptyFolder(const CObjectID& folder);
    // A removed folder's rows are gone and its home subjects have no home folder any more.
    void ForgetFolder(const CObjectID& folder);
};
