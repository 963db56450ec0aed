// Job files and workspaces: the choice asked for on New, what the chosen workspace gives the
// new job, the code stored with it, and a job whose workspace is gone.
#include "jobfiletest.h"

#include "document/defaultdetailfields.h"
#include "document/templates/designcataloguesupport.h"
#include "document/templates/designs.h"
#include "document/documentevents.h"
#include "document/workspaces/workspace.h"
#include "document/workspaces/workspaceselectdlg.h"
#include "foundation/archive/archivememory.h"
#include "shell/modalrunner.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Runs a real job-file back end through New, Save, Close and Open while the program-wide workspace
// list holds a workspace, and checks what reaches the job and its file. The fixture switches the
// list on and empties it afterwards, and a modal runner stands in for the user at the workspace
// choice. Tests of a new job look at its detail fields, ratios and design catalogue in memory.
// Tests of the stored code close the job first, because the "@Attributes" stream is read from a
// file that nothing holds open. Tests of opening clear the catalogue or the list between close and
// open, so the result can only come from the open.
QString CodeStoredIn(const QByteArray& attributesStream)
{
    ArchiveMemory archive(attributesStream.constData(), static_cast<std::uint32_t>(attributesStream.size()));
    JobAttributes attributes;
    ReadAttributesStream(archive, attributes);
    return attributes.WorkspaceCode;
}

// A workspace with presets of its own, to tell them from the program's defaults.
Workspace OwnWorkspace(std::int32_t flags)
{
    Workspace workspace;
    workspace.Code = QStringLiteral("Studio");
    workspace.Flags = flags;
    // The flag tests only compare this path as text. The test that lists design files puts a real
    // folder in its place.
    workspace.Templates = QStringLiteral("/designs/studio");
    workspace.AspectRatios.Presets.push_back(AspectRatio{0, CObjectID(), QStringLiteral("1:1"), 1, 1, 0xFF, true});
    DetailFieldDef field;
    field.Name = QStringLiteral("Studio room");
    // The field is compared by its name later, because a job replaces the ids of the definitions
    // it takes over.
    workspace.DetailFields.JobFields.Add(field);
    return workspace;
}

// The list behind GetWorkspaceList() outlives a single test, so what a test adds to it must be
// taken out again here. Tests add their own workspaces, since the fixture starts them with the
// list enabled only.
class JobFileWorkspaces : public JobFileTest {
protected:
    JobFileWorkspaces() { GetWorkspaceList().Enabled = true; }
    ~JobFileWorkspaces() override
    {
        // A fixture's destructor also runs after a failed ASSERT, so the next test starts without
        // this one's workspaces.
        GetWorkspaceList().Clear();
        GetWorkspaceList().Enabled = false;
    }

    // Answers the workspace choice with the typed code, or cancels it for none.
    ScopedModalRunner Choose(std::optional<QString> code)
    {
        // The code is captured by value and the fixture by pointer, so the runner may outlive the
        // caller's argument but not the fixture.
        return ScopedModalRunner([this, code](QDialog& dialog) {
            // Counted before the dialog's class is looked at, so a modal dialog of another kind
            // shows up in the number too.
            ++asked;
            auto* select = dynamic_cast<CWorkspaceSelectDlg*>(&dialog);
            if (!select || !code)
                return static_cast<int>(QDialog::Rejected);
            // The text has to be in the edit before accept(), which works with what was typed. The
            // dialog's own result is returned instead of a fixed Accepted, so its verdict on the
            // code reaches the back end.
            select->CodeEdit()->setText(*code);
            select->accept();
            return select->result();
        });
    }

    // A job made at the path with the workspace of the code chosen, saved and closed.
    void MakeJobIn(const QString& path, const QString& code)
    {
        // The runner must be a named local: it has to be in force while NewJob asks. A failed
        // ASSERT below leaves only this function, and the calling test runs on.
        const auto runner = Choose(code);
        ASSERT_TRUE(backEnd.NewJob(path, 0, {}, false));
        ASSERT_TRUE(backEnd.Save());
        ASSERT_TRUE(backEnd.CloseJob());
    }

    // Number of modal dialogs that a runner from Choose has answered.
    int asked = 0;
};

