/*
 * Picks the back end by the job path's prefix and passes the job operations on to it. OpenJob is
 * the one call here that creates a back end; with none, the others answer false, except
 * SaveModified, which answers true so that its caller may proceed.
 */
#include "shell/frame/appdocument.h"

#include <memory>

bool IsSqlJobPath(const QString& path)
{
    return path.startsWith(QLatin1String("SQL:"), Qt::CaseSensitive);
}

bool IsJobFilePath(const QString& path)
{
    return !IsSqlJobPath(path);
}

bool CAppDocument::OpenJob(const QString& path, std::int32_t flags)
{
    // Held for the whole call, so that swapping cannot destroy the back end while it runs.
    const std::shared_ptr<CTheDocumentImpl> previous = m_impl;
    const DocumentKind kind = IsSqlJobPath(path) ? kSqlBackEnd : kJobFileBackEnd;
    // A back end of the right kind is reused, so opening one job file after another makes no new
    // one.
    if (!previous || GetKind() != kind) {
        if (previous && previous->IsOpen())
            previous->CloseJob();
        SetImpl(CreateBackEnd(kind, *this));
    }
    return m_impl && m_impl->OpenJob(path, flags);
}

bool CAppDocument::NewJob(const QString& path, std::int32_t flags, const NewJobParameters& parameters,
                          bool copyDesigns)
{
    return m_impl && m_impl->NewJob(path, flags, parameters, copyDesigns);
}

bool CAppDocument::CloseJob()
{
    return m_impl && m_impl->CloseJob();
}

bool CAppDocument::SaveModified()
{
    return !m_impl || m_impl->SaveModified();
}

bool CAppDocument::IsBusy()
{
    return m_impl && m_impl->IsBusy();
}

bool CAppDocument::IsReadOnly()
{
    return m_impl && m_impl->IsReadOnly();
}
