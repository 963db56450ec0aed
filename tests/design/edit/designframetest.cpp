// The designer's frame: its commands' states, the save question before the template goes,
// opening what is no template, where its file dialogs start, the caption, and close & compact.
#include "platform/designengine/designenginetestsupport.h"
#include "platform/registry/temporarysettings.h"

#include "document/jobfile/jobfiletest.h"
#include "document/templates/designcataloguesupport.h"

#include "design/designcommands.h"
#include "design/designcompact.h"
#include "design/designframe.h"
#include "document/jobcaption.h"
#include "document/jobfile/jobfilestorage.h"
#include "document/settings/appevents.h"
#include "document/templates/designkinds.h"
#include "document/templates/designs.h"
#include "foundation/errors/messagepresenter.h"
#include "foundation/errors/myexception.h"
#include "foundation/files/imagepaths.h"
#include "shell/commandtarget.h"
#include "storage/comptr.h"
#include "storage/storage.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMainWindow>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr int kGroup = 4;

// The open is exclusive, so it fails while anything else still holds the file. A failure is
// recorded but does not stop the test, because a function that returns a value cannot use ASSERT.
// The caller gets an empty pointer and has to check it.
ComPtr<IStorage> OpenStorage(const QString& path)
{
    ComPtr<IStorage> storage;
    // The UTF-16 pointer belongs to the string and is good only while the path is alive and
    // unchanged, which covers this call.
    EXPECT_EQ(StgOpenStorage(reinterpret_cast<const char16_t*>(path.utf16()), STGM_READ | STGM_SHARE_EXCLUSIVE,
                             storage.ReleaseAndGetAddressOf()),
              S_OK);
    return storage;
}

// A file that cannot be opened reads as empty, the same as a file without content.
QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A frame for group templates without a main window around it. Messages go to a list and get a
// prepared answer, so no test waits for a user.
class DesignFrameTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { designenginetest::RegisterEngines(); }
    void SetUp() override
    {
        ASSERT_TRUE(settings.isValid());
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(frame.Create());
        // The lambda reads the answer through the fixture when a message comes up, so a test can
        // change it between two commands without setting a new presenter.
        SetMessagePresenter([this](const UserMessage& message) {
            messages << message.text;
            return answer;
        });
    }
    // The presenter holds a pointer to this fixture and has to go before the fixture does.
    void TearDown() override { SetMessagePresenter({}); }

    // A null state object means that the command is carried out. State() passes an object through
    // the same call, and then the command only reports whether it is enabled and checked.
    void Command(unsigned int id) { ASSERT_TRUE(frame.OnCmdMsg(id, nullptr)) << id; }
    CCmdUI State(unsigned int id)
    {
        CCmdUI ui(id);
        // EXPECT and not ASSERT, since the function returns a value. An unhandled id fails the
        // test but still yields a state.
        EXPECT_TRUE(frame.OnCmdMsg(id, &ui)) << id;
        return ui;
    }
    // A group template saved to a file of the folder, modified again afterwards.
    QString SavedModifiedTemplate(const QString& name)
    {
        // Goes through the command, so it would raise the save question if the frame still held a
        // modified template. Callers start with an empty frame.
        Command(ID_DESIGN_FILE_NEW);
        const QString path = folder.filePath(name);
        EXPECT_TRUE(frame.GetTemplate()->SaveTo(DesignSource::File(path)));
        // Saving leaves the template unmodified. The flag is set again so that the next attempt to
        // replace the template has something to ask about.
        frame.GetTemplate()->SetModified(true);
        return path;
    }

    // Declared ahead of the frame, so both folders exist before the frame is built and outlive it.
    TemporarySettingsFolder settings;
    QTemporaryDir folder;
    CDesignFrame frame{nullptr, kGroup};
    QStringList messages;
    // The answer given to any message. The tests that need a choice set it just before the step
    // that asks.
    QMessageBox::StandardButton answer = QMessageBox::Ok;
};

