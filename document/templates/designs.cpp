/*
 * Finds design template files on disk and keeps the group templates among them in a set that
 * callers look up by title. Each source setter records where to look and runs a reload, which
 * walks the folders, reads the header of new or changed files and then purges what the walk did
 * not meet. The file records carry dates and headers from one reload to the next, so they and the
 * sets have to be cleared and purged together. The listing that the folder and template getters
 * read is replaced as a whole at the end of a reload.
 */
#include "document/templates/designs.h"

#include "document/templates/designcatalogues_p.h"
#include "document/templates/designstorage.h"
#include "document/templates/templateslog.h"
#include "foundation/files/folderwatcher.h"
#include "foundation/files/imagepaths.h"
#include "foundation/files/pathtext.h"
#include "foundation/text/fieldtext.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <exception>

namespace {

// The catalogue lists group templates only.
constexpr std::int32_t kGroupTemplateKind = 4;

// What the purge looks a source up by in the file records.
QString IdentityText(const DesignSource& source)
{
    // Sources of type file give the bare path, which is how m_files is keyed. The other kinds get
    // a composed text: table T, condition C and column D give "T:C:D", and resource path x gives
    // "rc/x".
    switch (source.type) {
    case DesignSource::kFile:
        return source.path;
    case DesignSource::kDatabase:
        return source.table + u':' + source.condition + u':' + source.column;
    case DesignSource::kResource:
        return QStringLiteral("rc/") + source.path;
    default:
        return {};
    }
}

// Folder names may be relative: they are taken from the parent of the program's folder. The
// process's current directory is never changed for it, since other threads (the imports)
// resolve their own paths meanwhile. Empty when there is no folder.
QString AbsoluteDesignFolder(const QString& folder)
{
    QString path = folder;
    // Stored folders may be written with Windows separators.
    path.replace(u'\\', u'/');
    // This test has to come before the resolving below: an empty name would resolve to the parent
    // folder itself, and that whole tree would be scanned.
    if (path.isEmpty())
        return {};
    // With the program in /opt/app/bin, the name "templates\group" becomes
    // /opt/app/templates/group. A name that is already absolute passes through and is only
    // cleaned.
    const QDir programParent(QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/..")));
    return QDir::cleanPath(programParent.absoluteFilePath(path));
}

} // namespace

CDesigns::CDesigns(Callback callback)
    : m_callback(callback)
{
    EnterDesigns(*this);
}

CDesigns::~CDesigns()
{
    LeaveDesigns(*this);
}

QStringList CDesigns::GetDatabaseFolders() const
{
    // The flag alone does not decide, because SetFolderSource leaves it set. The mode is tested
    // with it.
    return m_mode == kJobSource && m_database ? GetImagePaths(ImagePathKind::Designs, kSqlJobPaths) : QStringList();
}

void CDesigns::SetDatabaseSource()
{
    ClearSource();
    // Unlike the two setters below, there is no early return: the folder list comes from
    // GetImagePaths and can differ although the source is still the job database.
    m_mode = kJobSource;
    m_database = true;
    ReloadAndAnnounce();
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
    // The database source also has mode kJobSource and an empty job folder. Without the test of
    // m_database, a switch from it to a job file with no folder of its own would be taken for no
    // change.
    if (m_mode == kJobSource && !m_database && m_jobFolder == jobFolder)
        return;
    ClearSource();
    m_mode = kJobSource;
    m_jobFolder = jobFolder;
    ReloadAndAnnounce();
}

void CDesigns::SetFolderSource(const QString& workspace, const QString& folders, const QString& jobFolder)
{
    if (m_mode == kFolderSource && m_workspace.compare(workspace, Qt::CaseInsensitive) == 0
        && m_folders.compare(folders, Qt::CaseInsensitive) == 0 && m_jobFolder == jobFolder)
        return;
    // The database flag stays: it tells the job's kind, not the folders.
    m_mode = kFolderSource;
    m_workspace = workspace;
    m_folders = folders;
    m_jobFolder = jobFolder;
    ReloadAndAnnounce();
}

void CDesigns::ReloadAndAnnounce()
{
    if (Reload(true))
        AnnounceDesignsChange();
}

bool CDesigns::Reload(bool clearFirst)
{
    // The setters have stored the source by now, so a reload made after CreateWatcher picks it up.
    if (!m_watcher)
        return false;
    if (clearFirst) {
        // Sets and file records go together. A record left behind with an unchanged date would
        // make AddTemplateFile return early, and the emptied set would not get that template back.
        for (CDesignSet& set : m_sets)
            set.Clear();
        m_files.clear();
    }
    m_watcher->Stop();
    m_watcher->ClearFolders();
    // AddTemplateFile marks each file it meets again; records still unmarked after the walk are
    // the ones PurgeMissing drops.
    for (auto& [path, record] : m_files)
        record.seen = false;

    const bool monitor = MonitorsDesignFolders();
    Scan scan;
    bool changed = false;
    // Scans one root. Only roots are handed to the watcher, and a root already listed, by name or
    // as a sub-folder of an earlier root, is neither watched nor read a second time.
    const auto scanRoot = [&](const QString& folder) {
        const QString absolute = AbsoluteDesignFolder(folder);
        if (absolute.isEmpty() || scan.record.folders.contains(absolute))
            return;
        if (monitor)
            m_watcher->AddFolder(absolute);
        // The scan stands left of the || on purpose: the other way round, the first change found
        // would keep the remaining folders from being scanned. The same holds for the similar
        // lines below.
        changed = ScanFolder(absolute, QString(), scan) || changed;
    };
    // The job's own folder goes first, so in a scan from scratch a title found there keeps that
    // file as its source against the folders that follow.
    scanRoot(m_jobFolder);
    if (m_mode == kFolderSource) {
        // A copy is used up field by field: "a\tb" scans a, then b. Empty fields are skipped by
        // scanRoot.
        QString list = m_folders;
        while (!list.isEmpty())
            scanRoot(TrimBlanks(ExtractField(list, u'\t')));
    } else if (m_mode == kJobSource) {
        for (const QString& folder : m_database ? GetImagePaths(ImagePathKind::Designs, kSqlJobPaths)
                                                : DesignTemplateFolders())
            scanRoot(folder);
    }
    changed = PurgeMissing() || changed;
    // Until this line the getters still answer from the previous scan. The new record is const and
    // is not changed after it is published.
    m_scan = std::make_shared<const ScanRecord>(std::move(scan.record));
    if (monitor && m_mode != kNoSource)
        m_watcher->Start();
    return changed;
}

// Walks depth first and gives each folder its index before its sub-folders, so a parent is listed
// ahead of its children. The return value tells whether a group template was added or updated
// anywhere below.
bool CDesigns::ScanFolder(const QString& folder, const QString& relativeFolder, Scan& scan)
{
    if (scan.record.folders.contains(folder))
        return false;
    // A folder reached again through a link (a loop, or two roots over one tree) is read once.
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    // The canonical path is empty for a folder that does not exist. Such a folder is still listed,
    // with no files.
    if (!canonical.isEmpty() && !scan.canonicalFolders.insert(canonical).second)
        return false;
    // The index is passed on rather than a reference to the folder's file list, because the
    // recursion appends to the outer vector and may move its elements.
    const int index = int(scan.record.folders.size());
    scan.record.folders.append(folder);
    scan.record.files.emplace_back();

    bool changed = false;
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::NoSort);
    for (const QFileInfo& entry : entries) {
        const QString path = QDir::cleanPath(folder + u'/' + entry.fileName());
        if (entry.isDir()) {
            const QString relative =
                relativeFolder.isEmpty() ? entry.fileName() : relativeFolder + u'/' + entry.fileName();
            changed = ScanFolder(path, relative, scan) || changed;
        } else if (entry.isFile() && IsDesignFileName(entry.fileName())) {
            // Only template files are read: a job kept in a template folder is open, and
            // locked, while the program works on it.
            changed = AddTemplateFile(path, relativeFolder, entry.lastModified(), index, scan) || changed;
        }
    }
    return changed;
}

