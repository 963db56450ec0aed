// The job file's details storage "@Details": the detail field set, the job's values and tags,
// the folders, subjects and families with their links, and the image match table. Read at the
// open after the image lists, written at every save, emptied with the job.

#include "document/jobfile/thedocumentqzh.h"

#include "document/details/detailfieldsetrecord.h"
#include "document/jobfile/jobfileliststreams.h"
#include "document/jobfile/jobfilelog.h"
#include "document/jobfile/jobfilestorage.h"
#include "document/jobfile/recordfields.h"
#include "foundation/archive/archivememory.h"
#include "foundation/archive/archivestreamcontent.h"
#include "foundation/errors/myexception.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace {

// The source named by the schema errors of these streams.
constexpr const char* kSource = "documentdetailsqzh";
// The source named by the schema errors of the link streams.
constexpr const char* kLinksSource = "documentqzh";
constexpr std::uint16_t kStreamWord = 0x0100;
constexpr std::uint16_t kFileVersion = 0x0100;
constexpr std::uint16_t kFileTagsVersion = 0x0200;

const QString kDetails = QStringLiteral("@Details");
const QString kAttributes = QStringLiteral("@Attributes");
const QString kFile = QStringLiteral("@File");
const QString kFolders = QStringLiteral("@Folders");
const QString kSubjects = QStringLiteral("@Subjects");
const QString kFamilies = QStringLiteral("@Families");
const QString kSets = QStringLiteral("@Sets");
const QString kSetLinks = QStringLiteral("@Links#Folders");
const QString kTreeLinks = QStringLiteral("@Links");
const QString kMemberLinks = QStringLiteral("@Links#Subjects");
const QString kMemberRecords = QStringLiteral("@Subjects#Atts");
const QString kMatch = QStringLiteral("@Match");
const QString kMatchTable = QStringLiteral("@Table");
const QString kList = QStringLiteral("@List");
const QString kListCopy = QStringLiteral("@List_copy");
const QString kSecondList = QStringLiteral("@List_2");

using jobfile::StreamBody;

void ThrowFailed(HRESULT hr, int line)
{
    if (FAILED(hr))
        throw CMyException(hr, "hr", __FILE__, line);
}

void ReadFileStream(Archive& archive, JobFileEntities& entities)
{
    const int version = archive.ReadWord() >> 8;
    if (version != (kFileVersion >> 8) && version != (kFileTagsVersion >> 8))
        throw Archive::BadSchema(kSource, __LINE__);
    ReadDetailValues(archive, entities.JobDetails);
    ReadDetails(archive, entities.JobOtherDetails);
    if (version == (kFileTagsVersion >> 8))
        archive.ReadString(entities.JobTags);
}

void WriteFileStream(Archive& archive, const JobFileEntities& entities)
{
    const bool withTags = !entities.JobTags.isEmpty();
    archive.WriteWord(withTags ? kFileTagsVersion : kFileVersion);
    WriteDetailValues(archive, entities.JobDetails);
    WriteDetails(archive, entities.JobOtherDetails);
    if (withTags)
        archive.WriteString(entities.JobTags);
}

// A container's stream: the stream word, then the container's own record.
template <class Container>
void ReadContainerStream(CTheDocumentQZH& backEnd, IStorage* storage, const QString& name, Container& container)
{
    jobfile::ReadStream(backEnd, storage, name, [&](Archive& archive) {
        jobfile::ReadVersion1Schema(archive, kSource, __LINE__);
        container.Read(archive);
    });
}

template <class Container>
void WriteContainerStream(CTheDocumentQZH& backEnd, IStorage* storage, const QString& name,
                          const Container& container)
{
    jobfile::RewriteStream(backEnd, storage, name, [&](Archive& archive) {
        archive.WriteWord(kStreamWord);
        container.Write(archive);
    });
}

