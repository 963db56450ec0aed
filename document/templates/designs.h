#pragma once

#include "document/templates/designheader.h"
#include "document/templates/designset.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

class CFolderWatcher;

// The sets of templates a catalogue keeps, and the files its last scan found in each folder
// (read by the designs report). Only the group-template set is ever filled; the others stay
// empty beside it.
class CDesignSets {
public:
    static constexpr int kSetCount = 13;
    static constexpr int kGroupSet = 6;

    CDesignSets() = default;
    CDesignSets(const CDesignSets&) = delete;
    CDesignSets& operator=(const CDesignSets&) = delete;
    virtual ~CDesignSets() = default;

    // The folders scanned, in scan order; the index of one is the folder index below.
    virtual QStringList GetFolders() const { return {}; }
    virtual int GetTemplateCount(int folder) const { (void)folder; return 0; }
    // i must be below the folder's count.
    virtual QString GetTemplatePath(int folder, int i) const { (void)folder; (void)i; return {}; }
    virtual DesignHeader GetTemplateInfo(int folder, int i) const { (void)folder; (void)i; return {}; }

protected:
    std::array<CDesignSet, kSetCount> m_sets;
};

// The catalogue of design templates of a back end's job: the group templates found in the
// job's template folders, which it scans and, once watching has started, follows. The source
// is one of three: none, the job (the job database's folders, or a job file's own folder with
// the application's folders), or a workspace's folders with the job file's own one. Each
// back end makes its catalogue with CreateDesigns on first use and keeps it.
// User-interface thread only.
class CDesigns : public CDesignSets {
public:
    enum SourceMode : std::int32_t {
        kNoSource = 0,
        kJobSource = 1,
        kFolderSource = 2,
    };

    // A template file met in a scan, kept so that a rescan reads only files that changed.
    struct FileRecord {
        QDateTime lastWrite;
        DesignHeader header;
        bool seen = false;
    };
    // What one scan found: the folders, and per folder the template files directly in it.
    struct ScanRecord {
        QStringList folders;
        std::vector<std::vector<std::pair<QString, DesignHeader>>> files;
    };

    using Callback = void (*)(std::uint32_t value);

    explicit CDesigns(Callback callback);
    ~CDesigns() override;

    SourceMode GetSourceMode() const { return m_mode; }
    // Whether the job source is the job database.
    bool IsDatabaseSource() const { return m_database; }
    const QString& GetWorkspace() const { return m_workspace; }
    // The workspace's template folders, separated by tabs.
    const QString& GetWorkspaceFolders() const { return m_folders; }
    const QString& GetJobFolder() const { return m_jobFolder; }
    // The template folders of the job database: entry 1 of the application's design folders,
    // which the SQL back end fills for its open job. Empty for any other source.
    QStringList GetDatabaseFolders() const;

    // Each source below that differs from the one held reads the folders from scratch and,
    // when that changed the catalogue, fires DesignsChange on the application's events.
    // The job database, for an SQL job: always read again.
    void SetDatabaseSource();
    // No source, for a closed job: the templates stay until the next source, and nothing is
    // announced.
    void ClearSource();
    // A job file's own template folder (empty for none), with the application's folders.
    void SetJobSource(const QString& jobFolder);
    // A workspace's template folders, with the job file's own folder. The workspace and its
    // folders are compared without case, the job folder as it is.
    void SetFolderSource(const QString& workspace, const QString& folders, const QString& jobFolder);

    // Scans the source's folders again, from scratch or reading only the files that changed;
    // true when the templates changed. Nothing is read before the catalogue has a watcher.
    bool Reload(bool clearFirst);

    CDesignSet& GetGroupSet() { return m_sets[kGroupSet]; }
    const CDesignSet& GetGroupSet() const { return m_sets[kGroupSet]; }

    // A new watcher in place of the one held, started by the next reload.
    void CreateWatcher();
    // Without a watcher the catalogue reads nothing; its group templates go.
    void DeleteWatcher();
    // Whether a watcher's thread follows the folders now.
    bool IsWatching() const;

    QStringList GetFolders() const override;
    int GetTemplateCount(int folder) const override;
    QString GetTemplatePath(int folder, int i) const override;
    DesignHeader GetTemplateInfo(int folder, int i) const override;

private:
    // The scan under way: what it found, and the folders it has entered by their real place
    // on disk, so that a link back up the tree ends the walk.
    struct Scan {
        ScanRecord record;
        std::set<QString> canonicalFolders;
    };

    void ReloadAndAnnounce();
    bool ScanFolder(const QString& folder, const QString& relativeFolder, Scan& scan);
    bool AddTemplateFile(const QString& path, const QString& relativeFolder, const QDateTime& lastWrite, int folder,
                         Scan& scan);
    bool PurgeMissing();
    const std::vector<std::pair<QString, DesignHeader>>* FilesOf(int folder) const;

    const Callback m_callback;
    SourceMode m_mode = kNoSource;
    bool m_database = false;
    QString m_workspace;
    QString m_folders;
    QString m_jobFolder;
    // Keyed by the path as it is: two names that differ only in case are two files.
    std::map<QString, FileRecord> m_files;
    std::shared_ptr<const ScanRecord> m_scan = std::make_shared<const ScanRecord>();
    std::unique_ptr<CFolderWatcher> m_watcher;
};
