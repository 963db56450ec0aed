/*
 * Keeps structured workspace settings as binary profile values. The typed functions at the end
 * only pass a callback that knows the record; ReadProfileArchive and WriteProfileArchive own the
 * bytes, the memory archive and the handling of failures. A failure inside a callback is logged
 * here and not passed on, so one bad value does not stop the caller from handling the rest of the
 * list.
 */
#include "document/workspaces/workspaceprofile.h"

#include "document/detailfieldset.h"
#include "document/details/detailfieldsetrecord.h"
#include "document/images/aspectratios.h"
#include "document/workspaces/workspaceslog.h"
#include "foundation/archive/archive.h"
#include "foundation/archive/archivememory.h"
#include "foundation/errors/capturedexception.h"
#include "registry/profile.h"

#include <QByteArray>

void ReadWorkspaceDetailFields(Archive& archive, DetailFieldSet& set)
{
    ReadDetailFieldSet(archive, set, "workspaces", __LINE__);
}

// Family settings need the third version, which keeps them from one start to the next.
void WriteWorkspaceDetailFields(Archive& archive, const DetailFieldSet& set)
{
    WriteDetailFieldSet(archive, set, DetailFieldSetVersion(set));
}

void ReadProfileArchive(const QString& section, const QString& entry, const std::function<void(Archive&)>& read)
{
    QByteArray bytes;
    // No value means the callback does not run, and the caller's record keeps its defaults.
    if (!GetProfileBinary(section, entry, bytes))
        return;
    try {
        ArchiveMemory archive(bytes.constData(), static_cast<std::uint32_t>(bytes.size()));
        // The callback fills the caller's record directly, so fields read before an exception stay
        // changed.
        read(archive);
    } catch (...) {
        qCWarning(lcWorkspaces).noquote() << "The value" << entry << "of" << section
                                          << "is damaged and was read only in part:" << DescribeCurrentException();
    }
}

void WriteProfileArchive(const QString& section, const QString& entry, const std::function<void(Archive&)>& write)
{
    QByteArray bytes;
    try {
        ArchiveMemory archive(ArchiveMemory::kGranule);
        write(archive);
        // This constructor copies the bytes, which is needed because the archive and its buffer
        // end with the try block. The length is what was written, not the size the archive was
        // made with.
        bytes = QByteArray(reinterpret_cast<const char*>(archive.GetBuffer()), static_cast<int>(archive.GetLength()));
    } catch (...) {
        // Part of a record would read back as a damaged one: the old value is better.
        qCWarning(lcWorkspaces).noquote() << "The value" << entry << "of" << section
                                          << "could not be built and keeps its old bytes:"
                                          << DescribeCurrentException();
        return;
    }
    // Reached only with a complete record, since the catch block returns. A failed write is logged
    // and the caller is not told.
    if (!WriteProfileBinary(section, entry, bytes))
        qCWarning(lcWorkspaces) << "The value" << entry << "of" << section << "could not be written";
}

void ReadProfileAspectRatios(const QString& section, const QString& entry, AspectRatioSet& set)
{
    // Capturing the set by reference is enough here: the callback runs before ReadProfileArchive
    // returns and is not kept.
    ReadProfileArchive(section, entry, [&set](Archive& archive) { ReadAspectRatios(archive, set); });
}

void ReadProfileWorkspaceDetailFields(const QString& section, const QString& entry, DetailFieldSet& set)
{
    ReadProfileArchive(section, entry, [&set](Archive& archive) { ReadWorkspaceDetailFields(archive, set); });
}

void WriteProfileAspectRatios(const QString& section, const QString& entry, const AspectRatioSet& set)
{
    WriteProfileArchive(section, entry, [&set](Archive& archive) { WriteAspectRatios(archive, set); });
}

void WriteProfileWorkspaceDetailFields(const QString& section, const QString& entry, const DetailFieldSet& set)
{
    // Goes through the same record functions as a read, so a change to the stored form has to be
    // made in both ReadWorkspaceDetailFields and WriteWorkspaceDetailFields.
    WriteProfileArchive(section, entry, [&set](Archive& archive) { WriteWorkspaceDetailFields(archive, set); });
}
