// The job file's details storage "@Details": the detail field set, the job's values and tags,
// and the subjects. Read at the open after the image lists, written at every save, emptied
// with the job.

#include "document/jobfile/thedocumentqzh.h"

#include "document/details/detailfieldsetrecord.h"
#include "document/jobfile/jobfilelog.h"
#include "document/jobfile/jobfilestorage.h"
#include "document/jobfile/recordfields.h"
#include "foundation/archive/archivememory.h"
#include "foundation/archive/archivestream.h"
#include "foundation/errors/myexception.h"

#include <cstdint>
#include <functional>
#include <limits>

namespace {

// The source named by the schema errors of these streams.
constexpr const char* kSource = "documentdetailsqzh";
constexpr std::uint16_t kStreamWord = 0x0100;
constexpr std::uint16_t kFileVersion = 0x0100;
constexpr std::uint16_t kFileTagsVersion = 0x0200;

const QString kDetails = QStringLiteral("@Details");
const QString kAttributes = QStringLiteral("@Attributes");
const QString kFile = QStringLiteral("@File");
const QString kFolders = QStringLiteral("@Folders");
const QString kSubjects = QStringLiteral("@Subjects");
const QString kList = QStringLiteral("@List");
const QString kListCopy = QStringLiteral("@List_copy");
const QString kSecondList = QStringLiteral("@List_2");

using StreamBody = std::function<void(Archive&)>;

void ReadStreamOf(CTheDocumentQZH& backEnd, IStorage* storage, const QString& name, const StreamBody& body)
{
    ArchiveStream archive(backEnd.OpenStream(storage, name, false).Get());
    body(archive);
}

// From the stream's start, cut where the new content ends.
void WriteStreamOf(CTheDocumentQZH& backEnd, IStorage* storage, const QString& name, const StreamBody& body)
{
    ArchiveStream archive(backEnd.OpenStream(storage, name, true).Get());
    archive.Seek(0, Archive::Begin);
    body(archive);
    archive.Truncate();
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

void ThrowFailed(HRESULT hr, int line)
{
    if (FAILED(hr))
        throw CMyException(hr, "hr", __FILE__, line);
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
    WriteStreamOf(backEnd, subjects, kSecondList, [&](Archive& archive) {
        archive.WriteWord(kStreamWord);
        if (records.GetLength() > 0)
            archive.Write(records.GetBuffer(), records.GetLength());
    });
}

} // namespace

void CTheDocumentQZH::ReadDetailsStorage()
{
    if (!jobfile::StorageExists(m_root.Get(), kDetails))
        return;
    const ComPtr<IStorage> details = OpenStorage(m_root.Get(), kDetails, false);
    DetailFieldSet fieldSet;
    ReadStreamOf(*this, details.Get(), kAttributes,
                 [&](Archive& archive) { ReadDetailFieldSet(archive, fieldSet, kSource, __LINE__); });
    SetDetailFieldSet(fieldSet);
    // Read whenever it is there: a file whose details have no folders still keeps its job
    // values and tags, which the next save would otherwise write empty.
    if (jobfile::StreamExists(details.Get(), kFile))
        ReadStreamOf(*this, details.Get(), kFile, [&](Archive& archive) { ReadFileStream(archive, m_entities); });
    if (jobfile::StorageExists(details.Get(), kSubjects)) {
        const ComPtr<IStorage> subjects = OpenStorage(details.Get(), kSubjects, false);
        if (jobfile::StreamExists(subjects.Get(), kList))
            ReadStreamOf(*this, subjects.Get(), kList, [&](Archive& archive) {
                jobfile::ReadVersion1Schema(archive, kSource, __LINE__);
                m_entities.Subjects.Read(archive);
            });
    }
}

void CTheDocumentQZH::WriteDetailsStorage()
{
    const ComPtr<IStorage> details = OpenStorage(m_root.Get(), kDetails, true);
    WriteStreamOf(*this, details.Get(), kAttributes, [&](Archive& archive) {
        WriteDetailFieldSet(archive, m_entities.FieldSet, DetailFieldSetVersion(m_entities.FieldSet));
    });
    OpenStorage(details.Get(), kFolders, true);
    WriteStreamOf(*this, details.Get(), kFile, [&](Archive& archive) { WriteFileStream(archive, m_entities); });
    const ComPtr<IStorage> subjects = OpenStorage(details.Get(), kSubjects, true);
    WriteStreamOf(*this, subjects.Get(), kList, [&](Archive& archive) {
        archive.WriteWord(kStreamWord);
        m_entities.Subjects.Write(archive);
    });
    WriteListCopy(*this, subjects.Get());
    WriteSecondList(*this, subjects.Get(), m_entities.Subjects);
}

void CTheDocumentQZH::ResetDetailsStorage()
{
    m_entities.ClearDetails();
}