// A link table's stream: read when it exists.
template <class Table>
void ReadLinkStream(CTheDocumentQZH& backEnd, IStorage* storage, const QString& name, Table& table)
{
    if (!jobfile::StreamExists(storage, name))
        return;
    jobfile::ReadStream(backEnd, storage, name, [&](Archive& archive) {
        jobfile::ReadVersion1Schema(archive, kLinksSource, __LINE__);
        Table::Read(archive, table);
    });
}

// A link table's stream: left out while the file has none and the table is empty.
template <class Table>
void WriteLinkStream(CTheDocumentQZH& backEnd, IStorage* storage, const QString& name, const Table& table)
{
    ArchiveMemory records;
    Table::Write(records, table);
    if (!jobfile::StreamExists(storage, name)) {
        ArchiveMemory none;
        Table::Write(none, Table());
        if (records.GetLength() == none.GetLength()
            && std::equal(records.GetBuffer(), records.GetBuffer() + records.GetLength(), none.GetBuffer()))
            return;
    }
    jobfile::RewriteStream(backEnd, storage, name, [&](Archive& archive) {
        archive.WriteWord(kStreamWord);
        archive.Write(records.GetBuffer(), records.GetLength());
    });
}

// Reads or writes the link streams of "@Folders" in their stored order.
template <class Visit>
void VisitFolderLinks(CTheDocumentQZH& backEnd, JobFileFolderLinks& links, Visit visit)
{
    visit(kTreeLinks, links.Tree);
    visit(QStringLiteral("@Links#ImagesFolder"), backEnd.GetImageFolderLinks());
    visit(QStringLiteral("@Links#FolderImage"), backEnd.GetFolderImageLinks());
    visit(QStringLiteral("@Links#Subjects"), links.Subjects);
    visit(QStringLiteral("@Links#SubjectsHome"), links.SubjectHomes);
    visit(QStringLiteral("@Links#SubjectsRelationships"), links.Relationships);
    visit(QStringLiteral("@Links#Families"), links.Families);
    visit(QStringLiteral("@Links#FamiliesHome"), links.FamilyHomes);
    visit(QStringLiteral("@Links#Groups"), links.Groups);
    visit(QStringLiteral("@Links#Composites"), links.Composites);
}

// Home links whose owner is no folder of the job are dropped.
void DropHomesOutsideFolders(CObjectLinksOneMany& homes, const CFoldersList& folders)
{
    for (const CObjectID& owner : homes.Owners()) {
        if (!folders.Contains(owner))
            homes.RemoveOwner(owner);
    }
}

// A folder the job does not hold loses its image links; any other folder loses its links to
// images the job does not hold.
void DropImageLinksOutsideJob(CTheDocumentQZH& backEnd, CObjectLinksOneMany& imageFolders, const CFoldersList& folders)
{
    for (const CObjectID& folder : imageFolders.Owners()) {
        if (!folders.Contains(folder))
            imageFolders.RemoveOwner(folder);
    }
    backEnd.DropLinksOfMissingImages(imageFolders);
}

// The pairs of the table as its owners and their partners give them (Owners, then GetSeconds
// of each), in that order, walked once: an owner stands for the run of firsts the id ordering
// takes as one, in the first spelling of the run, and only pairs with that very spelling are
// its own.
template <class Visit>
void ForEachOwnedPair(const CObjectLinksManyMany& table, Visit visit)
{
    CObjectID owner;
    bool started = false;
    table.ForEachPair([&](const CObjectID& first, const CObjectID& second) {
        if (!started || owner < first) {
            owner = first;
            started = true;
        }
        if (static_cast<const QString&>(first) == owner)
            visit(owner, second);
    });
}