TEST_F(DesignFrameTest, AGroupTemplateOffersOnlyThePrintableVersionAndItsOrientationPages)
{
    // No template is open yet, so there is nothing to save.
    EXPECT_FALSE(State(ID_DESIGN_FILE_SAVE).IsEnabled());
    Command(ID_DESIGN_FILE_NEW);
    ASSERT_NE(frame.GetTemplate(), nullptr);
    EXPECT_EQ(frame.GetTemplate()->GetKind(), kGroup);
    // Walks the ids as one unbroken range. A command id placed between these two joins the check
    // and is expected to be off for a group template.
    for (unsigned int id = ID_DESIGN_MAKE_PREVIEW; id <= ID_DESIGN_TOGGLE_CUSTOMIZE; ++id) {
        const CCmdUI ui = State(id);
        EXPECT_FALSE(ui.IsEnabled()) << id;
        EXPECT_FALSE(ui.IsChecked()) << id;
    }
    EXPECT_TRUE(State(ID_DESIGN_OPEN_PRINTABLE).IsChecked());
    // The vertical page cannot be shown until the version is split, which the two commands below
    // do in that order.
    EXPECT_FALSE(State(ID_DESIGN_SHOW_VERTICAL).IsEnabled());

    Command(ID_DESIGN_MAKE_ORIENTATION);
    Command(ID_DESIGN_SHOW_VERTICAL);
    EXPECT_EQ(frame.GetPageSelector(), kPageVertical);
    EXPECT_TRUE(State(ID_DESIGN_SHOW_VERTICAL).IsChecked());
    EXPECT_FALSE(State(ID_DESIGN_SHOW_HORIZONTAL).IsChecked());
    // Once split, the version cannot be split again.
    EXPECT_FALSE(State(ID_DESIGN_MAKE_ORIENTATION).IsEnabled());
    // Nothing here had a reason to speak: the New command ran on an empty frame, and the other
    // commands do not replace the template.
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
}

// One answer to the save question and what should follow from it.
struct QuestionCase {
    const char* name;
    QMessageBox::StandardButton answer;
    // Whether the save goes wrong: the template's folder is gone by then.
    bool failingSave;
    // True when the frame must have let the old template go. It is false for Cancel and also for a
    // Yes whose save fails.
    bool goesOn;
};

class SaveQuestion : public DesignFrameTest, public ::testing::WithParamInterface<QuestionCase> {};

// Every way the template can go asks first; Cancel, and Yes with a failed save, keep it.
TEST_P(SaveQuestion, DecidesWhetherTheTemplateMayGo)
{
    const QuestionCase& c = GetParam();
    const QString other = folder.filePath(QStringLiteral("other.qxw"));
    // The open way needs a real template to go to. With a broken file the old template could stay
    // for a reason that has nothing to do with the answer.
    ASSERT_TRUE(NewDesignTemplate(kGroup)->SaveTo(DesignSource::File(other)));
    // The four ways a template can leave the frame. They run one after the other in the same
    // frame, so each round has to clean up behind itself.
    const std::vector<std::pair<const char*, std::function<void()>>> ways = {
        {"new", [this] { Command(ID_DESIGN_FILE_NEW); }},
        {"compact", [this] { Command(ID_DESIGN_CLOSE_COMPACT); }},
        {"open", [this, other] { frame.OpenTemplate(other); }},
        {"exit", [this] {
             // Leaving the application is played in two halves: the frame may veto the event, and
             // only without a veto is the template dropped here. That lets the same before and
             // after comparison serve this way too.
             ExitingEvent exiting;
             frame.OnEvent(nullptr, exiting);
             if (!exiting.Veto)
                 frame.SetDesign(nullptr);
         }},
    };
    for (const auto& [way, run] : ways) {
        // The folder is made anew in each round, because the round before removed it.
        QDir(folder.path()).mkpath(QStringLiteral("sub"));
        const QString path = SavedModifiedTemplate(QStringLiteral("sub/t.qxw"));
        // Must come after the template was saved there. The template now has a file path whose
        // folder is gone, so saving to it fails without any dialog for a new name.
        if (c.failingSave)
            QDir(folder.filePath(QStringLiteral("sub"))).removeRecursively();
        // Kept to recognise the template by its address. It is read through only in the cases
        // where the frame is expected to have kept it.
        const CDesignTemplate* before = frame.GetTemplate();
        messages.clear();
        answer = c.answer;
        run();
        // The case's answer holds only while the way runs. The next round prepares its template
        // under the neutral answer.
        answer = QMessageBox::Ok;
        ASSERT_FALSE(messages.isEmpty()) << way;
        // Only the first message is compared, since a save that fails may add its own report after
        // the question.
        EXPECT_EQ(messages.front(), QStringLiteral("Template design has not been saved. Save?")) << way;
        EXPECT_EQ(frame.GetTemplate() != before, c.goesOn) << way;
        if (!c.goesOn) {
            // A template that stays must still count as modified, or the next attempt to close it
            // would drop the changes without asking.
            EXPECT_TRUE(before->IsModified()) << way;
        }
        QDir(folder.filePath(QStringLiteral("sub"))).removeRecursively();
        // A template that was kept is dropped here, so the New command of the next round finds an
        // empty frame and asks nothing.
        frame.SetDesign(nullptr);
    }
}

