// Save as, save a copy, compact, delete, and the sharing of an open job file.
#include "jobfiletest.h"

#include "document/jobfile/jobfilesettings.h"
#include "foundation/errors/myexception.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "storage/storage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <pwd.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A file that cannot be opened gives an empty array, the same result as an empty file.
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs the body in a child process and hands back the number it ends with; -1 when the child
// did not end normally.
int InChild(const std::function<int()>& body)
{
    // The child works on a copy of the test's memory, so nothing the body changes there reaches
    // the parent. Only the exit code comes back.
    const pid_t child = ::fork();
    if (child == 0) {
        // A body that throws never reaches the assignment, so the child ends with 99. Leaving
        // through _exit keeps the child from going on as a second run of the test program, and
        // skips the exit handlers it inherited.
        int code = 99;
        try {
            code = body();
        } catch (...) {
        }
        ::_exit(code);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // The exit status carries only the low eight bits, so a body has to keep its numbers within 0
    // to 255.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The code and text an open of the path raises; S_OK when it opens.
std::pair<HRESULT, QString> OpenFailure(CTheDocumentQZH& backEnd, const QString& path, std::int32_t flags)
{
    // Only a CMyException is turned into a pair; any other exception goes on to the caller. The
    // return value of OpenJob is not looked at, so S_OK stands for an open that did not throw.
    try {
        backEnd.OpenJob(path, flags);
        return {S_OK, QString()};
    } catch (const CMyException& e) {
        return {e.GetHResult(), QString::fromLatin1(e.what())};
    }
}

using JobFileOperations = JobFileTest;

TEST_F(JobFileOperations, SaveAsMovesTheJobToTheNewFileAndLeavesTheOldOneAsItWas)
{
    const QString path = PathOf(QStringLiteral("job.qzh"));
    MakeSavedJob(path);
    const QByteArray before = FileBytes(path);
    ASSERT_TRUE(backEnd.OpenJob(path, 0));
    // The new key is an unsaved change. It must turn up in the copy, while the old file has to
    // stay the same byte for byte.
    const QString key = backEnd.NewJobKey();
    const QString copy = PathOf(QStringLiteral("copy.qzh"));
    dialogAnswers.push_back(QStringList{copy});
    ASSERT_TRUE(backEnd.SaveJobAs());
    EXPECT_EQ(backEnd.GetPathName(), copy);
    EXPECT_FALSE(backEnd.IsModified());
    // Closing comes before the comparison, so that a write made on closing would show up in the
    // old file too.
    ASSERT_TRUE(backEnd.CloseJob());
    EXPECT_EQ(FileBytes(path), before);
    EXPECT_EQ(HeaderOf(StreamOf(copy, QStringLiteral("@Header"))).FileKey, key);
    EXPECT_EQ(RootElements(copy).size(), 13);
}

TEST_F(JobFileOperations, SaveAsToTheJobsOwnFileSavesInPlace)
{
    const QString path = PathOf(QStringLiteral("job.qzh"));
    MakeSavedJob(path);
    ASSERT_TRUE(backEnd.OpenJob(path, 0));
    const QString key = backEnd.NewJobKey();
    // The answer is the path the job already has. The changed key then proves that the file was
    // written, and the count of one file proves that nothing was left beside it.
    dialogAnswers.push_back(QStringList{path});
    ASSERT_TRUE(backEnd.SaveJobAs());
    ASSERT_TRUE(backEnd.CloseJob());
    EXPECT_EQ(HeaderOf(StreamOf(path, QStringLiteral("@Header"))).FileKey, key);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 1);
}

TEST_F(JobFileOperations, ASaveAsThatCannotCreateItsFileReportsItAndKeepsTheJobWhereItWas)
{
    const QString path = PathOf(QStringLiteral("job.qzh"));
    MakeSavedJob(path);
    ASSERT_TRUE(backEnd.OpenJob(path, 0));
    // The folder "missing" is never made, so no file can be created at this path.
    dialogAnswers.push_back(QStringList{PathOf(QStringLiteral("missing/copy.qzh"))});
    try {
        backEnd.SaveJobAs();
        // ADD_FAILURE lets the test go on where FAIL would leave it, so the checks on the path and
        // the later save run in either case.
        ADD_FAILURE() << "saved";
    } catch (const CMyException& e) {
        EXPECT_TRUE(QString::fromLatin1(e.what()).startsWith(LoadStringResource(IDS_CANNOT_SAVE_FILE) + " Error: "))
            << e.what();
    }
    EXPECT_EQ(backEnd.GetPathName(), path);
    // The job is marked as changed before the save, to show that it can still be written to its
    // old file after the failed attempt.
    backEnd.SetModified();
    EXPECT_TRUE(backEnd.Save());
}

TEST_F(JobFileOperations, ASaveAsIntoAFileSomebodyHasOpenLeavesThatFileAlone)
{
    const QString path = PathOf(QStringLiteral("job.qzh"));
    const QString other = PathOf(QStringLiteral("other.qzh"));
    MakeSavedJob(path);
    MakeSavedJob(other);
    // A second back end on the same document keeps the target open for writing during the save as.
    CTheDocumentQZH holder(document);
    ASSERT_TRUE(holder.OpenJob(other, 0));
    ASSERT_TRUE(backEnd.OpenJob(path, 0));
    dialogAnswers.push_back(QStringList{other});
    EXPECT_THROW(backEnd.SaveJobAs(), CMyException);
    // The holder lets go of the file first, because a file open for writing refuses further opens.
    ASSERT_TRUE(holder.CloseJob());
    EXPECT_EQ(RootElements(other).size(), 13);
}

TEST_F(JobFileOperations, SaveCopyToCopiesWhatTheFileHoldsNow)
{
    const QString path = PathOf(QStringLiteral("job.qzh"));
    MakeSavedJob(path);
    ASSERT_TRUE(backEnd.OpenJob(path, 0));
    const QString saved = backEnd.GetJobKey();
    // The key changes in memory only. The copy must carry the key read one line earlier, which
    // shows that SaveCopyTo works from the saved file and not from the open job's unsaved state.
    backEnd.NewJobKey();
    const QString copy = PathOf(QStringLiteral("copy.qzh"));
    ASSERT_TRUE(backEnd.SaveCopyTo(copy));
    EXPECT_EQ(backEnd.GetPathName(), path);
    EXPECT_EQ(HeaderOf(StreamOf(copy, QStringLiteral("@Header"))).FileKey, saved);
}

TEST_F(JobFileOperations, ASaveCopyIntoAMissingFolderNamesThePath)
{
    const QString path = PathOf(QStringLiteral("job.qzh"));
    MakeSavedJob(path);
    ASSERT_TRUE(backEnd.OpenJob(path, 0));
    const QString copy = PathOf(QStringLiteral("none/copy.qzh"));
    try {
        backEnd.SaveCopyTo(copy);
        FAIL() << "no exception";
    } catch (const CMyException& e) {
        // The folder is what is missing here, hence the path code and not the one for a missing
        // file. Only the start of the text is compared; what follows the sentence may vary.
        EXPECT_EQ(e.GetHResult(), STG_E_PATHNOTFOUND);
        EXPECT_TRUE(QString::fromLatin1(e.what()).startsWith("The path " + copy + " could not be found. "))
            << e.what();
    }
}

TEST_F(JobFileOperations, CompactRewritesTheFileSmallerWithTheSameContentAndClosesTheJob)
{
    const QString path = PathOf(QStringLiteral("job.qzh"));
    MakeSavedJob(path);
    ASSERT_TRUE(backEnd.OpenJob(path, 0));
    // A large element written and dropped again leaves its space inside the file.
    const auto put = [&](const QString& name, int size) {
        // The stream is released when the lambda returns, so it is no longer open when Save runs.
        // An ASSERT in here leaves the lambda only, not the test.
        ComPtr<IStream> stream = backEnd.OpenStream(backEnd.GetRootStorage(), name, true);
        const QByteArray bytes(size, 'b');
        ULONG written = 0;
        ASSERT_EQ(stream->Write(bytes.constData(), static_cast<ULONG>(bytes.size()), &written), S_OK);
    };
    put(QStringLiteral("Bulk"), 2 << 20);
    ASSERT_TRUE(backEnd.Save());
    // Tail is saved after Bulk and stays, so that the space Bulk gives up should not simply be the
    // end of the file.
    put(QStringLiteral("Tail"), 100000);
    ASSERT_TRUE(backEnd.Save());
    ASSERT_EQ(CTheDocumentQZH::DestroyElement(backEnd.GetRootStorage(), QStringLiteral("Bulk")), S_OK);
    ASSERT_TRUE(backEnd.Save());
    ASSERT_TRUE(backEnd.CloseJob());
    // The content is read while the job is closed, and the job is then opened again for the
    // compaction. The same read after Compact must give an equal map.
    const FileStreams content = ReadFileStreams(path);
    ASSERT_TRUE(backEnd.OpenJob(path, 0));
    const qint64 before = QFileInfo(path).size();

    ASSERT_TRUE(backEnd.Compact());
    EXPECT_FALSE(backEnd.IsOpen());
    // Bulk alone took 2 << 20, or 2097152, bytes, and the file is still larger than that after
    // Bulk was destroyed. Compacted, it must be below 1048576 bytes although the 100000 bytes of
    // Tail are still in it.
    EXPECT_GT(before, 2 << 20);
    EXPECT_LT(QFileInfo(path).size(), 1 << 20);
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".cmp")));
    EXPECT_EQ(ReadFileStreams(path), content);
}

