/*
 * Saves and loads the job-level details as two versioned streams inside one storage. Writing picks
 * the lowest version that can hold the content, and reading refuses a version it does not know
 * before it touches the rest of the stream. The attribute lists go through one shared walk in both
 * directions, while the values stream has a writer and a reader that must be kept in step by hand.
 * Loading fills local objects first and moves them into the back end's tables only after a stream
 * was read whole.
 */
#include "document/merge/jobleveldetailsstorage.h"

#include "document/details/details.h"
#include "document/jobfile/jobfilestorage.h"
#include "document/jobfile/thedocumentqzh.h"
#include "foundation/archive/archivestream.h"

#include <QString>

#include <cstdint>

namespace {

std::uint16_t AttributesVersion(const DetailFieldSet& set)
{
    // Family content is tested first because it needs the highest version. A set with image tag
    // codes alone gives 0x0200; family fields alone give 0x0300, and the empty image tag codes are
    // then written too.
    if (set.FamilyFields.GetCount() > 0 || !(set.FamilyTagCodes == DetailTagCodes()))
        return 0x0300;
    if (!(set.ImageTagCodes == DetailTagCodes()))
        return 0x0200;
    return 0x0100;
}

// Each list and tag-code record of the set that the version holds, in the stream's order.
template <class Set, class OnFields, class OnCodes>
void EachAttribute(std::uint16_t version, Set& set, OnFields onFields, OnCodes onCodes)
{
    // This sequence is the stream layout for writer and reader alike, so reordering the calls
    // would make existing files unreadable.
    onFields(set.JobFields);
    onFields(set.FolderFields);
    onFields(set.ItemFields);
    onFields(set.ImageFields);
    onCodes(set.FolderTagCodes);
    onCodes(set.ItemTagCodes);
    if (version >= 0x0200)
        onCodes(set.ImageTagCodes);
    // The version tests add up: 0x0300 passes both, which puts the image tag codes before the
    // family lists.
    if (version >= 0x0300) {
        onFields(set.FamilyFields);
        onCodes(set.FamilyTagCodes);
    }
}

void WriteAttributes(Archive& archive, const DetailFieldSet& set)
{
    const std::uint16_t version = AttributesVersion(set);
    archive.WriteWord(version);
    EachAttribute(
        version, set, [&](const DetailFields& fields) { WriteDetailFields(archive, fields); },
        [&](const DetailTagCodes& codes) { WriteDetailTagCodes(archive, codes); });
}

void ReadAttributes(Archive& archive, DetailFieldSet& set)
{
    const std::uint16_t version = archive.ReadWord();
    if (version != 0x0100 && version != 0x0200 && version != 0x0300)
        throw Archive::BadSchema("jobleveldetailsstorage", __LINE__);
    EachAttribute(
        version, set, [&](DetailFields& fields) { ReadDetailFields(archive, fields); },
        [&](DetailTagCodes& codes) { ReadDetailTagCodes(archive, codes); });
}

// The job values and, from version 0x0200 on, the job's tags.
void WriteFile(Archive& archive, const DetailValues& jobValues, const QString& tags)
{
    // The version tells the reader whether a tags string follows, so it must be decided by the
    // same test as the write at the end.
    archive.WriteWord(tags.isEmpty() ? 0x0100 : 0x0200);
    WriteDetailValues(archive, jobValues);
    // An empty details record keeps its place in the layout; ReadFile reads one here and discards
    // it, and without it the tags would be read from the wrong position.
    WriteDetails(archive, CDetails());
    if (!tags.isEmpty())
        archive.WriteString(tags);
}

void ReadFile(Archive& archive, DetailValues& jobValues, QString& tags)
{
    const std::uint16_t version = archive.ReadWord();
    if (version != 0x0100 && version != 0x0200)
        throw Archive::BadSchema("jobleveldetailsstorage", __LINE__);
    ReadDetailValues(archive, jobValues);
    CDetails further;
    ReadDetails(archive, further);
    // For 0x0100 the caller's string is left alone; ReadJobLevelDetails passes an empty one, so
    // the job then ends up without tags.
    if (version == 0x0200)
        archive.ReadString(tags);
}

// Each stream from its start, cut at the end of what was written.
template <typename Body>
void WriteStream(CTheDocumentQZH& backEnd, IStorage* storage, const QString& name, Body body)
{
    ArchiveStream archive(backEnd.OpenStream(storage, name, true).Get());
    archive.Seek(0, Archive::Begin);
    body(archive);
    // A stream that was longer before would otherwise keep its old tail behind the new content.
    archive.Truncate();
}

} // namespace

void WriteJobLevelDetails(CTheDocumentQZH& backEnd)
{
    const JobFileEntities& entities = backEnd.GetEntities();
    const ComPtr<IStorage> details = backEnd.OpenStorage(backEnd.GetRootStorage(), QStringLiteral("@Details"), true);
    WriteStream(backEnd, details.Get(), QStringLiteral("@Attributes"),
                [&](Archive& archive) { WriteAttributes(archive, entities.FieldSet); });
    // Opened only so that it exists: ReadJobLevelDetails skips the values when this storage is
    // absent.
    backEnd.OpenStorage(details.Get(), QStringLiteral("@Folders"), true);
    WriteStream(backEnd, details.Get(), QStringLiteral("@File"),
                [&](Archive& archive) { WriteFile(archive, entities.JobDetails, entities.JobTags); });
}

void ReadJobLevelDetails(CTheDocumentQZH& backEnd)
{
    IStorage* root = backEnd.GetRootStorage();
    if (!jobfile::StorageExists(root, QStringLiteral("@Details")))
        return;
    const ComPtr<IStorage> details = backEnd.OpenStorage(root, QStringLiteral("@Details"), false);
    JobFileEntities& entities = backEnd.GetEntities();
    if (jobfile::StreamExists(details.Get(), QStringLiteral("@Attributes"))) {
        // A schema or read error leaves the back end's field set untouched, because the local set
        // is moved in last.
        DetailFieldSet set;
        ArchiveStream archive(backEnd.OpenStream(details.Get(), QStringLiteral("@Attributes"), false).Get());
        ReadAttributes(archive, set);
        entities.FieldSet = std::move(set);
    }
    // Without the folders storage beside it the values stream is not read.
    if (jobfile::StorageExists(details.Get(), QStringLiteral("@Folders"))
        && jobfile::StreamExists(details.Get(), QStringLiteral("@File"))) {
        DetailValues values;
        QString tags;
        ArchiveStream archive(backEnd.OpenStream(details.Get(), QStringLiteral("@File"), false).Get());
        ReadFile(archive, values, tags);
        entities.JobDetails = std::move(values);
        entities.JobTags = tags;
    }
}