// The owners of the table that the list does not hold, in id order.
template <class List>
std::vector<CObjectID> OwnersMissingFrom(const CObjectLinksManyMany& table, const List& list)
{
    std::vector<CObjectID> missing;
    CObjectID checked;
    bool any = false;
    ForEachOwnedPair(table, [&](const CObjectID& owner, const CObjectID&) {
        if (any && static_cast<const QString&>(checked) == owner)
            return;
        checked = owner;
        any = true;
        if (!list.Contains(owner))
            missing.push_back(owner);
    });
    return missing;
}

// Every link of a subject that the job does not hold is dropped.
void PurgeMissingSubjectLinks(JobFileFolderLinks& links, const std::vector<CObjectID>& subjects,
                              const CItemsList& list)
{
    for (const CObjectID& subject : subjects) {
        if (list.Contains(subject))
            continue;
        links.Subjects.UnlinkAll(subject);
        links.SubjectHomes.RemoveMember(subject);
        links.Relationships.RemoveSubject(subject);
    }
}

// Every link of a family that the job does not hold is dropped from the folder tables.
void PurgeMissingFamilyLinks(JobFileFolderLinks& links, const std::vector<CObjectID>& families,
                             const CFamiliesList& list)
{
    for (const CObjectID& family : families) {
        if (list.Contains(family))
            continue;
        links.Families.UnlinkAll(family);
        links.FamilyHomes.RemoveMember(family);
    }
}

// Membership pairs that lead to a subject missing from the job are dropped with every other
// pair of that subject, as soon as one of its families is listed. The pairs are walked once: asking each family for its members would first make
// the table's index by family, which reading a job otherwise never needs.
void DropMemberLinksOfMissingSubjects(CObjectLinksManyMany& members, CFamiliesList& families, const CItemsList& subjects)
{
    QSet<QString> listed;
    for (auto at = families.Begin(CFamiliesList::Iterator::ListOrder); at.IsValid(); at = families.Next(at))
        listed.insert(families.Current(at).FamilyID);
    std::vector<CObjectID> missing;
    members.ForEachPair([&](const CObjectID& subject, const CObjectID& family) {
        if (listed.contains(family) && !subjects.Contains(subject))
            missing.push_back(subject);
    });
    for (const CObjectID& subject : missing)
        members.UnlinkAll(subject);
}

// A subject's link to a family the job does not hold is dropped: nothing could answer for
// that family later.
void DropMemberLinksOfMissingFamilies(CObjectLinksManyMany& members, const CFamiliesList& families)
{
    std::vector<std::pair<CObjectID, CObjectID>> dropped;
    ForEachOwnedPair(members, [&](const CObjectID& subject, const CObjectID& family) {
        if (!families.Contains(family))
            dropped.emplace_back(subject, family);
    });
    for (const auto& [subject, family] : dropped) {
        qCWarning(lcJobFile).noquote() << "The link of subject" << subject << "to family" << family
                                       << "is dropped: the job holds no such family.";
        members.Unlink(subject, family);
    }
}

