// The job-file back end's object and its lifecycle: new, untitled, save, close, the question
// before closing, names, keys and events.
#include "jobfiletest.h"

#include "document/documentevents.h"
#include "document/jobfile/jobfilesettings.h"
#include "document/jobfile/qzhstreams.h"
#include "document/jobselectionevents.h"
#include "foundation/archive/archivememory.h"
#include "foundation/archive/base64.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>

#include <ios>
#include <ostream>
#include <string>
#include <sys/stat.h>

namespace {

using JobFileLifecycle = JobFileTest;

// The getters must answer with empty text before any job exists, and reopening has nothing to work
// on and reports failure.
TEST_F(JobFileLifecycle, WithNoJobOpenTheNamesAreEmpty)
{
    EXPECT_FALSE(backEnd.IsOpen());
    EXPECT_EQ(backEnd.GetJobTitle(), QString());
    EXPECT_EQ(backEnd.GetJobFileName(), QString());
    EXPECT_EQ(backEnd.GetPathName(), QString());
    EXPECT_FALSE(backEnd.ReopenJob(0));
}

TEST_F(JobFileLifecycle, AnUntitledJobLivesInATemporaryFileOfTheJobFileFolder)
{
    // An empty path is what makes the job untitled; no dialog is shown at this point.
    ASSERT_TRUE(backEnd.NewJob(QString(), 0, {}, false));
    EXPECT_TRUE(backEnd.IsOpen());
    EXPECT_TRUE(backEnd.IsUntitled());
    EXPECT_FALSE(backEnd.IsModified());
    EXPECT_EQ(backEnd.GetJobTitle(), QStringLiteral("<untitled>"));
    EXPECT_EQ(backEnd.GetJobFileName(), QStringLiteral("<untitled>"));
    // The placeholder is only for display. The path stays empty, which is how a caller can tell
    // that the job has no file of its own yet.
    EXPECT_EQ(backEnd.GetPathName(), QString());
    const QStringList files = QDir(folder.path()).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    // The temporary name is "~vq", hexadecimal digits and ".tmp".
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^~vq[0-9A-Fa-f]+\\.tmp$")).match(files[0]).hasMatch())
        << files[0].toStdString();
    EXPECT_EQ(events.Count<FileNewEvent>(), 1);
    EXPECT_EQ(events.Count<QueuesSelectedEvent>(), 1);
}

TEST_F(JobFileLifecycle, SavingAnUntitledJobAsksForThePathAndTheTemporaryFileGoes)
{
    ASSERT_TRUE(backEnd.NewJob(QString(), 0, {}, false));
    const QString path = PathOf(QStringLiteral("Spring.qzh"));
    // Answers are queued before the call that shows the dialog. With an empty queue the dialog
    // counts as cancelled, which other tests here rely on.
    dialogAnswers.push_back(QStringList{path});
    ASSERT_TRUE(backEnd.Save());
    EXPECT_EQ(dialogTitles, std::vector<QString>{QStringLiteral("New job")});
    EXPECT_FALSE(backEnd.IsUntitled());
    EXPECT_EQ(backEnd.GetPathName(), path);
    EXPECT_EQ(backEnd.GetJobTitle(), QStringLiteral("Spring"));
    EXPECT_EQ(backEnd.GetJobFileName(), QStringLiteral("Spring.qzh"));
    // Saving also remembers the folder of the chosen path, with a closing slash, in the job-file
    // settings.
    EXPECT_EQ(GetJobFileSettings().FilesPath, folder.path() + u'/');
    ASSERT_TRUE(backEnd.CloseJob());
    // Checked after the close, when the job file must be the only file left in the folder.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("Spring.qzh")});
}

// The process's umask for the guard's life.
class UmaskGuard {
public:
    // umask() sets the new mask and returns the old one, which is kept for the destructor.
    explicit UmaskGuard(mode_t mask) : m_before(::umask(mask)) {}
    // The mask belongs to the whole process, so without this the tests that run later would create
    // their files under it.
    ~UmaskGuard() { ::umask(m_before); }
    // A copy would put the old mask back a second time, perhaps while another guard is in force.
    UmaskGuard(const UmaskGuard&) = delete;
    UmaskGuard& operator=(const UmaskGuard&) = delete;

private:
    mode_t m_before;
};

// Masking with 07777 drops the file type and keeps the permission bits. If stat fails, the test is
// marked as failed and the zeroed structure gives 0.
mode_t PermissionsOf(const QString& path)
{
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    return st.st_mode & 07777;
}

// A mask to run under, with the name the test gets.
struct UmaskCase {
    const char* name;
    mode_t umask;
};

// GoogleTest finds this by its name and prints the case with it; otherwise it would show the raw
// bytes of the structure.
void PrintTo(const UmaskCase& c, std::ostream* os) { *os << c.name; }

// The fixture already has the GoogleTest base class, so only the parameter interface is added.
// TestWithParam would bring in that base a second time.
class FirstSavePermissions : public JobFileTest, public ::testing::WithParamInterface<UmaskCase> {};

// An untitled job lives in a private temporary file until its first save; the job file it
// then becomes must be like any other new file of the user, and like one Save As makes.
TEST_P(FirstSavePermissions, AreThoseOfANewFileOfTheUser)
{
    const UmaskGuard umask(GetParam().umask);
    // What a program gets when it creates a file with 0666: mask 022 gives 0644, 027 gives 0640,
    // 002 gives 0664 and 077 gives 0600.
    const mode_t expected = 0666 & ~GetParam().umask;
    ASSERT_TRUE(backEnd.NewJob(QString(), 0, {}, false));
    const QString first = PathOf(QStringLiteral("first.qzh"));
    dialogAnswers.push_back(QStringList{first});
    // The two ways to a named file are taken in turn: this save gives the temporary job its path,
    // and the save as below makes a second file from a job that already has one.
    ASSERT_TRUE(backEnd.Save());
    const QString second = PathOf(QStringLiteral("second.qzh"));
    dialogAnswers.push_back(QStringList{second});
    ASSERT_TRUE(backEnd.SaveJobAs());
    ASSERT_TRUE(backEnd.CloseJob());
    // The message repeats the mode in octal, since the comparison itself prints decimal numbers.
    EXPECT_EQ(PermissionsOf(first), expected) << std::oct << PermissionsOf(first);
    EXPECT_EQ(PermissionsOf(second), expected) << std::oct << PermissionsOf(second);
}

INSTANTIATE_TEST_SUITE_P(, FirstSavePermissions,
                         ::testing::Values(UmaskCase{"Usual", 022}, UmaskCase{"GroupReadsOnly", 027},
                                           UmaskCase{"GroupWrites", 002}, UmaskCase{"Private", 077}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(JobFileLifecycle, AnUntitledJobThatIsNotSavedLeavesNoFileBehind)
{
    ASSERT_TRUE(backEnd.NewJob(QString(), 0, {}, false));
    EXPECT_FALSE(backEnd.Save()); // the dialog is cancelled
    EXPECT_TRUE(backEnd.IsUntitled());
    // Nothing was changed in the job, and the close goes through without a save; it removes the
    // temporary file itself.
    ASSERT_TRUE(backEnd.CloseJob());
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(JobFileLifecycle, ANewJobFileSavedAndClosedHoldsTheJobWideStreams)
{
    const QString path = PathOf(QStringLiteral("job.qzh"));
    MakeSavedJob(path);
    QStringList names = RootElements(path);
    // Sorting makes the comparison independent of the order in which the file lists its elements;
    // "#" sorts before "@".
    names.sort();
    EXPECT_EQ(names, (QStringList{"#Group", "@AspectRatios", "@Attributes", "@Backgrounds", "@Details", "@Graphics", "@Header",
                                  "@HeightSettings", "@ImageViews", "@Masks", "@Offer", "@Products", "@Usage"}));
    // The header is taken from the closed file before it is opened again, so the checks below also
    // show that opening keeps the id and the key.
    const QByteArray header = StreamOf(path, QStringLiteral("@Header"));
    EXPECT_EQ(header.left(8), QByteArray::fromHex("40717A6840000001"));
    ASSERT_TRUE(backEnd.OpenJob(path, 0));
    const std::string id = backEnd.GetJobGlobalId();
    // The 16 bytes of the file id are 128 bits; at 6 bits a character that takes 22 characters,
    // without padding.
    EXPECT_EQ(id.size(), 22u);
    // The alphabet has "-" and "_" where plain Base64 has "+" and "/".
    EXPECT_EQ(id.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
              std::string::npos);
    const QzhHeader read = HeaderOf(header);
    EXPECT_EQ(id, EncodeDigest(read.FileId));
    EXPECT_EQ(read.FileKey, backEnd.GetJobKey());
    EXPECT_EQ(read.FileKey.size(), 8);
}

TEST_F(JobFileLifecycle, TheOpenCountIsOneAtCreationAndGrowsWithEachOpen)
{
    const QString path = PathOf(QStringLiteral("job.qzh"));
    MakeSavedJob(path);
    EXPECT_EQ(HeaderOf(StreamOf(path, QStringLiteral("@Header"))).OpenCount, 1u);
    for (std::uint32_t expected : {2u, 3u}) {
        ASSERT_TRUE(backEnd.OpenJob(path, 0));
        // The raised count reaches the file only with a save, so the job is marked as changed and
        // saved in each round. One opening counts once: 1 becomes 2, then 3.
        backEnd.SetModified();
        ASSERT_TRUE(backEnd.Save());
        ASSERT_TRUE(backEnd.CloseJob());
        EXPECT_EQ(HeaderOf(StreamOf(path, QStringLiteral("@Header"))).OpenCount, expected);
    }
}

TEST_F(JobFileLifecycle, ClosingWithoutSavingLeavesTheFileAsItWasLastSaved)
{
    const QString path = PathOf(QStringLiteral("job.qzh"));
    MakeSavedJob(path);
    // All streams are compared, not just the header, so that even the open count raised by the
    // opening may not leak into the file.
    const FileStreams saved = ReadFileStreams(path);
    ASSERT_TRUE(backEnd.OpenJob(path, 0));
    // A new key changes the job and marks it as modified. CloseJob neither asks nor saves under
    // these settings; the question belongs to SaveModified.
    backEnd.NewJobKey();
    EXPECT_TRUE(backEnd.IsModified());
    ASSERT_TRUE(backEnd.CloseJob());
    EXPECT_EQ(ReadFileStreams(path), saved);
}

TEST_F(JobFileLifecycle, CloseSignalsAndEventsComeAroundTheClose)
{
    MakeSavedJob(PathOf(QStringLiteral("job.qzh")));
    ASSERT_TRUE(backEnd.OpenJob(PathOf(QStringLiteral("job.qzh")), 0));
    QSignalSpy closing(&backEnd, &CTheDocumentImpl::fileClosing);
    QSignalSpy closed(&backEnd, &CTheDocumentImpl::fileClosed);
    // Drops the events of the opening, so that only those of the close are compared.
    events.types.clear();
    ASSERT_TRUE(backEnd.CloseJob());
    EXPECT_EQ(closing.count(), 1);
    EXPECT_EQ(closed.count(), 1);
    // Listeners are frozen before they hear of the closing and released only after the close, so
    // the order matters as much as the set.
    const std::vector<const std::type_info*> expected = {&typeid(FileFreezeEvent), &typeid(FileClosingEvent),
                                                         &typeid(FileCloseEvent), &typeid(FileUnfreezeEvent)};
    EXPECT_EQ(events.types.size(), expected.size());
    // The size check above does not end the test, so the loop stops at the shorter list. The type
    // objects are compared by value because one type's object need not have one address.
    for (std::size_t i = 0; i < std::min(expected.size(), events.types.size()); ++i)
        EXPECT_EQ(*events.types[i], *expected[i]) << i;
    EXPECT_TRUE(backEnd.CloseJob()); // nothing open: nothing to do
}

// An answer to the question, whether the caller may go on, and whether the change reaches the
// file. "No" lets the caller go on although nothing was saved.
struct SaveModifiedCase {
    const char* name;
    QMessageBox::StandardButton answer;
    bool result;
    bool saved;
};

class SaveModifiedAnswer : public JobFileTest, public ::testing::WithParamInterface<SaveModifiedCase> {};

TEST_P(SaveModifiedAnswer, DecidesWhetherToSaveAndWhetherToGoOn)
{
    const QString path = PathOf(QStringLiteral("job.qzh"));
    MakeSavedJob(path);
    ASSERT_TRUE(backEnd.OpenJob(path, 0));
    // The new key serves as the change to follow: the header in the file holds it only if the job
    // was saved.
    const QString key = backEnd.NewJobKey();
    messageAnswers.push_back(GetParam().answer);
    EXPECT_EQ(backEnd.SaveModified(), GetParam().result);
    EXPECT_EQ(messages, std::vector<QString>{LoadStringResource(IDS_SAVE_JOB_NOW)});
    // Refusing to save does not drop the change; the job stays modified until it is closed.
    EXPECT_EQ(backEnd.IsModified(), !GetParam().saved);
    // The close is done even after "Cancel". SaveModified only reports the decision, and it is for
    // the caller to respect it.
    ASSERT_TRUE(backEnd.CloseJob());
    EXPECT_EQ(HeaderOf(StreamOf(path, QStringLiteral("@Header"))).FileKey == key, GetParam().saved);
}

INSTANTIATE_TEST_SUITE_P(, SaveModifiedAnswer,
                         ::testing::Values(SaveModifiedCase{"Yes", QMessageBox::Yes, true, true},
                                           SaveModifiedCase{"No", QMessageBox::No, true, false},
                                           SaveModifiedCase{"Cancel", QMessageBox::Cancel, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(JobFileLifecycle, WithFileOnNewNothingIsAskedAndClosingSaves)
{
    const QString path = PathOf(QStringLiteral("job.qzh"));
    MakeSavedJob(path);
    GetJobFileSettings().FileOnNew = true;
    ASSERT_TRUE(backEnd.OpenJob(path, 0));
    const QString key = backEnd.NewJobKey();
    // It returns true without saving anything visible here; the save is left to CloseJob, so the
    // key must be in the file after the close below.
    EXPECT_TRUE(backEnd.SaveModified());
    EXPECT_TRUE(messages.empty());
    ASSERT_TRUE(backEnd.CloseJob());
    EXPECT_EQ(HeaderOf(StreamOf(path, QStringLiteral("@Header"))).FileKey, key);
}

TEST_F(JobFileLifecycle, WithFileOnNewANewJobIsGivenItsPathAndSavedAtOnce)
{
    GetJobFileSettings().FileOnNew = true;
    const QString path = PathOf(QStringLiteral("new.qzh"));
    dialogAnswers.push_back(QStringList{path});
    // The path is empty, yet the job does not become untitled: the dialog is shown during NewJob,
    // and the job is saved before it returns.
    ASSERT_TRUE(backEnd.NewJob(QString(), 0, {}, false));
    EXPECT_FALSE(backEnd.IsUntitled());
    EXPECT_FALSE(backEnd.IsModified());
    ASSERT_TRUE(backEnd.CloseJob());
    EXPECT_EQ(RootElements(path).size(), 13);

    // The one queued answer has been used up, so this dialog is cancelled and NewJob must leave no
    // job open.
    EXPECT_FALSE(backEnd.NewJob(QString(), 0, {}, false)); // the dialog is cancelled
    EXPECT_FALSE(backEnd.IsOpen());
}

TEST_F(JobFileLifecycle, NewJobParametersSetTheKeyTheDraftSizeAndTheFlags)
{
    const QString path = PathOf(QStringLiteral("job.qzh"));
    // The draft size comes as text and is converted, and a name the job does not know, such as
    // "Other", is passed over without an error.
    const NewJobParameters parameters = {{QStringLiteral("FileKey"), oleauto::Variant(QStringLiteral("KEY23456"))},
                                         {QStringLiteral("DraftSize"), oleauto::Variant(QStringLiteral("1234"))},
                                         {QStringLiteral("PrimaryIsFirst"), oleauto::Variant(true)},
                                         {QStringLiteral("Other"), oleauto::Variant(3)}};
    ASSERT_TRUE(backEnd.NewJob(path, 0, parameters, false));
    EXPECT_EQ(backEnd.GetJobKey(), QStringLiteral("KEY23456"));
    ASSERT_TRUE(backEnd.Save());
    ASSERT_TRUE(backEnd.CloseJob());
    const QByteArray bytes = StreamOf(path, QStringLiteral("@Attributes"));
    ArchiveMemory archive(bytes.constData(), static_cast<std::uint32_t>(bytes.size()));
    JobAttributes attributes;
    ReadAttributesStream(archive, attributes);
    EXPECT_EQ(attributes.DraftSize, 1234);
    EXPECT_TRUE(attributes.PrimaryImageFirst);
    // A flag that no parameter names keeps its default.
    EXPECT_FALSE(attributes.MonitorMismatched);
    EXPECT_EQ(attributes.AspectRatios.Presets.size(), 3u); // the program's default guides
}

TEST_F(JobFileLifecycle, ADraftSizeThatDoesNotConvertFailsWithoutLeavingAFileOrAJob)
{
    const QString path = PathOf(QStringLiteral("job.qzh"));
    const NewJobParameters parameters = {{QStringLiteral("DraftSize"), oleauto::Variant(QStringLiteral("big"))}};
    // A failure inside NewJob must undo what was begun: the back end is closed afterwards and the
    // path is free for another try.
    EXPECT_ANY_THROW(backEnd.NewJob(path, 0, parameters, false));
    EXPECT_FALSE(backEnd.IsOpen());
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_F(JobFileLifecycle, TheTemplateFolderIsAnnouncedOnlyWhenItsTextChanges)
{
    ASSERT_TRUE(backEnd.NewJob(QString(), 0, {}, false));
    // Drops the events of making the job, so the counts below belong to the setter alone.
    events.types.clear();
    backEnd.SetTemplateFolder(QStringLiteral("D:/Templates"));
    backEnd.SetTemplateFolder(QStringLiteral("D:/Templates"));
    EXPECT_EQ(events.Count<TemplateFolderEvent>(), 1);
    // The comparison minds case, so a change of case alone is a new text and brings the second
    // event.
    backEnd.SetTemplateFolder(QStringLiteral("D:/TEMPLATES"));
    EXPECT_EQ(events.Count<TemplateFolderEvent>(), 2);
    EXPECT_EQ(backEnd.GetTemplateFolder(), QStringLiteral("D:/TEMPLATES"));
}

TEST_F(JobFileLifecycle, OnlyTheIndividualImagesAreIndexed)
{
    ASSERT_TRUE(backEnd.NewJob(QString(), 0, {}, false));
    EXPECT_FALSE(backEnd.HasIndexedImages(-1));
    EXPECT_FALSE(backEnd.HasIndexedImages(-2));
}

TEST_F(JobFileLifecycle, EnsureJobKeyMakesAKeyOnlyWhenThereIsNone)
{
    // An empty key in the parameters is taken as given, so the job starts without one.
    ASSERT_TRUE(backEnd.NewJob(QString(), 0, {{QStringLiteral("FileKey"), oleauto::Variant(QString())}}, false));
    EXPECT_TRUE(backEnd.GetJobKey().isEmpty());
    const QString key = backEnd.EnsureJobKey();
    EXPECT_EQ(key.size(), 8);
    EXPECT_TRUE(backEnd.IsModified());
    // Once there is a key it is returned unchanged, whereas NewJobKey replaces it.
    EXPECT_EQ(backEnd.EnsureJobKey(), key);
    EXPECT_NE(backEnd.NewJobKey(), key);
}

// A back end whose saves are refused, as when the user cancels the dialog of a save as.
class RefusingBackEnd final : public CTheDocumentQZH {
public:
    using CTheDocumentQZH::CTheDocumentQZH;
    // The refusal comes before the base class is reached, so the file and the modified mark stay
    // as they were. The flag can be switched between calls.
    bool Save() override { return refuse ? false : CTheDocumentQZH::Save(); }
    bool refuse = false;
};

TEST_F(JobFileLifecycle, AJobThatRefusesToCloseIsNotReplacedByANewOrAnOpenedOne)
{
    const QString other = PathOf(QStringLiteral("other.qzh"));
    MakeSavedJob(other);
    // With this setting closing saves the job, so a refused save becomes a refused close.
    GetJobFileSettings().FileOnNew = true;
    RefusingBackEnd refusing(document);
    const QString path = PathOf(QStringLiteral("job.qzh"));
    ASSERT_TRUE(refusing.NewJob(path, 0, {}, false));
    // Gives the close something to save; NewJob has just saved the job and left it unmodified.
    refusing.SetModified();
    refusing.refuse = true;
    // Both calls must close the current job first and give up when that fails.
    EXPECT_FALSE(refusing.NewJob(PathOf(QStringLiteral("second.qzh")), 0, {}, false));
    EXPECT_FALSE(refusing.OpenJob(other, 0));
    EXPECT_TRUE(refusing.IsOpen());
    EXPECT_TRUE(refusing.IsModified());
    EXPECT_EQ(refusing.GetPathName(), path);
    // The refusal must come before the new file is made, or a stray file would be left at the
    // path.
    EXPECT_FALSE(QFileInfo::exists(PathOf(QStringLiteral("second.qzh"))));
    // Lets the job be saved and closed before the back end goes out of scope.
    refusing.refuse = false;
    EXPECT_TRUE(refusing.CloseJob());
}

} // namespace
