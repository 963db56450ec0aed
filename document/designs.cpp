/*
 * Holds the source of the design templates as a mode plus the paths that go with it, which each
 * setter replaces together.
 */
#include "document/designs.h"

#include "foundation/files/imagepaths.h"

void CDesigns::SetDatabaseSource()
{
    ClearSource();
    m_mode = kJobSource;
    m_database = true;
}

void CDesigns::ClearSource()
{
    m_mode = kNoSource;
    m_database = false;
    m_workspace.clear();
    m_folders.clear();
    m_jobFolder.clear();
}

void CDesigns::SetJobSource(const QString& jobFolder)
{
    m_mode = kJobSource;
    m_database = false;
    m_workspace.clear();
    m_folders.clear();
    m_jobFolder = jobFolder;
}

void CDesigns::SetFolderSource(const QString& workspace, const QString& folders, const QString& jobFolder)
{
    // The database flag stays: it tells the job's kind, not the folders.
    m_mode = kFolderSource;
    m_workspace = workspace;
    m_folders = folders;
    m_jobFolder = jobFolder;
}

QStringList CDesigns::GetDatabaseFolders() const
{
    // The flag alone is not enough: after SetDatabaseSource and then SetFolderSource it is still
    // true, yet the list must be empty.
    return m_mode == kJobSource && m_database ? GetImagePaths(ImagePathKind::Designs, kSqlJobPaths) : QStringList();
}
