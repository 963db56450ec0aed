#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

// The catalogue of design templates of a back end's job: where the templates come from. Each
// back end makes its catalogue on first use and keeps it. The source is one of three: none,
// the job (the job database, or a job file's own template folder), or a workspace's template
// folders. User-interface thread only.
class CDesigns {
public:
    enum SourceMode : std::int32_t {
        kNoSource = 0,
        kJobSource = 1,
        kFolderSource = 2,
    };

    SourceMode GetSourceMode() const { return m_mode; }
    // Whether the job source is the job database.
    bool IsDatabaseSource() const { return m_database; }
    const QString& GetWorkspace() const { return m_workspace; }
    // The workspace's template folders, separated by tabs.
    const QString& GetFolders() const { return m_folders; }
    const QString& GetJobFolder() const { return m_jobFolder; }
    // The template folders of the job database: entry 1 of the application's design folders,
    // which the SQL back end fills for its open job. Empty for any other source.
    QStringList GetDatabaseFolders() const;

    // The job database, for an SQL job.
    void SetDatabaseSource();
    // No source, for a closed job.
    void ClearSource();
    // A job file's own template folder (empty for none).
    void SetJobSource(const QString& jobFolder);
    // A workspace's template folders, with the job file's own folder.
    void SetFolderSource(const QString& workspace, const QString& folders, const QString& jobFolder);

private:
    SourceMode m_mode = kNoSource;
    bool m_database = false;
    QString m_workspace;
    QString m_folders;
    QString m_jobFolder;
};
