// Notes of a job file. Loaded once and held in memory while it stays open; on disk they are
// the "@Notes" stream: the schema word 0x0100 followed by one archive string. Saving rewrites
// the stream only when the notes were edited, so untouched notes stay byte-for-byte intact.

#include "document/jobfile/thedocumentqzh.h"

#include "document/jobfile/jobfileliststreams.h"
#include "document/jobfile/jobfilestorage.h"
#include "document/jobfile/recordfields.h"
#include "foundation/archive/archivestreamcontent.h"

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

bool CTheDocumentQZH::ShowsNotesOnOpen()
{
    return true;
}

void CTheDocumentQZH::LoadNotes()
{
    ResetNotes();
    if (!jobfile::StreamExists(m_root.Get(), kNotes))
        return;
    ArchiveStreamContent archive(OpenStream(m_root.Get(), kNotes, false).Get());
    jobfile::ReadVersion1Schema(archive, __FILE__, __LINE__);
    archive.ReadString(m_notes);
}

void CTheDocumentQZH::SaveNotes()
{
    if (!m_notesChanged)
        return;
    jobfile::RewriteStream(*this, m_root.Get(), kNotes, [this](Archive& archive) {
        archive.WriteWord(kNotesSchema);
        archive.WriteString(m_notes);
    });
}

void CTheDocumentQZH::ResetNotes()
{
    m_notes.clear();
    m_notesChanged = false;
}