// A cancelled choice must leave no trace: NewJob returns false, no job is open, no file exists at
// the path and listeners hear of no new job.
TEST_F(JobFileWorkspaces, CancellingTheChoiceMakesNoJob)
{
    GetWorkspaceList().Add(OwnWorkspace(0));
    const auto runner = Choose(std::nullopt);
    const QString path = PathOf(QStringLiteral("none.qzh"));
    EXPECT_FALSE(backEnd.NewJob(path, 0, {}, true));
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(backEnd.IsOpen());
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(events.Count<FileNewEvent>(), 0);
}

TEST_F(JobFileWorkspaces, WithWorkspacesOffNothingIsAsked)
{
    GetWorkspaceList().Enabled = false;
    // This runner would cancel the choice, so NewJob can succeed only if it does not ask.
    const auto runner = Choose(std::nullopt);
    ASSERT_TRUE(backEnd.NewJob(PathOf(QStringLiteral("plain.qzh")), 0, {}, true));
    EXPECT_EQ(asked, 0);
    ASSERT_TRUE(backEnd.Save());
    ASSERT_TRUE(backEnd.CloseJob());
    EXPECT_TRUE(CodeStoredIn(StreamOf(PathOf(QStringLiteral("plain.qzh")), QStringLiteral("@Attributes"))).isEmpty());
}

// The code is typed as "studio" but stored as "Studio": the lookup ignores case, and the file gets
// the workspace's own spelling.
TEST_F(JobFileWorkspaces, TheChosenCodeIsStoredAndKeptThroughAnotherSave)
{
    GetWorkspaceList().Add(OwnWorkspace(Workspace::kAllDefaults));
    const QString path = PathOf(QStringLiteral("studio.qzh"));
    MakeJobIn(path, QStringLiteral("studio"));
    EXPECT_EQ(CodeStoredIn(StreamOf(path, QStringLiteral("@Attributes"))), "Studio");
    ASSERT_TRUE(backEnd.OpenJob(path, 0));
    // The workspace is still in the list, so the open has nothing to report.
    EXPECT_TRUE(messages.empty());
    backEnd.SetModified(true);
    ASSERT_TRUE(backEnd.Save());
    ASSERT_TRUE(backEnd.CloseJob());
    // The second save works from a job that was read from the file, so this shows that the open
    // brought the code back into the job.
    EXPECT_EQ(CodeStoredIn(StreamOf(path, QStringLiteral("@Attributes"))), "Studio");
}

// Each bool says whether the program's default, or for templates the job's own source, is expected
// in place of what the workspace brings.
struct FlagCase {
    const char* name;
    std::int32_t flags;
    bool defaultFields;
    bool defaultRatios;
    bool jobTemplates;
};

class JobFileWorkspaceFlags : public JobFileWorkspaces, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(JobFileWorkspaceFlags, ChooseBetweenTheWorkspacesPresetsAndTheDefaults)
{
    const Workspace workspace = OwnWorkspace(GetParam().flags);
    GetWorkspaceList().Add(workspace);
    const auto runner = Choose(workspace.Code);
    // An empty path is enough here, since the checks look at the job in memory and nothing is
    // saved.
    ASSERT_TRUE(backEnd.NewJob(QString(), 0, {}, true));
    const DetailFields& jobFields = backEnd.GetDetailFieldSet().JobFields;
    if (GetParam().defaultFields) {
        EXPECT_EQ(jobFields, GetJobFileDefaultDetailFieldSet().JobFields);
    } else {
        // The job gives the workspace's definitions ids of its own.
        ASSERT_EQ(jobFields.GetCount(), 1);
        EXPECT_EQ(jobFields.GetAt(0).Name, "Studio room");
    }
    EXPECT_EQ(backEnd.JobAspectRatios(), GetParam().defaultRatios ? GetDefaultAspectRatios() : workspace.AspectRatios);
    const CDesigns& designs = *backEnd.GetDesigns();
    // With job templates the catalogue draws on the job itself. Otherwise it is in folder mode and
    // carries the workspace's code and folders.
    if (GetParam().jobTemplates) {
        EXPECT_EQ(designs.GetSourceMode(), CDesigns::kJobSource);
    } else {
        EXPECT_EQ(designs.GetSourceMode(), CDesigns::kFolderSource);
        EXPECT_EQ(designs.GetWorkspace(), "Studio");
        EXPECT_EQ(designs.GetWorkspaceFolders(), "/designs/studio");
    }
}

