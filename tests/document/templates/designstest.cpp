// The template catalogue: what a scan of the folders lists and how rescans, sources and
// watching change it.
#include "document/templates/designcataloguesupport.h"

#include "document/templates/design.h"
#include "document/templates/designcatalogues.h"
#include "document/templates/designs.h"
#include "document/templates/designkinds.h"
#include "document/templates/designtemplate.h"
#include "foundation/failureof.h"
#include "foundation/files/imagepaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace {

using testfailure::FailureOf;

// Collects the titles in the order asked for. The set, not the iterator, does the stepping, and an
// iterator past the last entry is simply not valid.
QStringList Titles(const CDesignSet& set, int order)
{
    QStringList titles;
    for (CDesignSet::Iterator it = set.Begin(order); it.IsValid(); it = set.Next(it))
        titles.append(it.GetTitle());
    return titles;
}

class DesignsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        // The application's folder list is shared by the process. It is emptied so that the scans
        // see the test's own folders alone, and TearDown puts it back.
        m_applicationFolders = GetImagePaths(ImagePathKind::Designs, kApplicationPaths);
        SetImagePaths(ImagePathKind::Designs, kApplicationPaths, {});
    }
    void TearDown() override { SetImagePaths(ImagePathKind::Designs, kApplicationPaths, m_applicationFolders); }

    QString Path(const QString& relative) const { return m_root.filePath(relative); }
    // Unlike Path, this also creates the folder with its parents; one that exists already is no
    // error.
    QString Folder(const QString& relative) const
    {
        EXPECT_TRUE(QDir(m_root.path()).mkpath(relative));
        return Path(relative);
    }

    QTemporaryDir m_root;
    QStringList m_applicationFolders;
};

