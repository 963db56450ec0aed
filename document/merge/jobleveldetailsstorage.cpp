#include "document/merge/jobleveldetailsstorage.h"

#include "document/details/details.h"
#include "document/details/detailfieldsetrecord.h"
#include "document/jobfile/thedocumentqzh.h"
#include "foundation/archive/archivestream.h"

#include <QString>

#include <cstdint>

namespace {

void WriteFile(Archive& archive, const DetailValues& jobValues)
{
    archive.WriteWord(0x0100);
    WriteDetailValues(archive, jobValues);
    WriteDetails(archive, CDetails());
}

// Each stream from its start, cut at the end of what was written.
template <typename Body>
void WriteStream(CTheDocumentQZH& backEnd, IStorage* storage, const QString& name, Body body)
{
    ArchiveStream archive(backEnd.OpenStream(storage, name, true).Get());
    archive.Seek(0, Archive::Begin);
    body(archive);
    archive.Truncate();
}

} // namespace

void WriteJobLevelDetails(CTheDocumentQZH& backEnd)
{
    const JobFileEntities& entities = backEnd.GetEntities();
    const ComPtr<IStorage> details = backEnd.OpenStorage(backEnd.GetRootStorage(), QStringLiteral("@Details"), true);
    WriteStream(backEnd, details.Get(), QStringLiteral("@Attributes"),
                [&](Archive& archive) {
                    WriteDetailFieldSet(archive, entities.FieldSet, DetailFieldSetVersion(entities.FieldSet));
                });
    backEnd.OpenStorage(details.Get(), QStringLiteral("@Folders"), true);
    WriteStream(backEnd, details.Get(), QStringLiteral("@File"),
                [&](Archive& archive) { WriteFile(archive, entities.JobDetails); });
}