// The folder tree as its records give it, made whole: each folder keeps the first parent
// read for it, a parent that is no folder of the job leaves its folder a root, records of
// folders the job lacks go, and a parent cycle is broken at the folder of it read last,
// which becomes a root. Empty when the records need no repair.
std::optional<CObjectLinksOneMany> RepairedFolderTree(const CObjectLinksManyMany& records, const CFoldersList& folders)
{
    struct Node {
        CObjectID parent;
        std::size_t order = 0; // the place of its record in the stream, which is in id order
        int state = 0;         // 0 not reached yet, 1 on the walk being made, 2 done
    };
    bool repaired = false;
    std::vector<CObjectID> order;
    QHash<QString, Node> nodes;
    for (const CObjectID& folder : records.Owners()) {
        const std::vector<CObjectID> parents = records.GetSeconds(folder);
        if (!folders.Contains(folder)) {
            qCWarning(lcJobFile).noquote() << "The tree record of" << folder << "is dropped: the job holds no such folder.";
            repaired = true;
            continue;
        }
        CObjectID parent = parents.front();
        if (parents.size() > 1) {
            qCWarning(lcJobFile).noquote() << "Folder" << folder << "has" << parents.size()
                                           << "tree records: it keeps its first parent," << parent;
            repaired = true;
        }
        if (!parent.isEmpty() && !folders.Contains(parent)) {
            qCWarning(lcJobFile).noquote() << "Folder" << folder << "becomes a root: its parent" << parent
                                           << "is no folder of the job.";
            parent = CObjectID();
            repaired = true;
        }
        nodes.insert(folder, Node{parent, order.size(), 0});
        order.push_back(folder);
    }
    for (const CObjectID& start : order) {
        std::vector<QString> walk;
        QString at = start;
        while (!at.isEmpty() && nodes.contains(at) && nodes[at].state == 0) {
            nodes[at].state = 1;
            walk.push_back(at);
            at = nodes[at].parent;
        }
        if (!at.isEmpty() && nodes.contains(at) && nodes[at].state == 1) {
            const auto cycle = std::find(walk.begin(), walk.end(), at);
            const auto last = std::max_element(cycle, walk.end(), [&](const QString& left, const QString& right) {
                return nodes[left].order < nodes[right].order;
            });
            qCWarning(lcJobFile).noquote() << "The folders' parents run in a cycle: folder" << *last
                                           << "becomes a root.";
            nodes[*last].parent = CObjectID();
            repaired = true;
        }
        for (const QString& folder : walk)
            nodes[folder].state = 2;
    }
    if (!repaired)
        return std::nullopt;
    CObjectLinksOneMany tree;
    for (const CObjectID& folder : order)
        tree.SetOwner(folder, nodes[folder].parent);
    return tree;
}

// The members of every owner of the table.
std::vector<CObjectID> MembersOf(const CObjectLinksOneMany& table)
{
    std::vector<CObjectID> members;
    for (const CObjectID& owner : table.Owners()) {
        const std::vector<CObjectID> owned = table.GetMembers(owner);
        members.insert(members.end(), owned.begin(), owned.end());
    }
    return members;
}


// A byte copy of the subjects list, never read back; a copy that fails is left empty.
void WriteListCopy(CTheDocumentQZH& backEnd, IStorage* subjects)
{
    CTheDocumentQZH::DestroyElement(subjects, kListCopy);
    const ComPtr<IStream> copy = backEnd.OpenStream(subjects, kListCopy, true);
    const ComPtr<IStream> list = backEnd.OpenStream(subjects, kList, false);
    ThrowFailed(list->Seek(LARGE_INTEGER{}, STREAM_SEEK_SET, nullptr), __LINE__);
    ULARGE_INTEGER all;
    all.QuadPart = std::numeric_limits<std::uint64_t>::max();
    const HRESULT hr = list->CopyTo(copy.Get(), all, nullptr, nullptr);
    if (SUCCEEDED(hr))
        return;
    qCWarning(lcJobFile) << "cannot copy the subjects list, its copy is left empty: error" << Qt::hex << hr;
    ThrowFailed(copy->Seek(LARGE_INTEGER{}, STREAM_SEEK_SET, nullptr), __LINE__);
    ThrowFailed(copy->SetSize(ULARGE_INTEGER{}), __LINE__);
}

// A second writing of the subject records, never read back.
void WriteSecondList(CTheDocumentQZH& backEnd, IStorage* subjects, const CItemsList& list)
{
    CTheDocumentQZH::DestroyElement(subjects, kSecondList);
    ArchiveMemory records(ArchiveMemory::kGranule);
    list.Write(records);
    jobfile::RewriteStream(backEnd, subjects, kSecondList, [&](Archive& archive) {
        archive.WriteWord(kStreamWord);
        if (records.GetLength() > 0)
            archive.Write(records.GetBuffer(), records.GetLength());
    });
}

} // namespace