// Four answers over four ways make sixteen rounds. YesWithAFailingSave expects the same outcome as
// Cancel.
INSTANTIATE_TEST_SUITE_P(
    Answers, SaveQuestion,
    ::testing::Values(QuestionCase{"Cancel", QMessageBox::Cancel, false, false},
                      QuestionCase{"No", QMessageBox::No, false, true},
                      QuestionCase{"Yes", QMessageBox::Yes, false, true},
                      QuestionCase{"YesWithAFailingSave", QMessageBox::Yes, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Save as offers template files and keeps the old file after a failed save; the main
// window's title shows no template's file.
TEST_F(DesignFrameTest, SaveAsOffersTemplateFilesAndAFailedSaveKeepsTheOldFile)
{
    QMainWindow host;
    // The main window is the parent and owns the frame, so the test does not delete it.
    auto* designer = new CDesignFrame(nullptr, kGroup, &host);
    ASSERT_TRUE(designer->Create());
    host.setCentralWidget(designer);
    // The caption for no job at all. The frame has no document here, so the main window should
    // show just this.
    const QString base = JobCaption(QString());
    ASSERT_FALSE(base.isEmpty());
    ASSERT_TRUE(designer->OnCmdMsg(ID_DESIGN_FILE_NEW, nullptr));

    QString target;
    QStringList offered;
    QString title;
    // Replaces the fixture's presenter, because this test has to look into the file dialog and
    // choose a file in it. Other messages still get the prepared answer.
    SetMessagePresenter([&](const UserMessage& message) {
        if (!message.fileDialog)
            return answer;
        offered = message.fileDialog->nameFilters();
        title = message.fileDialog->windowTitle();
        return AnswerFileChoice(message, QStringList{target});
    });
    // The presenter holds the target by reference, so it has to be set before the command that
    // opens the dialog.
    target = folder.filePath(QStringLiteral("Class.qxw"));
    ASSERT_TRUE(designer->OnCmdMsg(ID_DESIGN_FILE_SAVE_AS, nullptr));
    ASSERT_FALSE(offered.isEmpty());
    EXPECT_EQ(offered.front(), QStringLiteral("Template files (*.qxw)"));
    EXPECT_EQ(title, QStringLiteral("Save template"));
    EXPECT_TRUE(QFile::exists(target));
    EXPECT_FALSE(designer->GetTemplate()->IsModified());
    EXPECT_EQ(designer->GetTemplate()->GetSource().path, target);

    const QString saved = target;
    designer->GetTemplate()->SetModified(true);
    // No such folder exists, so the file cannot be created and the save fails after the name was
    // chosen.
    target = folder.filePath(QStringLiteral("gone/Team.qxw"));
    SetMessagePresenter([&](const UserMessage& message) {
        if (!message.fileDialog) {
            messages << message.text;
            return QMessageBox::Ok;
        }
        return AnswerFileChoice(message, QStringList{target});
    });
    ASSERT_TRUE(designer->OnCmdMsg(ID_DESIGN_FILE_SAVE_AS, nullptr));
    // The failure has to be reported to the user and not only be visible in the state checked
    // below.
    EXPECT_FALSE(messages.isEmpty());
    EXPECT_TRUE(designer->GetTemplate()->IsModified());
    EXPECT_FALSE(QFile::exists(target));
    // The new name is taken over only after a save that worked. Otherwise a later plain Save would
    // go to a path that holds no file.
    EXPECT_EQ(designer->GetTemplate()->GetSource().path, saved);
    designer->ShowFrame();
    EXPECT_EQ(host.windowTitle(), base);
}

// The designer on a job file whose catalogue reads the first template path: the file dialogs
// start there, a template saved where the dialog starts is listed for the job, and the main
// window keeps the job's caption whatever template is open.
class DesignFrameOnJobTest : public JobFileTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(templates.isValid());
        designenginetest::RegisterEngines();
        // The folders are application-wide, so the current ones are remembered before the
        // temporary folder replaces them, and TearDown puts them back.
        m_applicationFolders = GetImagePaths(ImagePathKind::Designs, kApplicationPaths);
        SetImagePaths(ImagePathKind::Designs, kApplicationPaths, {templates.path()});
        // The back end belongs to the fixture. The empty deleter keeps the shared pointer from
        // destroying it when the document lets go.
        document.SetImpl(std::shared_ptr<CTheDocumentImpl>(&backEnd, [](CTheDocumentImpl*) {}));
        ASSERT_TRUE(backEnd.NewJob(PathOf(QStringLiteral("Spring.qzh")), 0, {}, false));
        document.GetDesigns()->SetJobSource(QString());
        designer = new CDesignFrame(&document, kGroup, &host);
        ASSERT_TRUE(designer->Create());
        // The main window takes ownership, and the raw member stays good for as long as the host
        // lives.
        host.setCentralWidget(designer);
    }
    void TearDown() override
    {
        // The document drops its pointer to the back end while the back end still exists.
        document.SetImpl(nullptr);
        SetImagePaths(ImagePathKind::Designs, kApplicationPaths, m_applicationFolders);
    }

    DesignsChangeCounter changes;
    QTemporaryDir templates;
    QMainWindow host;
    CDesignFrame* designer = nullptr;

private:
    QStringList m_applicationFolders;
};

TEST_F(DesignFrameOnJobTest, TheFileDialogsStartWhereTheCatalogueLooksAndTheTitleShowsTheJob)
{
    QStringList titles;
    QStringList folders;
    QString name;
    // Picks a file in whatever folder the dialog opened in, without leading it anywhere. The file
    // can therefore appear in the template folder only if the dialog started there.
    SetMessagePresenter([&](const UserMessage& message) {
        if (!message.fileDialog)
            return QMessageBox::Ok;
        titles << message.fileDialog->windowTitle();
        const QString shown = message.fileDialog->directory().absolutePath();
        folders << shown;
        return AnswerFileChoice(message, QStringList{QDir(shown).filePath(name)});
    });
    // A foreign title, so the caption seen after ShowFrame must have been written by it and cannot
    // be left over.
    host.setWindowTitle(QStringLiteral("elsewhere"));
    designer->ShowFrame();
    const QString caption = JobCaption(document.GetJobFileName());
    EXPECT_EQ(host.windowTitle(), caption);

    ASSERT_TRUE(designer->OnCmdMsg(ID_DESIGN_FILE_NEW, nullptr));
    name = QStringLiteral("Class.qxw");
    // The new template has no file yet, so a plain Save has to ask for a name, with the same
    // dialog title as Save as.
    ASSERT_TRUE(designer->OnCmdMsg(ID_DESIGN_FILE_SAVE, nullptr));
    EXPECT_EQ(titles, QStringList{QStringLiteral("Save template")});
    EXPECT_EQ(folders, QStringList{QDir(templates.path()).absolutePath()});
    EXPECT_TRUE(QFile::exists(templates.filePath(name)));
    document.GetDesigns()->Reload(false);
    // The set lists the template by its file name without the extension: Class.qxw is found as
    // Class.
    EXPECT_TRUE(document.GetDesigns()->GetGroupSet().Contains(QStringLiteral("Class")));
    EXPECT_EQ(host.windowTitle(), caption);

    // The template was saved just above, so opening another one raises no save question, and the
    // dialog is the second one recorded.
    ASSERT_TRUE(designer->OnCmdMsg(ID_DESIGN_FILE_OPEN, nullptr));
    // value(1) gives an empty string if the second dialog did not appear, so the check fails
    // instead of reading past the end of the list.
    EXPECT_EQ(titles.value(1), QStringLiteral("Open template"));
    EXPECT_EQ(folders.value(1), QDir(templates.path()).absolutePath());
    EXPECT_EQ(designer->GetTemplate()->GetSource().path, templates.filePath(name));
    designer->HideFrame();
    host.setWindowTitle(QStringLiteral("elsewhere"));
    designer->ShowFrame();
    EXPECT_EQ(host.windowTitle(), caption);
}

TEST_F(DesignFrameTest, AFileThatIsNoTemplateIsReportedOnce)
{
    const QString path = folder.filePath(QStringLiteral("notes.qxw"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a template");
    // Closing writes out what is buffered, so the frame reads the whole text.
    file.close();
    EXPECT_FALSE(frame.OpenTemplate(path));
    // The whole list is compared, so a second report of the same failure, say from an inner and an
    // outer handler, would fail the test.
    EXPECT_EQ(messages, QStringList{QStringLiteral("Cannot open template file!")});
    EXPECT_EQ(frame.GetTemplate(), nullptr);
}

TEST_F(DesignFrameTest, CloseAndCompactKeepsTheStreamsAndLeavesNoCopy)
{
    const QString path = SavedModifiedTemplate(QStringLiteral("t.qxw"));
    // Without this the close would first ask the save question, and the empty message list
    // expected below would not hold.
    frame.GetTemplate()->SetModified(false);
    const QString reference = folder.filePath(QStringLiteral("reference.qxw"));
    // Taken before the command, because compacting replaces the file at the original path.
    ASSERT_TRUE(QFile::copy(path, reference));

    Command(ID_DESIGN_CLOSE_COMPACT);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    EXPECT_EQ(frame.GetTemplate(), nullptr);
    // The compacted copy is written beside the template under its name plus .cmp and has to be
    // gone once it has taken the template's place.
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".cmp")));
    // An exclusive open, so it also shows that the closed frame no longer holds the file.
    const ComPtr<IStorage> compacted = OpenStorage(path);
    const ComPtr<IStorage> original = OpenStorage(reference);
    ASSERT_TRUE(compacted.Get() && original.Get());
    // Compares the storages and streams inside, not the bytes of the files, since compacting is
    // meant to change how the content is laid out on disk.
    EXPECT_EQ(jobfile::CompareElementTrees(compacted.Get(), original.Get()), S_OK);
}