TEST_F(JobFileOperations, ACompactionThatFailsLeavesTheFileUntouchedAndSaysSo)
{
    const QString path = PathOf(QStringLiteral("job.qzh"));
    MakeSavedJob(path);
    const QByteArray before = FileBytes(path);
    // A folder of that name blocks the file which the compaction writes first.
    ASSERT_TRUE(QDir().mkdir(path + QStringLiteral(".cmp"))); // the copy cannot be made
    ASSERT_TRUE(backEnd.OpenJob(path, 0));
    EXPECT_THROW(backEnd.Compact(), CMyException);
    // The job ends up closed after a failed compaction just as after a successful one, so a caller
    // cannot go on using it.
    EXPECT_FALSE(backEnd.IsOpen());
    EXPECT_EQ(FileBytes(path), before);
    // The folder was there before the compaction, so cleaning up after the failure must not take
    // it away.
    EXPECT_TRUE(QFileInfo(path + QStringLiteral(".cmp")).isDir());
}

TEST_F(JobFileOperations, DeleteJobClosesTheJobAndRemovesItsFile)
{
    const QString path = PathOf(QStringLiteral("job.qzh"));
    MakeSavedJob(path);
    ASSERT_TRUE(backEnd.OpenJob(path, 0));
    backEnd.SetModified();
    GetJobFileSettings().FileOnNew = true; // closing must not save first
    ASSERT_TRUE(backEnd.DeleteJob());
    EXPECT_FALSE(backEnd.IsOpen());
    EXPECT_FALSE(QFileInfo::exists(path));

    // The settings live outside the back end, so the flag set above would still hold for the job
    // made next. That job is deleted without the test ever saving it, and the folder must then
    // hold no file at all.
    GetJobFileSettings().FileOnNew = false;
    ASSERT_TRUE(backEnd.NewJob(QString(), 0, {}, false));
    ASSERT_TRUE(backEnd.DeleteJob());
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(JobFileOperations, ASecondOpenOfAFileOpenForWritingIsRefusedAsInUse)
{
    const QString path = PathOf(QStringLiteral("job.qzh"));
    MakeSavedJob(path);
    ASSERT_TRUE(backEnd.OpenJob(path, 0));
    // The first open is for writing, so it shuts out readers as well as writers. Each round uses a
    // fresh back end, and the flags in the message tell which round failed.
    for (const std::int32_t flags : {0, static_cast<int>(CTheDocumentQZH::kOpenReadOnly)}) {
        CTheDocumentQZH second(document);
        const auto [hr, text] = OpenFailure(second, path, flags);
        EXPECT_EQ(hr, STG_E_LOCKVIOLATION) << flags;
        EXPECT_EQ(text, LoadStringResource(IDS_FILE_IN_USE)) << flags;
        EXPECT_FALSE(second.IsOpen());
    }
    // Another process is refused the same way.
    const int code = InChild([&] {
        // The child makes its own document and back end after the fork, while the parent keeps the
        // file open and waits. It ends with 0 only when both the code and the text match.
        CTheDocument childDocument(0);
        CTheDocumentQZH child(childDocument);
        const auto [hr, text] = OpenFailure(child, path, 0);
        return hr == STG_E_LOCKVIOLATION && text == LoadStringResource(IDS_FILE_IN_USE) ? 0 : 1;
    });
    EXPECT_EQ(code, 0);
}

TEST_F(JobFileOperations, AnOpenThatFailsOtherwiseNamesTheSystemsReason)
{
    const auto [hr, text] = OpenFailure(backEnd, PathOf(QStringLiteral("none.qzh")), 0);
    EXPECT_EQ(hr, STG_E_FILENOTFOUND);
    EXPECT_TRUE(text.startsWith(LoadStringResource(IDS_CANNOT_OPEN_FILE) + " Error: ")) << text.toStdString();
    // The text has to be longer than the fixed beginning, so that a reason really follows it.
    EXPECT_GT(text.size(), (LoadStringResource(IDS_CANNOT_OPEN_FILE) + " Error: ").size());
}

// An open that fails says which file and why, in the user's terms.
struct OpenFailureCase {
    // Ends up as the last part of the test's name, so it may hold only letters, digits and
    // underscores and must differ from case to case.
    const char* name;
    // Puts what the case needs at the path; nothing for a missing file.
    void (*prepare)(const QString& path);
    HRESULT code;
    // A function and not a ready string, because a text may contain the path, which is known only
    // once the test runs.
    QString (*text)(const QString& path);
};

class OpenFailures : public JobFileTest, public ::testing::WithParamInterface<OpenFailureCase> {};

TEST_P(OpenFailures, SayWhatIsWrongWithTheFile)
{
    const QString path = PathOf(QStringLiteral("job.qzh"));
    GetParam().prepare(path);
    const auto [hr, text] = OpenFailure(backEnd, path, 0);
    EXPECT_EQ(hr, GetParam().code);
    EXPECT_EQ(text, GetParam().text(path));
    EXPECT_FALSE(backEnd.IsOpen());
}

// Returns nothing because the ASSERT macros need a void function; a failure leaves this function
// only. The file is closed on return, so its bytes are written before the open under test.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Takes a path it does not use, to fit the text member of OpenFailureCase.
QString NotAJobFile(const QString&)
{
    return LoadStringResource(IDS_FILE_INVALID);
}

// The last argument builds the names, so one test is called
// Cases/OpenFailures.SayWhatIsWrongWithTheFile/EmptyFileIsNoJobFile.
INSTANTIATE_TEST_SUITE_P(
    Cases, OpenFailures,
    ::testing::Values(
        OpenFailureCase{"MissingFileIsNamed", [](const QString&) {}, STG_E_FILENOTFOUND,
                        [](const QString& path) {
                            return LoadStringResource(IDS_CANNOT_OPEN_FILE) + " Error: " + path + " could not be found.";
                        }},
        OpenFailureCase{"TextFileIsNoJobFile", [](const QString& path) { WriteFile(path, "not a job\n"); },
                        E_FILE_INVALID, NotAJobFile},
        OpenFailureCase{"EmptyFileIsNoJobFile", [](const QString& path) { WriteFile(path, QByteArray()); },
                        E_FILE_INVALID, NotAJobFile}),
    [](const ::testing::TestParamInfo<OpenFailureCase>& info) { return std::string(info.param.name); });

TEST_F(JobFileOperations, AFileOpenedReadOnlyOnRequestSharesWithOtherReadersAndIsNeverWritten)
{
    const QString path = PathOf(QStringLiteral("job.qzh"));
    MakeSavedJob(path);
    const QByteArray before = FileBytes(path);
    ASSERT_TRUE(backEnd.OpenJob(path, CTheDocumentQZH::kOpenReadOnly));
    EXPECT_TRUE(backEnd.IsReadOnly());
    CTheDocumentQZH reader(document);
    EXPECT_TRUE(reader.OpenJob(path, CTheDocumentQZH::kOpenReadOnly));
    CTheDocumentQZH writer(document);
    // Readers share the file with one another but still keep a writer out.
    EXPECT_EQ(OpenFailure(writer, path, 0).first, STG_E_LOCKVIOLATION);
    // The save after this change reports success without writing, which the comparison of the
    // bytes at the end confirms. Creating a stream, on the other hand, throws.
    backEnd.NewJobKey();
    EXPECT_TRUE(backEnd.Save());
    EXPECT_THROW(backEnd.OpenStream(backEnd.GetRootStorage(), QStringLiteral("New"), true), CMyException);
    ASSERT_TRUE(backEnd.CloseJob());
    ASSERT_TRUE(reader.CloseJob());
    EXPECT_EQ(FileBytes(path), before);
}

TEST_F(JobFileOperations, AFileThatMayNotBeWrittenOpensReadOnly)
{
    const QString path = PathOf(QStringLiteral("job.qzh"));
    MakeSavedJob(path);
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    // Others need to read and enter the folder, since the child may run as a different user than
    // the folder's owner.
    ASSERT_TRUE(QFile::setPermissions(folder.path(), QFile::permissions(folder.path()) | QFile::ExeOther
                                                         | QFile::ReadOther));
    // Permissions bind everybody but the superuser, so the open runs as nobody then. The
    // child names the file from its folder: only that folder is the test's to open up, and
    // the folders above the temporary folder may be closed to that user (a TMPDIR in the
    // superuser's home, or the root of a chroot that others may not enter).
    const QByteArray jobFolder = QFile::encodeName(folder.path());
    // The number tells where the child stopped: 5 for the change of folder, 2 for the change of
    // user, 3 for the open, 4 when the job is not read-only or Save fails, and 99 for an
    // exception.
    const int code = InChild([&] {
        // Has to come before the change of user, while the folders on the way can still be passed.
        if (::chdir(jobFolder.constData()) != 0)
            return 5;
        if (::geteuid() == 0) {
            const passwd* nobody = ::getpwnam("nobody");
            // The group goes first, because once the user id is given up the process may no longer
            // change its group.
            if (!nobody || ::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0)
                return 2;
        }
        CTheDocument childDocument(0);
        CTheDocumentQZH child(childDocument);
        // The flags are 0, so the open does not ask for read-only; that state has to come from the
        // file's permissions.
        if (!child.OpenJob(QFileInfo(path).fileName(), 0))
            return 3;
        return child.IsReadOnly() && child.Save() ? 0 : 4;
    });
    EXPECT_EQ(code, 0);
}

} // namespace
