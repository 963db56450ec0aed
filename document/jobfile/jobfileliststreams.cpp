/*
 * Opens named streams through the job and hands each to the caller's body as an archive. The list
 * variants wrap the plain ones and deal with the schema word first, so a body sees only its table.
 * Reading and writing thus stay in step as long as both sides use the same variant.
 */
#include "document/jobfile/jobfileliststreams.h"

#include "document/jobfile/jobfilestorage.h"
#include "document/jobfile/recordfields.h"
#include "document/jobfile/thedocumentqzh.h"
#include "foundation/archive/archivestream.h"
#include "foundation/archive/archivestreamcontent.h"

namespace {

constexpr std::uint16_t kListSchema = 0x0100;

} // namespace

namespace jobfile {

void ReadStream(CTheDocumentQZH& job, IStorage* storage, const QString& name, const StreamBody& body)
{
    ArchiveStreamContent archive(job.OpenStream(storage, name, false).Get());
    body(archive);
}

void ReadListStream(CTheDocumentQZH& job, IStorage* storage, const QString& name, const StreamBody& body)
{
    if (!StreamExists(storage, name))
        return;
    ReadStream(job, storage, name, [&](Archive& archive) {
        ReadVersion1Schema(archive, __FILE__, __LINE__);
        body(archive);
    });
}

void RewriteStream(CTheDocumentQZH& job, IStorage* storage, const QString& name, const StreamBody& body)
{
    ArchiveStream archive(job.OpenStream(storage, name, true).Get());
    archive.Seek(0, Archive::Begin);
    body(archive);
    // Reached only when the body returns; if it throws, the stream is not cut.
    archive.Truncate();
}

void WriteListStream(CTheDocumentQZH& job, IStorage* storage, const QString& name, const StreamBody& body)
{
    RewriteStream(job, storage, name, [&](Archive& archive) {
        archive.WriteWord(kListSchema);
        body(archive);
    });
}

} // namespace jobfile