// Lists the file in the scan when it is a template and returns true only when the group set was
// touched. Templates of other kinds are recorded and listed but go into no set.
bool CDesigns::AddTemplateFile(const QString& path, const QString& relativeFolder, const QDateTime& lastWrite,
                               int folder, Scan& scan)
{
    std::vector<std::pair<QString, DesignHeader>>& found = scan.record.files[std::size_t(folder)];
    const auto cached = m_files.find(path);
    if (cached != m_files.end()) {
        cached->second.seen = true;
        // Dates are compared for equality, not for newer, so a file replaced by an older copy is
        // read again too.
        if (cached->second.lastWrite == lastWrite) {
            found.emplace_back(path, cached->second.header);
            return false;
        }
    }
    const QString title = GetFileTitleFromPath(path);
    if (title.isEmpty())
        return false;
    DesignHeader header;
    try {
        header = ReadDesignHeaderFromSource(DesignSource::File(path));
    } catch (const std::exception& error) {
        qCDebug(lcTemplates) << "not a template, skipped:" << path << error.what();
    }
    // A refused file keeps no record, so the next scan that meets it reads it again.
    if (header.kind == -1 || (header.flags & DesignHeader::kFlagNeverOpen) != 0) {
        // A file that was a template and is none now leaves with the purge.
        if (cached != m_files.end())
            m_files.erase(cached);
        return false;
    }
    m_files[path] = FileRecord{lastWrite, header, true};
    found.emplace_back(path, header);
    if (header.kind != kGroupTemplateKind)
        return false;
    // A template without a description is shown under its file title.
    const QString name = header.description.isEmpty() ? title : header.description;
    GetGroupSet().AddOrUpdate(title, DesignSource::File(path), relativeFolder, name,
                              {header.key, header.priceCode, header.sizeCode, header.itemTags, header.defaultItem});
    return true;
}

