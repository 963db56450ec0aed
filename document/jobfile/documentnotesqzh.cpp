// The job file's notes: held in memory while the job is open, kept in the stream "@Notes" of
// the file (schema 0x0100, then the notes as an archive string), and written only by a save
// after a change, so that a file whose notes never changed keeps its stream as it was.

#include "document/jobfile/thedocumentqzh.h"

#include "document/jobfile/jobfilestorage.h"
#include "document/jobfile/recordfields.h"
#include "foundation/archive/archivestream.h"

namespace {

const QString kNotes = QStringLiteral("@Notes");
constexpr std::uint16_t kNotesSchema = 0x0100;

} // namespace

QString CTheDocumentQZH::GetJobNotes()
{
    return m_notes;
}

void CTheDocumentQZH::SetJobNotes(const QString& notes)
{
    m_notes = notes;
    m_notesChanged = true;
    m_modified = true;
}

void CTheDocumentQZH::LoadNotes()
{
    ResetNotes();
    if (!jobfile::StreamExists(m_root.Get(), kNotes))
        return;
    ArchiveStream archive(OpenStream(m_root.Get(), kNotes, false).Get());
    jobfile::ReadVersion1Schema(archive, __FILE__, __LINE__);
    archive.ReadString(m_notes);
}

void CTheDocumentQZH::SaveNotes()
{
    if (!m_notesChanged)
        return;
    ArchiveStream archive(OpenStream(m_root.Get(), kNotes, true).Get());
    archive.Seek(0, Archive::Begin);
    archive.WriteWord(kNotesSchema);
    archive.WriteString(m_notes);
    archive.Truncate();
}

void CTheDocumentQZH::ResetNotes()
{
    m_notes.clear();
    m_notesChanged = false;
}