TEST_F(DesignsTest, OneTitleInTwoFoldersIsOneEntryWithTheFirstPathAndTheLastTexts)
{
    // The counter has to exist before a catalogue gets its source: the last test of the fixture
    // shows that a catalogue stays empty without one. Declared first, it also outlives the
    // catalogue.
    DesignsChangeCounter changes;
    Folder("A");
    Folder("B");
    SaveDesignFile(Path("A/X.qxw"), "From A", "KA");
    SaveDesignFile(Path("B/X.qxw"), "From B", "KB");
    // Neither a file of another kind, nor a plain file, nor one never to be opened is listed.
    SaveDesignFile(Path("strip.qxw"), "A strip", {}, 7);
    QFile plain(Path("notes.qxw"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write("no template");
    plain.close();

    const std::unique_ptr<CDesigns> designs = CreateDesigns();
    designs->SetJobSource(m_root.path());
    // The scan of three folders is announced as one change, not as one for each folder or file.
    EXPECT_EQ(changes.Take(), 1);

    const CDesignSet& set = designs->GetGroupSet();
    EXPECT_EQ(Titles(set, CDesignSet::kInsertionOrder), QStringList{"X"});
    // The folders are walked in the file system's order: the first one met wins the path.
    const QStringList folders = designs->GetFolders();
    ASSERT_EQ(folders.size(), 3);
    EXPECT_EQ(folders[0], QDir::cleanPath(m_root.path()));
    // Whether A or B is met first depends on the file system, so the expectations below are chosen
    // by this flag instead of assuming an order.
    const bool aFirst = folders[1].endsWith("/A");
    // Folders are named relative to the source and found whatever their case: "a" finds A.
    const CDesignSet::Iterator x = set.BeginFolder(aFirst ? "a" : "b");
    ASSERT_TRUE(x.IsValid());
    EXPECT_EQ(x.GetTitle(), "X");
    // The title belongs to one entry, filed under the folder met first, so the other folder has
    // nothing to begin with.
    EXPECT_FALSE(set.BeginFolder(aFirst ? "B" : "A").IsValid());
    // The file read last overwrites the entry's text. With A first, the path stays that of A/X.qxw
    // while the name becomes "From B".
    EXPECT_EQ(set.GetName("x"), aFirst ? "From B" : "From A");
    // The report's lists name every template file, the strip too, but no plain file.
    EXPECT_EQ(designs->GetTemplateCount(0), 1);
    EXPECT_EQ(designs->GetTemplateInfo(0, 0).kind, 7);
    EXPECT_EQ(designs->GetTemplatePath(1, 0), folders[1] + "/X.qxw");
    // The lists for the report keep each file's own data, untouched by the merging of titles: with
    // A first, folder 2 is B and its key is "KB".
    EXPECT_EQ(designs->GetTemplateInfo(2, 0).key, aFirst ? "KB" : "KA");
    // There are folders 0 to 2. An index past the end gives a count of 0 and an empty path instead
    // of an error.
    EXPECT_EQ(designs->GetTemplateCount(3), 0);
    EXPECT_EQ(designs->GetTemplatePath(3, 0), QString());

    EXPECT_FALSE(set.Contains("strip"));
    EXPECT_FALSE(set.Contains("notes"));
    EXPECT_EQ(FailureOf([&] { (void)set.GetName("notes"); }), E_INVALIDARG);
    EXPECT_EQ(FailureOf([&] { (void)set.Begin(2); }), E_INVALIDARG);
    // The set has one title, so the step after it gives an iterator that is not valid. Making it
    // is allowed, as the loop in Titles relies on; reading its title is what fails.
    EXPECT_EQ(FailureOf([&] { (void)set.Next(set.Begin(0)).GetTitle(); }), E_HANDLE);
}

// Only template files are read: a job file in a shared template folder is held open by the
// program that works on it, and a copy of a template under another name is no template to
// offer. The extension's case does not matter.
TEST_F(DesignsTest, OnlyFilesNamedAsTemplatesAreReadAndListed)
{
    const DesignsChangeCounter changes;
    // All four files are written by the same helper, so it is their names and not their contents
    // that decide which are listed.
    SaveDesignFile(Path("Spring.qzh"), "The job");
    SaveDesignFile(Path("class.qxw.bak"), "A copy");
    SaveDesignFile(Path("Upper.QXW"), "Upper");
    SaveDesignFile(Path("lower.qxw"), "Lower");

    const std::unique_ptr<CDesigns> designs = CreateDesigns();
    designs->SetJobSource(m_root.path());
    const CDesignSet& set = designs->GetGroupSet();
    QStringList titles = Titles(set, CDesignSet::kInsertionOrder);
    // The insertion order depends on the file system, so the titles are sorted before the
    // comparison. Ignoring case puts "lower" before "Upper"; a plain sort would put the capital
    // first.
    titles.sort(Qt::CaseInsensitive);
    EXPECT_EQ(titles, (QStringList{"lower", "Upper"}));
    // The designs report's list of the folder holds the two templates only.
    ASSERT_EQ(designs->GetFolders().size(), 1);
    EXPECT_EQ(designs->GetTemplateCount(0), 2);
}

TEST_F(DesignsTest, TwoFilesWhoseNamesDifferOnlyInCaseKeepTheirOwnTexts)
{
    DesignsChangeCounter changes;
    // This needs a file system that tells case apart; otherwise the second save would replace the
    // first file.
    SaveDesignFile(Path("a.qxw"), "Lower", "KL");
    SaveDesignFile(Path("A.qxw"), "Upper", "KU");
    // Written in the same instant, neither file's record may stand for the other.
    const QDateTime written = QFileInfo(Path("a.qxw")).lastModified();
    QFile upper(Path("A.qxw"));
    // The time can be set only on an open file, and ReadWrite opens it without cutting off its
    // contents.
    ASSERT_TRUE(upper.open(QIODevice::ReadWrite));
    ASSERT_TRUE(upper.setFileTime(written, QFileDevice::FileModificationTime));
    upper.close();

    const std::unique_ptr<CDesigns> designs = CreateDesigns();
    designs->SetJobSource(m_root.path());
    ASSERT_EQ(designs->GetTemplateCount(0), 2);
    // Keyed by file name because the order of the two files is not fixed. QString compares with
    // case, so "A.qxw" and "a.qxw" stay separate keys.
    std::map<QString, QString> descriptions;
    for (int i = 0; i < designs->GetTemplateCount(0); ++i)
        descriptions[QFileInfo(designs->GetTemplatePath(0, i)).fileName()] = designs->GetTemplateInfo(0, i).description;
    EXPECT_EQ(descriptions, (std::map<QString, QString>{{"A.qxw", "Upper"}, {"a.qxw", "Lower"}}));
}

TEST_F(DesignsTest, ARenamedTemplateMovesInTheNameOrderOnlyAndATouchedOneIsOpenedAgain)
{
    DesignsChangeCounter changes;
    // The files are dated a minute back, so that the later saves can be given times that clearly
    // differ, without waiting and whatever the resolution of the file system's clock.
    const QDateTime written = QDateTime::currentDateTime().addSecs(-60);
    for (const auto& [title, name] : std::vector<std::pair<QString, QString>>{
             {"one", "Bravo"}, {"two", "Charlie"}, {"three", "Alpha"}}) {
        SaveDesignFile(Path(title + ".qxw"), name);
        SetLastWrite(Path(title + ".qxw"), written);
    }
    const std::unique_ptr<CDesigns> designs = CreateDesigns();
    designs->SetJobSource(m_root.path());
    CDesignSet& set = designs->GetGroupSet();
    // Recorded instead of predicted, since it depends on the order in which the files are found.
    const QStringList inserted = Titles(set, CDesignSet::kInsertionOrder);
    // Sorted by the name inside the template, not by the title: Alpha, Bravo, Charlie are the
    // files three, one, two.
    EXPECT_EQ(Titles(set, CDesignSet::kNameOrder), (QStringList{"three", "one", "two"}));

    // Holding this pointer keeps the first template alive, so the reopened one cannot get the same
    // address and the later comparison is meaningful.
    const std::shared_ptr<CDesign> kept = set.GetDesign("one");
    EXPECT_EQ(set.GetDesign("ONE"), kept);
    // Nothing changed on disk: nothing is read, and the opened template stays.
    EXPECT_FALSE(designs->Reload(false));
    EXPECT_EQ(set.GetDesign("one"), kept);

    SaveDesignFile(Path("one.qxw"), "Delta");
    SetLastWrite(Path("one.qxw"), written.addSecs(30));
    EXPECT_TRUE(designs->Reload(false));
    // With Bravo renamed to Delta, "one" moves from the middle to the end of the name order, and
    // its place in the insertion order stays.
    EXPECT_EQ(Titles(set, CDesignSet::kNameOrder), (QStringList{"three", "two", "one"}));
    EXPECT_EQ(Titles(set, CDesignSet::kInsertionOrder), inserted);
    const std::shared_ptr<CDesign> reopened = set.GetDesign("one");
    EXPECT_NE(reopened, kept);
    EXPECT_EQ(reopened->GetKind(), 4);

    // A template overwritten by something else leaves the catalogue, and its folder stays
    // listed.
    QFile damaged(Path("two.qxw"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.write("overwritten");
    damaged.close();
    // The new time makes the file count as changed, as after the rename above; Reload goes by what
    // changed on disk.
    SetLastWrite(Path("two.qxw"), written.addSecs(40));
    EXPECT_TRUE(designs->Reload(false));
    EXPECT_FALSE(set.Contains("two"));
    EXPECT_EQ(Titles(set, CDesignSet::kNameOrder), (QStringList{"three", "one"}));
}

TEST_F(DesignsTest, ThePageObjectIsTheOrientationPageAskedForOrTheOnlyOne)
{
    const DesignsChangeCounter changes;
    SaveDesignFile(Path("plain.qxw"));
    const std::unique_ptr<CDesignTemplate> turned = CreateDesignTemplate(4);
    ASSERT_TRUE(turned);
    turned->New();
    // Turns the new template's single printable page into a horizontal and a vertical one, so that
    // the two files cover both cases.
    turned->MakeOrientationPages(kVersionPrintable, false);
    ASSERT_TRUE(turned->SaveTo(DesignSource::File(Path("turned.qxw"))));

    const std::unique_ptr<CDesigns> designs = CreateDesigns();
    designs->SetJobSource(m_root.path());
    CDesignSet& set = designs->GetGroupSet();
    const std::shared_ptr<CDesign> plain = set.GetDesign("plain");
    const std::shared_ptr<CDesign> both = set.GetDesign("turned");
    ASSERT_TRUE(both->HasOrientationPages());

    // Pages asked for with false are shared, so equal pointers mean that the set hands out the
    // very page the template keeps. "plain" has no horizontal page and gives its single one.
    EXPECT_EQ(set.GetPageObject("plain", true, kVersionPrintable).Get(), plain->GetPage(false).Get());
    EXPECT_EQ(set.GetPageObject("turned", true, kVersionPrintable).Get(), both->GetHorizontalPage(false).Get());
    EXPECT_EQ(set.GetPageObject("TURNED", false, kVersionPrintable).Get(), both->GetVerticalPage(false).Get());
    EXPECT_NE(both->GetHorizontalPage(false).Get(), both->GetVerticalPage(false).Get());
    // An impossible version fails with E_FAIL even for a known title, while an unknown title gives
    // E_INVALIDARG below.
    for (const int version : {-1, 9})
        EXPECT_EQ(FailureOf([&] { (void)set.GetPageObject("plain", false, version); }), E_FAIL) << version;
    EXPECT_EQ(FailureOf([&] { (void)set.GetPageObject("none", false, kVersionPrintable); }), E_INVALIDARG);
}

TEST_F(DesignsTest, FoldersAreWalkedInOrderAndStayListedWhenTheirTemplatesGo)
{
    DesignsChangeCounter changes;
    // Zeta itself gets no template, only its subfolder does, so Zeta must not turn up in the walk
    // below.
    Folder("Zeta/deep");
    Folder("alpha");
    SaveDesignFile(Path("Zeta/deep/Y.qxw"));
    SaveDesignFile(Path("alpha/Z.qxw"));
    SaveDesignFile(Path("root.qxw"));
    const std::unique_ptr<CDesigns> designs = CreateDesigns();
    designs->SetJobSource(m_root.path());
    const CDesignSet& set = designs->GetGroupSet();
    EXPECT_EQ(set.GetName("Y"), "Y");
    // The walk ignores case: by plain character codes "Zeta" would come before "alpha". An empty
    // name starts the walk, and an empty result ends it.
    EXPECT_EQ(set.NextFolder(""), "alpha");
    EXPECT_EQ(set.NextFolder("ALPHA"), "Zeta/deep");
    EXPECT_EQ(set.NextFolder("Zeta/deep"), "");

    // A folder enters the list through a template and stays there after its last one is gone, even
    // though BeginFolder then finds nothing in it.
    ASSERT_TRUE(QFile::remove(Path("alpha/Z.qxw")));
    EXPECT_TRUE(designs->Reload(false));
    EXPECT_FALSE(set.Contains("Z"));
    EXPECT_FALSE(set.BeginFolder("alpha").IsValid());
    EXPECT_EQ(set.NextFolder(""), "alpha");
}

TEST_F(DesignsTest, ALinkBackUpTheTreeEndsTheScanAndRelativeFoldersLeaveTheCurrentDirectory)
{
    DesignsChangeCounter changes;
    Folder("sub");
    SaveDesignFile(Path("sub/looped.qxw"));
    // The link leads from sub back to the root, so following it blindly would go on through
    // sub/up/sub/up without end.
    ASSERT_TRUE(QFile::link(m_root.path(), Path("sub/up")));
    // A folder named relatively is found beside the program's folder.
    QTemporaryDir besideProgram(QCoreApplication::applicationDirPath() + "/../designs-XXXXXX");
    ASSERT_TRUE(besideProgram.isValid());
    SaveDesignFile(besideProgram.filePath("beside.qxw"));
    // Just the last part of the path is given, so the folder can be found only by looking beside
    // the program's folder, not from the current directory.
    SetImagePaths(ImagePathKind::Designs, kApplicationPaths, {QFileInfo(besideProgram.path()).fileName()});
    const QString current = QDir::currentPath();

    const std::unique_ptr<CDesigns> designs = CreateDesigns();
    designs->SetJobSource(m_root.path());
    EXPECT_EQ(QDir::currentPath(), current);
    EXPECT_EQ(Titles(designs->GetGroupSet(), CDesignSet::kNameOrder), (QStringList{"beside", "looped"}));
    // The root, sub and the folder beside the program. The link adds no fourth entry, and the
    // job's folders come before the application's.
    EXPECT_EQ(designs->GetFolders().size(), 3);
    EXPECT_EQ(designs->GetFolders()[2], QDir::cleanPath(besideProgram.path()));
}

// Whether a second call of a source reads the folders again: a template made between the two
// calls is listed after the second only then.
struct SourceCase {
    const char* name;
    // Run before the templates are made, so that the folders are read while still empty.
    std::function<void(CDesigns&, const QString& root)> first;
    std::function<void(CDesigns&, const QString& root)> second;
    bool rescans;
};

// DesignsTest is a plain fixture, so the parameter is added through WithParamInterface instead of
// TestWithParam, which would bring in a second test base.
class DesignSourceTest : public DesignsTest, public ::testing::WithParamInterface<SourceCase> {};

TEST_P(DesignSourceTest, ReadsTheFoldersAgainOnlyForAnotherSource)
{
    DesignsChangeCounter changes;
    SetImagePaths(ImagePathKind::Designs, kSqlJobPaths, {Folder("database")});
    Folder("workspace");
    const std::unique_ptr<CDesigns> designs = CreateDesigns();
    GetParam().first(*designs, m_root.path());
    // The same title goes into each folder that a source in the table reads, so the check works
    // whichever of them the second call reads.
    SaveDesignFile(Path("database/made.qxw"));
    SaveDesignFile(Path("workspace/made.qxw"));
    SaveDesignFile(Path("made.qxw"));
    // Throws away what the first call announced, so that the count below belongs to the second
    // call alone.
    changes.Take();
    GetParam().second(*designs, m_root.path());
    EXPECT_EQ(designs->GetGroupSet().Contains("made"), GetParam().rescans);
    EXPECT_EQ(changes.Take(), GetParam().rescans ? 1 : 0);
    // TearDown restores the application's list but not this one, so it is cleared here.
    SetImagePaths(ImagePathKind::Designs, kSqlJobPaths, {});
}

void JobFolder(CDesigns& designs, const QString& root) { designs.SetJobSource(root); }
void Workspace(CDesigns& designs, const QString& root) { designs.SetFolderSource("Studio", root + "/workspace", {}); }

// The source's name is compared without case, so "STUDIO" is still "Studio" and nothing is read,
// but the folder in the last argument is compared with case, so x and X are different sources. The
// database is read again on each call, and clearing a source makes even the same folder count as
// new.
INSTANTIATE_TEST_SUITE_P(
    Sources, DesignSourceTest,
    ::testing::Values(
        SourceCase{"SameJobFolder", JobFolder, JobFolder, false},
        SourceCase{"DatabaseAlways", [](CDesigns& d, const QString&) { d.SetDatabaseSource(); },
                   [](CDesigns& d, const QString&) { d.SetDatabaseSource(); }, true},
        SourceCase{"JobFolderAfterDatabase", [](CDesigns& d, const QString&) { d.SetDatabaseSource(); }, JobFolder, true},
        SourceCase{"WorkspaceInOtherCase", Workspace,
                   [](CDesigns& d, const QString& root) { d.SetFolderSource("STUDIO", (root + "/workspace"), {}); }, false},
        SourceCase{"JobFolderInOtherCase",
                   [](CDesigns& d, const QString& root) { d.SetFolderSource("Studio", root + "/workspace", root + "/x"); },
                   [](CDesigns& d, const QString& root) { d.SetFolderSource("Studio", root + "/workspace", root + "/X"); },
                   true},
        SourceCase{"ClearedThenSameJobFolder", JobFolder,
                   [](CDesigns& d, const QString& root) { d.ClearSource(); d.SetJobSource(root); }, true}),
    [](const ::testing::TestParamInfo<SourceCase>& info) { return std::string(info.param.name); });

TEST_F(DesignsTest, WithoutMonitoringNoWatcherRunsAndTheApplicationsFolderListStillRescans)
{
    for (const bool monitor : {true, false}) {
        DesignsChangeCounter changes(monitor);
        const std::unique_ptr<CDesigns> designs = CreateDesigns();
        // The job's folder is not the one that gets the template, so "listed" can come in through
        // the application's list alone.
        designs->SetJobSource(Folder("own"));
        EXPECT_EQ(designs->IsWatching(), monitor);

        Folder("shared");
        SaveDesignFile(Path("shared/listed.qxw"));
        SetImagePaths(ImagePathKind::Designs, kApplicationPaths, {Path("shared")});
        changes.Take();
        // The catalogue is not named here: the call reaches the living ones by itself, with or
        // without a watcher.
        ReloadPathCatalogues();
        EXPECT_TRUE(designs->GetGroupSet().Contains("listed"));
        EXPECT_EQ(changes.Take(), 1);
        // Both the list and the file are undone so that the second round starts as the first one
        // did.
        SetImagePaths(ImagePathKind::Designs, kApplicationPaths, {});
        ASSERT_TRUE(QFile::remove(Path("shared/listed.qxw")));
    }
}

TEST_F(DesignsTest, StoppingTheWatchersEmptiesTheCataloguesAndNothingIsReadWithoutThem)
{
    // Made while no counter exists, so it has no watcher. Setting a source is accepted, but the
    // folder is not read.
    const std::unique_ptr<CDesigns> unwatched = CreateDesigns();
    SaveDesignFile(Path("kept.qxw"));
    unwatched->SetJobSource(m_root.path());
    EXPECT_TRUE(unwatched->GetGroupSet().IsEmpty());
    {
        DesignsChangeCounter changes;
        const std::unique_ptr<CDesigns> designs = CreateDesigns();
        designs->SetJobSource(m_root.path());
        EXPECT_TRUE(designs->GetGroupSet().Contains("kept"));
        // One made before watching started gets its watcher too, and reads with the next
        // source.
        unwatched->SetJobSource({});
        // The source was emptied just before because setting the same job folder twice does not
        // read it again.
        unwatched->SetJobSource(m_root.path());
        EXPECT_TRUE(unwatched->GetGroupSet().Contains("kept"));
    }
    // The counter went away with the block. This catalogue outlives it and must drop its entries
    // instead of showing a list that nothing keeps up to date.
    EXPECT_TRUE(unwatched->GetGroupSet().IsEmpty());
    EXPECT_FALSE(unwatched->IsWatching());
}

} // namespace