void CTheDocumentQZH::ReadDetailsStorage()
{
    // Without stored matches every individual image starts unmatched.
    if (!jobfile::StorageExists(m_root.Get(), kDetails)) {
        RebuildMatchTable();
        return;
    }
    const ComPtr<IStorage> details = OpenStorage(m_root.Get(), kDetails, false);
    DetailFieldSet fieldSet;
    jobfile::ReadStream(*this, details.Get(), kAttributes,
                 [&](Archive& archive) { ReadDetailFieldSet(archive, fieldSet, kSource, __LINE__); });
    SetDetailFieldSet(fieldSet);
    // Read whenever it is there: a file whose details have no folders still keeps its job
    // values and tags, which the next save would otherwise write empty.
    if (jobfile::StreamExists(details.Get(), kFile))
        jobfile::ReadStream(*this, details.Get(), kFile, [&](Archive& archive) { ReadFileStream(archive, m_entities); });
    if (jobfile::StorageExists(details.Get(), kFolders))
        ReadFolders(OpenStorage(details.Get(), kFolders, false).Get());
    if (jobfile::StorageExists(details.Get(), kSubjects)) {
        const ComPtr<IStorage> subjects = OpenStorage(details.Get(), kSubjects, false);
        if (jobfile::StreamExists(subjects.Get(), kList))
            ReadContainerStream(*this, subjects.Get(), kList, m_entities.Subjects);
    }
    JobFileFolderLinks& links = m_entities.FolderLinks;
    const CItemsList& subjects = m_entities.Subjects;
    PurgeMissingSubjectLinks(links, OwnersMissingFrom(links.Subjects, subjects), subjects);
    PurgeMissingSubjectLinks(links, MembersOf(links.SubjectHomes), subjects);
    PurgeMissingSubjectLinks(links, links.Relationships.Subjects(), subjects);
    if (jobfile::StorageExists(details.Get(), kFamilies))
        ReadFamilies(OpenStorage(details.Get(), kFamilies, false).Get());
    PurgeMissingFamilyLinks(links, OwnersMissingFrom(links.Families, m_entities.Families), m_entities.Families);
    PurgeMissingFamilyLinks(links, MembersOf(links.FamilyHomes), m_entities.Families);
    const ComPtr<IStorage> match =
        jobfile::StorageExists(details.Get(), kMatch) ? OpenStorage(details.Get(), kMatch, false) : ComPtr<IStorage>();
    if (jobfile::StreamExists(match.Get(), kMatchTable)) {
        ReadContainerStream(*this, match.Get(), kMatchTable, m_entities.MatchTable);
        m_entities.MatchTable.SetModified(false);
    } else {
        RebuildMatchTable();
    }
}

void CTheDocumentQZH::ReadFamilies(IStorage* families)
{
    JobFileEntities& entities = m_entities;
    if (jobfile::StreamExists(families, kSets))
        ReadContainerStream(*this, families, kSets, entities.FamilySets);
    if (jobfile::StreamExists(families, kList)) {
        ReadContainerStream(*this, families, kList, entities.Families);
        if (entities.Families.GetCount() > 0) {
            ReadLinkStream(*this, families, kSetLinks, entities.FamilySetLinks);
            ReadLinkStream(*this, families, kMemberLinks, entities.FamilyMemberLinks);
            CFamiliesList& list = entities.Families;
            for (auto at = list.Begin(CFamiliesList::Iterator::ListOrder); at.IsValid(); at = list.Next(at)) {
                const CObjectID& family = list.Current(at).FamilyID;
                if (!entities.FamilySetLinks.HasOwner(family))
                    entities.FamilySetLinks.SetOwner(family, CObjectID());
            }
            if (jobfile::StreamExists(families, kMemberRecords))
                ReadContainerStream(*this, families, kMemberRecords, entities.FamilyMembers);
        }
    }
    CFamiliesList& list = entities.Families;
    DropMemberLinksOfMissingSubjects(entities.FamilyMemberLinks, list, entities.Subjects);
    DropMemberLinksOfMissingFamilies(entities.FamilyMemberLinks, list);
    list.SetChanged(false);
}

