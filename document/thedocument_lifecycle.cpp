// The document's job lifecycle: opening (which may swap the back end for one of the path's
// kind), creating and closing jobs, and the questions about the open job.

#include "document/thedocument.h"

#include "document/jobpaths.h"
#include "document/thedocumentimpl.h"

#include <memory>
#include <utility>

bool CTheDocument::OpenJob(const QString& path, std::int32_t flags)
{
    // Held for the whole call, so that swapping cannot destroy the back end while it runs.
    const std::shared_ptr<CTheDocumentImpl> previous = m_impl;
    const DocumentKind kind = IsSqlJobPath(path) ? kSqlBackEnd : kJobFileBackEnd;
    if (!previous || GetKind() != kind) {
        // The back end goes with its job: a job that refuses to close (unsaved work) keeps it.
        if (previous && previous->IsOpen() && !CloseJob())
            return false;
        SetImpl(CreateBackEnd(kind, *this));
    }
    return m_impl && m_impl->OpenJob(path, flags);
}

bool CTheDocument::NewJob(const QString& path, std::int32_t flags, const NewJobParameters& parameters,
                          bool copyDesigns)
{
    return m_impl && m_impl->NewJob(path, flags, parameters, copyDesigns);
}

bool CTheDocument::CloseJob()
{
    if (m_impl && !m_impl->CloseJob())
        return false;
    // Undo must not reach into the next job.
    m_undoRing.Clear();
    return true;
}

bool CTheDocument::SaveModified()
{
    return !m_impl || m_impl->SaveModified();
}

bool CTheDocument::IsBusy()
{
    return m_impl && m_impl->IsBusy();
}

bool CTheDocument::IsReadOnly()
{
    return m_impl && m_impl->IsReadOnly();
}

bool CTheDocument::IsUntitled()
{
    return m_impl && m_impl->IsUntitled();
}

QString CTheDocument::GetJobKey()
{
    return m_impl ? m_impl->GetJobKey() : QString();
}

void CTheDocument::AddUndoEntry(UndoEntry entry)
{
    m_undoRing.Add(std::move(entry));
}

void CTheDocument::PushUndoEntry()
{
    m_undoRing.Push();
}

bool CTheDocument::CanUndo() const
{
    return m_undoRing.CanUndo();
}

bool CTheDocument::CanRedo() const
{
    return m_undoRing.CanRedo();
}
