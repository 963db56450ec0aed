/*
 * Builds the search lists in one pass over the Paths rows: each stored path is resolved to a
 * folder, rows whose folder does not exist are dropped, and the rest go to the list of their type
 * with their existing sub-folders. The statement's order by Type and Sequence is what gives each
 * list its search order. The disk is checked during the load, so folders created later are missing
 * until the lists are loaded again.
 */
#include "document/sqlbackend/sqlfolderlists.h"

#include "document/sql/sqlvalue.h"
#include "document/sqlbackend/sqlconnection.h"
#include "document/sqlbackend/sqlscope.h"
#include "foundation/files/pathtext.h"

#include <QFileInfo>

#include <initializer_list>
#include <string>

namespace {

enum PathType : std::int32_t {
    kImageFolders = 1,
    kGraphicFolders = 2,
    kTemplateFolders = 3,
    kBackgroundFolders = 4,
};

// Stored paths are Windows paths; the file system here reads "/".
bool PathExists(const QString& path)
{
    return QFileInfo::exists(QString(path).replace(u'\\', u'/'));
}

bool NamesJobFolder(const QString& path)
{
    return path.contains(QLatin1String("@+")) || path.contains(QLatin1String("@<jobname>"), Qt::CaseInsensitive);
}

// The row's folder, without a trailing separator; false when the row is passed over.
bool ResolveFolder(const QString& stored, const SqlFolderListsJob& job, QString& folder)
{
    QString path;
    // The leading "@" is tested first and switches token replacement off: "@D:\Pics\" becomes
    // "D:\Pics", while "D:\Pics\@+" goes through SubstituteJobTokens.
    if (stored.startsWith(u'@')) {
        path = stored.mid(1);
    } else if (stored.contains(QLatin1String("@+")) || stored.contains(QLatin1String("@<"))) {
        const auto [complete, substituted] = job.SubstituteJobTokens(stored);
        if (!complete)
            return false;
        path = substituted;
    } else {
        path = stored;
    }
    folder = RemoveTrailingBackslash(path);
    return PathExists(folder);
}

// The folder, then each of its sub-folders of the suffixes that exist: the folder's name
// plus the suffix, and the job's folder inside it plus the suffix.
void AddWithSubFolders(QStringList& list, const QString& folder, const QString& safeJobName,
                       std::initializer_list<const char*> suffixes)
{
    // Added unchecked, since ResolveFolder has already found it on disk. With folder "D:\Pics",
    // job "Smith" and suffix "#images", the candidates are "D:\Pics#images" and then the folder
    // "Smith#images" inside "D:\Pics"; both are tried before the next suffix.
    list.append(folder);
    const QString jobFolder = JoinPath(folder, safeJobName);
    for (const char* suffix : suffixes) {
        for (const QString& candidate : {folder + QLatin1String(suffix), jobFolder + QLatin1String(suffix)}) {
            if (PathExists(candidate))
                list.append(candidate);
        }
    }
}

} // namespace

SqlFolderLists LoadSqlFolderLists(SqlConnection& connection, const SqlFolderListsJob& job, bool loadTemplates)
{
    SqlFolderLists lists;
    const std::string statement = "SELECT Type,Path FROM Paths WHERE "
        + SqlScopeFilter(job.SeasonId, job.WorkspaceId, job.AccountId, 0)
        + " AND (Used=0 OR Used=1) ORDER BY Type,Sequence";
    const auto rows = connection.Prepare(statement, 0)->Execute();
    while (rows->Next()) {
        sql::Value typeValue;
        sql::Value pathValue;
        rows->GetColumn(0, &typeValue);
        rows->GetColumn(1, &pathValue);
        const std::int32_t type = typeValue.ToInt();
        const QString stored = pathValue.ToQString();
        // Skipped before ResolveFolder, which saves the token replacement and the disk check.
        if (stored.isEmpty() || (type == kTemplateFolders && !loadTemplates))
            continue;
        QString folder;
        if (!ResolveFolder(stored, job, folder))
            continue;
        switch (type) {
        case kImageFolders:
            AddWithSubFolders(lists.Images, folder, job.SafeJobName, {"#images"});
            break;
        case kGraphicFolders:
            AddWithSubFolders(lists.Graphics, folder, job.SafeJobName, {"#graphics", "#images"});
            break;
        case kBackgroundFolders:
            AddWithSubFolders(lists.Backgrounds, folder, job.SafeJobName, {"#backgrounds", "#images"});
            break;
        case kTemplateFolders:
            lists.Templates.append(folder);
            // Tests the stored path, because the tokens are already replaced in the resolved
            // folder.
            if (NamesJobFolder(stored) && PathExists(folder + QLatin1String("#templates")))
                lists.Templates.append(folder + QLatin1String("#templates"));
            break;
        default:
            break;
        }
    }
    return lists;
}