// Each bit is tried alone, then none and all three together (0x1 | 0x2 | 0x4 = 0x7). With 0x2, for
// example, the fields are the defaults while the ratios and the folders are still the workspace's.
INSTANTIATE_TEST_SUITE_P(Flags, JobFileWorkspaceFlags,
                         ::testing::Values(FlagCase{"None", 0, false, false, false},
                                           FlagCase{"DefaultFields", 0x2, true, false, false},
                                           FlagCase{"DefaultRatios", 0x1, false, true, false},
                                           FlagCase{"JobTemplates", 0x4, false, false, true},
                                           FlagCase{"All", 0x7, true, true, true}),
                         [](const ::testing::TestParamInfo<FlagCase>& info) { return std::string(info.param.name); });

// The listed workspace has flags 0 and would impose its own presets, so the defaults found here
// come from the button and not from a flag.
TEST_F(JobFileWorkspaces, NoWorkspaceTakesTheDefaults)
{
    GetWorkspaceList().Add(OwnWorkspace(0));
    const auto runner = ScopedModalRunner([](QDialog& dialog) {
        // The cast to a reference throws std::bad_cast for a dialog of another class, so a wrong
        // dialog cannot pass as an answer.
        dynamic_cast<CWorkspaceSelectDlg&>(dialog).NoWorkspaceButton()->click();
        return dialog.result();
    });
    const QString path = PathOf(QStringLiteral("default.qzh"));
    ASSERT_TRUE(backEnd.NewJob(path, 0, {}, true));
    EXPECT_EQ(backEnd.GetDetailFieldSet().JobFields, GetJobFileDefaultDetailFieldSet().JobFields);
    EXPECT_EQ(backEnd.GetDesigns()->GetSourceMode(), CDesigns::kJobSource);
    ASSERT_TRUE(backEnd.Save());
    ASSERT_TRUE(backEnd.CloseJob());
    EXPECT_TRUE(CodeStoredIn(StreamOf(path, QStringLiteral("@Attributes"))).isEmpty());
}

// With the "Empty" parameter the job takes neither the one field nor the 1:1 ratio of the
// workspace, although its flags are 0 and would otherwise hand over both.
TEST_F(JobFileWorkspaces, EmptyKeepsTheFieldsAndRatiosAsTheyWere)
{
    GetWorkspaceList().Add(OwnWorkspace(0));
    const auto runner = Choose(QStringLiteral("Studio"));
    NewJobParameters parameters;
    parameters.emplace(QStringLiteral("Empty"), oleauto::Variant(true));
    ASSERT_TRUE(backEnd.NewJob(QString(), 0, parameters, false));
    EXPECT_EQ(backEnd.GetDetailFieldSet().JobFields.GetCount(), 0);
    EXPECT_NE(backEnd.JobAspectRatios(), OwnWorkspace(0).AspectRatios);
}

TEST_F(JobFileWorkspaces, AnUnknownCodeIsToldOnceAtOpenAndKept)
{
    GetWorkspaceList().Add(OwnWorkspace(0));
    const QString path = PathOf(QStringLiteral("orphan.qzh"));
    MakeJobIn(path, QStringLiteral("Studio"));
    // The job was made while the workspace existed. Emptying the list now leaves the file with a
    // code that names nothing.
    GetWorkspaceList().Clear();
    ASSERT_TRUE(backEnd.OpenJob(path, 0));
    // An ASSERT, because the next check indexes the first message.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0],
              "Job file uses a missing workspace with code Studio. Default workspace has been set for now.");
    backEnd.SetModified(true);
    ASSERT_TRUE(backEnd.Save());
    ASSERT_TRUE(backEnd.CloseJob());
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(CodeStoredIn(StreamOf(path, QStringLiteral("@Attributes"))), "Studio");
}

// ownTemplates says whether a templates folder lies beside the job file, and mode is the source
// the catalogue must end up with.
struct OpenSourceCase {
    const char* name;
    std::int32_t flags;
    bool workspaceKnown;
    bool ownTemplates;
    CDesigns::SourceMode mode;
};

class JobFileWorkspaceOpenSource : public JobFileWorkspaces, public ::testing::WithParamInterface<OpenSourceCase> {};

