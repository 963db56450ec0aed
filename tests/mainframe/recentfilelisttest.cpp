/*
 * Checks the list of recently opened jobs: how it orders, finds, shortens and stores its entries,
 * and how it fills the File menu. Every test works on a list of four entries over a temporary
 * settings folder, so entries go to the profile only when WriteList is called there. SQL job names
 * are compared exactly, while job files are compared by full path without regard to case.
 */
#include "frametestsupport.h"

#include "mainframe/commandids.h"
#include "mainframe/recentfilelist.h"

#include "foundation/files/filesystem.h"
#include "registry/profile.h"
#include "shell/commandtarget.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QMenu>

namespace {

class RecentFileList : public ::testing::Test {
protected:
    RecentFileList()
        : m_list(ID_FILE_MRU_FILE1, QStringLiteral("Recent File List"), QStringLiteral("File%1"), 4, 30)
    {
    }

    // Reads all slots, used or not, so an empty slot appears as "" and the expected lists have
    // four entries even when fewer jobs were added.
    QStringList Entries() const
    {
        QStringList entries;
        for (int i = 0; i < m_list.GetSize(); ++i)
            entries.append(m_list[i]);
        return entries;
    }

    // Declared before the list, so the temporary settings are in place when the list is made and
    // outlive it.
    TemporarySettingsFolder m_settings;
    CMyRecentFileList m_list;
};

TEST_F(RecentFileList, KeepsFourEntriesMostRecentFirst)
{
    for (const char* name : {"SQL:A", "SQL:B", "SQL:C", "SQL:D", "SQL:E"})
        m_list.Add(QString::fromLatin1(name));
    EXPECT_EQ(Entries(), QStringList({"SQL:E", "SQL:D", "SQL:C", "SQL:B"}));
}

// A job that is already listed moves up instead of taking a second slot, so three adds fill two
// entries.
TEST_F(RecentFileList, MovesAReopenedJobToTheTop)
{
    for (const char* name : {"SQL:A", "SQL:B", "SQL:A"})
        m_list.Add(QString::fromLatin1(name));
    EXPECT_EQ(Entries(), QStringList({"SQL:A", "SQL:B", "", ""}));
}

TEST_F(RecentFileList, TellsSqlJobNamesApartByCase)
{
    m_list.Add(QStringLiteral("SQL:A"));
    m_list.Add(QStringLiteral("sql:a"));
    // "sql:a" is no SQL job name: it names a job file, kept by its full path.
    QString file = QStringLiteral("sql:a");
    MakeFullPath(file);
    EXPECT_EQ(Entries(), QStringList({file, "SQL:A", "", ""}));
}

// The "/./" is resolved and the case ignored, so the third add finds the first entry. It moves to
// the top and takes the newer spelling.
TEST_F(RecentFileList, FindsAJobFileAgainByItsFullPathWithoutCase)
{
    const QString path = QDir::tempPath() + QStringLiteral("/Spring.qzh");
    m_list.Add(path);
    m_list.Add(QStringLiteral("SQL:B"));
    m_list.Add(QDir::tempPath() + QStringLiteral("/./SPRING.qzh"));
    EXPECT_EQ(Entries(), QStringList({QDir::tempPath() + QStringLiteral("/SPRING.qzh"), "SQL:B", "", ""}));
}

// Before the removals the list reads SQL:B, SQL:a, the path, SQL:A. The path is found through
// another spelling, SQL:A goes without touching SQL:a, and a name that is not listed changes
// nothing.
TEST_F(RecentFileList, RemovesAJobByItsNameAsAddFindsIt)
{
    const QString path = QDir::tempPath() + QStringLiteral("/Spring.qzh");
    for (const QString& name : {QStringLiteral("SQL:A"), path, QStringLiteral("SQL:a"), QStringLiteral("SQL:B")})
        m_list.Add(name);
    m_list.Remove(QDir::tempPath() + QStringLiteral("/./SPRING.qzh"));
    m_list.Remove(QStringLiteral("SQL:A"));
    m_list.Remove(QStringLiteral("SQL:Nowhere"));
    EXPECT_EQ(Entries(), QStringList({"SQL:B", "SQL:a", "", ""})) << "the entries below move up";
}

TEST_F(RecentFileList, IsKeptInItsSection)
{
    m_list.Add(QStringLiteral("SQL:A"));
    m_list.Add(QStringLiteral("SQL:B"));
    m_list.WriteList();
    EXPECT_EQ(GetProfileString(QStringLiteral("Recent File List"), QStringLiteral("File1")), QStringLiteral("SQL:B"));
    // Two entries were written, so File3 has no value and the default comes back.
    EXPECT_EQ(GetProfileString(QStringLiteral("Recent File List"), QStringLiteral("File3"), QStringLiteral("none")),
              QStringLiteral("none"));

    CMyRecentFileList again(ID_FILE_MRU_FILE1, QStringLiteral("Recent File List"), QStringLiteral("File%1"), 4, 30);
    again.ReadList();
    EXPECT_EQ(again[0], QStringLiteral("SQL:B"));
    EXPECT_EQ(again[1], QStringLiteral("SQL:A"));
}

// With "/jobs" the second path would have 32 characters, over the limit of 30;
// "/.../2024/spring/Spring.qzh" has 27. The other folder is too long by itself, so only the file
// name remains. An empty slot has an empty display name.
TEST_F(RecentFileList, ShortensALongPathToItsLastFolders)
{
    m_list.Add(QStringLiteral("/srv/studio/jobs/2024/spring/Spring.qzh"));
    m_list.Add(QStringLiteral("/srv/a-folder-name-longer-than-thirty/Autumn.qzh"));
    EXPECT_EQ(m_list.GetDisplayName(0), QStringLiteral("&1 /.../Autumn.qzh"));
    EXPECT_EQ(m_list.GetDisplayName(1), QStringLiteral("&2 /.../2024/spring/Spring.qzh"));
    EXPECT_EQ(m_list.GetDisplayName(2), QString());
}

TEST_F(RecentFileList, ShowsItsEntriesInTheFileMenu)
{
    QMenu menu;
    menu.addAction(QStringLiteral("Save"))->setData(ID_FILE_SAVE);
    QAction* first = menu.addAction(QStringLiteral("Recent files"));
    first->setData(ID_FILE_MRU_FILE1);
    menu.addSeparator();

    m_list.Add(QStringLiteral("SQL:Spring & Summer:K1"));
    m_list.Add(QStringLiteral("SQL:A very long job name that does not fit:K2"));
    CCmdUI ui(ID_FILE_MRU_FILE1, first, &menu);
    m_list.UpdateMenu(ui, nullptr);
    QStringList texts;
    for (const QAction* item : menu.actions())
        texts.append(item->isSeparator() ? QStringLiteral("-") : item->text());
    // The ampersand of the job name is doubled, or the menu would take it for an access key. The
    // second entry is a new item directly after the first and has the next command id.
    EXPECT_EQ(texts, QStringList({"Save", "&1 SQL:A very long job name that does not fit:K2",
                                  "&2 SQL:Spring && Summer:K1", "-"}));
    EXPECT_EQ(CommandIdOf(menu.actions().at(2)), ID_FILE_MRU_FILE1 + 1);

    // Removing index 0 twice empties the list. The added item then goes, and the first one gets
    // its original text back and is disabled.
    m_list.Remove(0);
    m_list.Remove(0);
    CCmdUI empty(ID_FILE_MRU_FILE1, first, &menu);
    m_list.UpdateMenu(empty, nullptr);
    EXPECT_EQ(menu.actions().size(), 3);
    EXPECT_EQ(first->text(), QStringLiteral("Recent files"));
    EXPECT_FALSE(empty.IsEnabled());
}

} // namespace
