#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <utility>

class SqlConnection;

// The folders in which an SQL job's image, graphic, background and template files are
// looked for, in the order they are searched; a folder may appear more than once.
struct SqlFolderLists {
    QStringList Images;
    QStringList Graphics;
    QStringList Backgrounds;
    QStringList Templates;
};

// The open job, as the folder lists need it: its scope (0 for a level it does not have),
// its safe name, and the back end's replacement of the job tokens in a folder path, which
// also tells whether every token had a value.
struct SqlFolderListsJob {
    std::int32_t SeasonId = 0;
    std::int32_t WorkspaceId = 0;
    std::int32_t AccountId = 0;
    QString SafeJobName;
    std::function<std::pair<bool, QString>(const QString& path)> SubstituteJobTokens;
};

// Reads the job's folder lists from the Paths rows of types 1 (images), 2 (graphics),
// 3 (templates, only when loadTemplates) and 4 (backgrounds) that apply to the job's scope
// and to no single job, with Used 0 or 1, by type and Sequence. A path beginning with "@" is
// taken as it stands after that "@"; any other has its job tokens replaced, and a row with a
// token without a value is passed over. Each existing folder (a trailing separator dropped)
// is added, followed by those of its job sub-folders that exist: "#images" for images;
// "#graphics" and then "#images" for graphics; "#backgrounds" and then "#images" for
// backgrounds, each as the folder's name plus the suffix and as the job's folder inside it
// plus the suffix; for templates the folder's name plus "#templates" when the row named
// the job's folder ("@+" or "@<jobname>"). A failing statement passes on its sql::Error.
SqlFolderLists LoadSqlFolderLists(SqlConnection& connection, const SqlFolderListsJob& job, bool loadTemplates);