TEST_P(JobFileWorkspaceOpenSource, TheCatalogueTakesTheWorkspacesFoldersOrTheJobsOwn)
{
    GetWorkspaceList().Add(OwnWorkspace(GetParam().flags));
    const QString path = PathOf(QStringLiteral("Spring.qzh"));
    MakeJobIn(path, QStringLiteral("Studio"));
    if (GetParam().ownTemplates) {
        // The folder belongs to the job by name: "Spring.qzh" goes with "Spring#templates" in the
        // same directory.
        ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("Spring#templates")));
    }
    if (!GetParam().workspaceKnown)
        GetWorkspaceList().Clear();
    // Making the job has already given the catalogue a source. Without this the checks could pass
    // on that leftover.
    backEnd.GetDesigns()->ClearSource();
    ASSERT_TRUE(backEnd.OpenJob(path, CTheDocumentQZH::kOpenDesignsSource));
    const CDesigns& designs = *backEnd.GetDesigns();
    EXPECT_EQ(designs.GetSourceMode(), GetParam().mode);
    // The job's own folder is recorded whenever it exists, in folder mode as well, so it does not
    // depend on which source was chosen.
    EXPECT_EQ(designs.GetJobFolder(), GetParam().ownTemplates ? PathOf(QStringLiteral("Spring#templates")) : QString());
    if (GetParam().mode == CDesigns::kFolderSource) {
        EXPECT_EQ(designs.GetWorkspace(), "Studio");
        EXPECT_EQ(designs.GetWorkspaceFolders(), "/designs/studio");
    }
}

// The job's own source is expected for two separate reasons: the workspace's flag asks for it, or
// the workspace is no longer listed, as in the last case, whose flags are 0.
INSTANTIATE_TEST_SUITE_P(
    Jobs, JobFileWorkspaceOpenSource,
    ::testing::Values(OpenSourceCase{"WorkspaceFolders", 0, true, true, CDesigns::kFolderSource},
                      OpenSourceCase{"WorkspaceFoldersNoOwnFolder", 0, true, false, CDesigns::kFolderSource},
                      OpenSourceCase{"JobTemplatesFlag", Workspace::kJobTemplates, true, true, CDesigns::kJobSource},
                      OpenSourceCase{"MissingWorkspace", 0, false, true, CDesigns::kJobSource}),
    [](const ::testing::TestParamInfo<OpenSourceCase>& info) { return std::string(info.param.name); });

TEST_F(JobFileWorkspaces, TheCatalogueListsTheJobsOwnTemplatesFolderThenTheWorkspaces)
{
    DesignsChangeCounter changes;
    QTemporaryDir studio;
    ASSERT_TRUE(studio.isValid());
    Workspace workspace = OwnWorkspace(0);
    workspace.Templates = studio.path();
    GetWorkspaceList().Add(workspace);
    const QString path = PathOf(QStringLiteral("Spring.qzh"));
    MakeJobIn(path, QStringLiteral("Studio"));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("Spring#templates")));
    SaveDesignFile(PathOf(QStringLiteral("Spring#templates/Own.qxw")));
    SaveDesignFile(studio.filePath(QStringLiteral("Shared.qxw")));
    backEnd.GetDesigns()->ClearSource();
    // Drops the changes counted so far, so the 1 expected at the end belongs to the open alone.
    changes.Take();

    ASSERT_TRUE(backEnd.OpenJob(path, CTheDocumentQZH::kOpenDesignsSource));
    const CDesigns& designs = *backEnd.GetDesigns();
    // The order matters: the job's own folder comes before the workspace's. Both sides are
    // compared as cleaned paths.
    EXPECT_EQ(designs.GetFolders(),
              (QStringList{QDir::cleanPath(PathOf(QStringLiteral("Spring#templates"))), QDir::cleanPath(studio.path())}));
    QStringList titles;
    for (CDesignSet::Iterator it = designs.GetGroupSet().Begin(CDesignSet::kInsertionOrder); it.IsValid();
         it = designs.GetGroupSet().Next(it))
        titles.append(it.GetTitle());
    EXPECT_EQ(titles, (QStringList{"Own", "Shared"}));
    // Two folders are read, yet listeners get a single change.
    EXPECT_EQ(changes.Take(), 1);
}

TEST_F(JobFileWorkspaces, WithoutTheDesignsFlagOpenLeavesTheCatalogue)
{
    GetWorkspaceList().Add(OwnWorkspace(0));
    const QString path = PathOf(QStringLiteral("quiet.qzh"));
    MakeJobIn(path, QStringLiteral("Studio"));
    backEnd.GetDesigns()->ClearSource();
    ASSERT_TRUE(backEnd.OpenJob(path, 0));
    // The source is still the cleared one, so an open without the flag sets none, even for a job
    // with a known workspace.
    EXPECT_EQ(backEnd.GetDesigns()->GetSourceMode(), CDesigns::kNoSource);
}

} // namespace