void CTheDocumentQZH::ReadFolders(IStorage* folders)
{
    CFoldersList& list = m_entities.Folders;
    if (jobfile::StreamExists(folders, kList))
        ReadContainerStream(*this, folders, kList, list);
    if (list.GetCount() == 0)
        return;
    JobFileFolderLinks& links = m_entities.FolderLinks;
    VisitFolderLinks(*this, links, [&](const QString& name, auto& table) { ReadLinkStream(*this, folders, name, table); });
    // The tree's records once more, each of them: the table above keeps one parent a folder.
    CObjectLinksManyMany treeRecords;
    ReadLinkStream(*this, folders, kTreeLinks, treeRecords);
    if (std::optional<CObjectLinksOneMany> tree = RepairedFolderTree(treeRecords, list))
        links.Tree = std::move(*tree);
    for (auto at = list.Begin(CFoldersList::Iterator::ListOrder); at.IsValid(); at = list.Next(at)) {
        const CObjectID& folder = at.GetRecord().FolderID;
        if (!links.Tree.HasOwner(folder))
            links.Tree.SetOwner(folder, CObjectID());
    }
    DropImageLinksOutsideJob(*this, GetImageFolderLinks(), list);
    DropHomesOutsideFolders(links.SubjectHomes, list);
    DropHomesOutsideFolders(links.FamilyHomes, list);
}

void CTheDocumentQZH::WriteDetailsStorage()
{
    const ComPtr<IStorage> details = OpenStorage(m_root.Get(), kDetails, true);
    jobfile::RewriteStream(*this, details.Get(), kAttributes, [&](Archive& archive) {
        WriteDetailFieldSet(archive, m_entities.FieldSet, DetailFieldSetVersion(m_entities.FieldSet));
    });
    const ComPtr<IStorage> folders = OpenStorage(details.Get(), kFolders, true);
    jobfile::RewriteStream(*this, details.Get(), kFile, [&](Archive& archive) { WriteFileStream(archive, m_entities); });
    WriteContainerStream(*this, folders.Get(), kList, m_entities.Folders);
    VisitFolderLinks(*this, m_entities.FolderLinks,
                     [&](const QString& name, const auto& table) { WriteLinkStream(*this, folders.Get(), name, table); });
    const ComPtr<IStorage> subjects = OpenStorage(details.Get(), kSubjects, true);
    WriteContainerStream(*this, subjects.Get(), kList, m_entities.Subjects);
    WriteListCopy(*this, subjects.Get());
    WriteSecondList(*this, subjects.Get(), m_entities.Subjects);
    const ComPtr<IStorage> families = OpenStorage(details.Get(), kFamilies, true);
    WriteContainerStream(*this, families.Get(), kSets, m_entities.FamilySets);
    WriteContainerStream(*this, families.Get(), kList, m_entities.Families);
    // Families without a set are linked to the empty one in memory only.
    CObjectLinksOneMany setLinks = m_entities.FamilySetLinks;
    setLinks.RemoveOwner(CObjectID());
    WriteLinkStream(*this, families.Get(), kSetLinks, setLinks);
    WriteLinkStream(*this, families.Get(), kMemberLinks, m_entities.FamilyMemberLinks);
    WriteContainerStream(*this, families.Get(), kMemberRecords, m_entities.FamilyMembers);
    const ComPtr<IStorage> match = OpenStorage(details.Get(), kMatch, true);
    WriteContainerStream(*this, match.Get(), kMatchTable, m_entities.MatchTable);
}

void CTheDocumentQZH::ResetDetailsStorage()
{
    m_entities.ClearDetails();
    ClearSubjectIndexCache();
    m_imageFolders.Clear();
    m_folderImages.Clear();
}