bool CDesigns::PurgeMissing()
{
    // The records must be thinned out first, since the pass over the sets keeps just those entries
    // whose source still has a record.
    for (auto record = m_files.begin(); record != m_files.end();)
        record = record->second.seen ? std::next(record) : m_files.erase(record);
    bool removed = false;
    for (CDesignSet& set : m_sets) {
        removed = set.RemoveUnless([this](const DesignSource& source) { return m_files.count(IdentityText(source)) != 0; })
            || removed;
    }
    return removed;
}

void CDesigns::CreateWatcher()
{
    m_watcher = std::make_unique<CFolderWatcher>(m_callback, 0);
}

void CDesigns::DeleteWatcher()
{
    m_watcher.reset();
    GetGroupSet().Clear();
}

bool CDesigns::IsWatching() const
{
    return m_watcher && m_watcher->IsRunning();
}

QStringList CDesigns::GetFolders() const
{
    // m_scan is not null even before the first scan: it starts as an empty record.
    return m_scan->folders;
}

int CDesigns::GetTemplateCount(int folder) const
{
    const auto* files = FilesOf(folder);
    return files ? int(files->size()) : 0;
}

QString CDesigns::GetTemplatePath(int folder, int i) const
{
    const auto* files = FilesOf(folder);
    // For a folder that has files, an i out of range makes at() throw std::out_of_range. An
    // unknown or empty folder gives an empty result whatever i is.
    return files ? files->at(std::size_t(i)).first : QString();
}

DesignHeader CDesigns::GetTemplateInfo(int folder, int i) const
{
    const auto* files = FilesOf(folder);
    return files ? files->at(std::size_t(i)).second : DesignHeader();
}

// Null stands for an index out of range as well as for a folder without templates. The pointer is
// good until the next reload replaces m_scan.
const std::vector<std::pair<QString, DesignHeader>>* CDesigns::FilesOf(int folder) const
{
    if (folder < 0 || std::size_t(folder) >= m_scan->files.size() || m_scan->files[std::size_t(folder)].empty())
        return nullptr;
    return &m_scan->files[std::size_t(folder)];
}
