#include "document/merge/jobleveldetailsstorage.h"

#include "document/details/details.h"
#include "document/jobfile/thedocumentqzh.h"
#include "foundation/archive/archivestream.h"

#include <QString>

#include <cstdint>

namespace {

std::uint16_t AttributesVersion(const DetailFieldSet& set)
{
    if (set.FamilyFields.GetCount() > 0 || !(set.FamilyTagCodes == DetailTagCodes()))
        return 0x0300;
    if (!(set.ImageTagCodes == DetailTagCodes()))
        return 0x0200;
    return 0x0100;
}

void WriteAttributes(Archive& archive, const DetailFieldSet& set)
{
    const std::uint16_t version = AttributesVersion(set);
    archive.WriteWord(version);
    WriteDetailFields(archive, set.JobFields);
    WriteDetailFields(archive, set.FolderFields);
    WriteDetailFields(archive, set.ItemFields);
    WriteDetailFields(archive, set.ImageFields);
    WriteDetailTagCodes(archive, set.FolderTagCodes);
    WriteDetailTagCodes(archive, set.ItemTagCodes);
    if (version >= 0x0200)
        WriteDetailTagCodes(archive, set.ImageTagCodes);
    if (version >= 0x0300) {
        WriteDetailFields(archive, set.FamilyFields);
        WriteDetailTagCodes(archive, set.FamilyTagCodes);
    }
}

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
                [&](Archive& archive) { WriteAttributes(archive, entities.FieldSet); });
    backEnd.OpenStorage(details.Get(), QStringLiteral("@Folders"), true);
    WriteStream(backEnd, details.Get(), QStringLiteral("@File"),
                [&](Archive& archive) { WriteFile(archive, entities.JobDetails); });
}