TEST_F(DesignFrameTest, ATemplateNeverSavedCannotBeCompacted)
{
    Command(ID_DESIGN_FILE_NEW);
    // The list of files before the command, to show that a refused compaction writes nothing into
    // the folder.
    const QStringList before = QDir(folder.path()).entryList(QDir::Files);
    Command(ID_DESIGN_CLOSE_COMPACT);
    EXPECT_EQ(messages.size(), 1);
    // The template is closed even though there is no file to compact.
    EXPECT_EQ(frame.GetTemplate(), nullptr);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), before);
    // A template without a file has an empty path, and adding the suffix to it gives the bare name
    // .cmp. Such a file would land in the working directory, where the listing above does not
    // look.
    EXPECT_FALSE(QFile::exists(QStringLiteral(".cmp")));
}

// A failed replacement must neither lose nor change the template, and takes its copy away.
TEST_F(DesignFrameTest, AFailedReplacementKeepsTheTemplateAsItWas)
{
    const QString path = SavedModifiedTemplate(QStringLiteral("t.qxw"));
    // Lets go of the template so that only the compaction works on the file.
    frame.SetDesign(nullptr);
    const QByteArray bytes = Contents(path);
    // The second argument takes the place of the step that puts the copy over the template. It
    // reports access denied and touches nothing, and the failed result has to come out as an
    // exception.
    EXPECT_THROW(CompactDesignFile(path, [](const QString&, const QString&) -> HRESULT { return STG_E_ACCESSDENIED; }),
                 CMyException);
    // Here the bytes are compared and not just the streams, because a replacement that failed may
    // not have rewritten the file at all.
    EXPECT_EQ(Contents(path), bytes);
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".cmp")));
}

} // namespace
