// The busy indicators of saving and compacting, and the user's cancel of them.
#include "jobfiletest.h"

#include "document/jobfile/jobfilebusy.h"
#include "foundation/errors/myexception.h"
#include "shell/busyapp.h"

#include <QDir>
#include <QProgressDialog>

#include <functional>
#include <ostream>
#include <string>

namespace {

// Cancels saves, save-as runs and compactions at chosen moments and checks that the file still
// holds its last save. TheUser installs itself as the cancel source, so each check made inside a
// running operation calls back into it, where it records the text on show and gives its answer. A
// yes makes the operation fail with E_ABORT, which FailureOf turns into a value to compare. The
// parameterized test runs the same steps for each stopping point; the single tests cover a save
// that runs to its end, a second try after a cancel, an untitled job and a direct file.
enum class Operation { Save, SaveAs, Compact };

struct CancelCase {
    const char* name;
    Operation operation;
    // The check at which the user cancels, counted from 1.
    int cancelAt;
};

// GoogleTest finds this function by its name and prints the case's name in failure messages
// instead of its raw bytes.
void PrintTo(const CancelCase& c, std::ostream* os)
{
    *os << c.name;
}

QString ExpectedText(Operation operation)
{
    return operation == Operation::Compact ? QStringLiteral("Compacting file ... please wait.")
                                           : QStringLiteral("Saving file ... please wait.");
}

// Stands in for the user: counts the busy indicator's checks, notes the text the indicator
// shows at each, and cancels from the chosen check on (never with 0).
class TheUser {
public:
    explicit TheUser(int cancelAt)
    {
        jobfile::SetCancelSource([this, cancelAt] {
            const QProgressDialog* busy = BusyDialog();
            // A check made with no dialog on screen is recorded as an empty text, which later
            // breaks the comparison with the one expected text.
            shown.append(busy ? busy->labelText() : QString());
            // The current check is already in the list when it is compared. With cancelAt 9, the
            // first eight calls answer no and the ninth and later ones yes.
            return cancelAt > 0 && shown.size() >= cancelAt;
        });
    }
    // The installed function holds a pointer to this object, so it must be taken out before the
    // object goes. For the same reason the class cannot be copied.
    ~TheUser() { jobfile::SetCancelSource({}); }
    TheUser(const TheUser&) = delete;
    TheUser& operator=(const TheUser&) = delete;

    QStringList shown;
};

HRESULT FailureOf(const std::function<void()>& step)
{
    try {
        step();
        // S_OK means that the step raised no CMyException; exceptions of other types pass through
        // and fail the test.
        return S_OK;
    } catch (const CMyException& e) {
        return e.GetHResult();
    }
}

class JobFileBusy : public JobFileTest {
protected:
    QStringList Files() const
    {
        // Folders are listed as well, so a leftover temporary folder would also show up in the
        // comparison.
        return QDir(folder.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    }

    // A saved job, open again with a new key that is not saved yet.
    void OpenChangedJob()
    {
        MakeSavedJob(path);
        // Read while the job is closed, before the new key exists, so this is the state a
        // cancelled operation has to leave behind.
        saved = ReadFileStreams(path);
        ASSERT_TRUE(backEnd.OpenJob(path, 0));
        savedKey = backEnd.GetJobKey();
        changedKey = backEnd.NewJobKey();
    }

    void Run(Operation operation)
    {
        switch (operation) {
        case Operation::Save:
            backEnd.Save();
            break;
        case Operation::SaveAs:
            // The answer has to be queued first, because the file dialog asks for it during the
            // call below.
            dialogAnswers.push_back(QStringList{PathOf(QStringLiteral("copy.qzh"))});
            backEnd.SaveJobAs();
            break;
        case Operation::Compact:
            backEnd.Compact();
            break;
        }
    }

    const QString path = PathOf(QStringLiteral("job.qzh"));
    FileStreams saved;
    QString savedKey;
    QString changedKey;
};

class CancelledOperation : public JobFileBusy, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(CancelledOperation, ShowsItsTextAndLeavesTheFileWithItsLastSave)
{
    OpenChangedJob();
    const QStringList files = Files();

    {
        TheUser user(GetParam().cancelAt);
        EXPECT_EQ(FailureOf([&] { Run(GetParam().operation); }), E_ABORT);
        // Exact equality: a larger count would mean that the operation went on asking after it had
        // been told to stop.
        EXPECT_EQ(user.shown.size(), GetParam().cancelAt) << "nothing is asked after the cancel";
        // Drops the repeats, so one text remains if all checks showed the same. This shortens the
        // list, so the count is compared before it.
        user.shown.removeDuplicates();
        EXPECT_EQ(user.shown, QStringList{ExpectedText(GetParam().operation)});
    }
    EXPECT_EQ(BusyDialog(), nullptr);
    EXPECT_EQ(Files(), files) << "no copy or half-made file stays behind";
    if (GetParam().operation != Operation::Compact) {
        EXPECT_TRUE(backEnd.IsOpen());
        EXPECT_TRUE(backEnd.IsModified());
        EXPECT_EQ(backEnd.GetPathName(), path);
    }
    ASSERT_TRUE(backEnd.CloseJob());
    EXPECT_EQ(ReadFileStreams(path), saved);
    ASSERT_TRUE(backEnd.OpenJob(path, 0));
    EXPECT_EQ(backEnd.GetJobKey(), savedKey);
}

// The numbers depend on how many checks an operation makes. In a save-as, 1 falls into the
// copying, 9 into the writing and 17 just before the commit, so eight checks lie between one point
// and the next. If an operation gains or loses checks, a number can land in another phase than its
// name says while the test still passes, so adjust both together.
INSTANTIATE_TEST_SUITE_P(
    Checks, CancelledOperation,
    ::testing::Values(CancelCase{"SaveBeforeTheFirstStream", Operation::Save, 1},
                      CancelCase{"SaveBeforeTheCommit", Operation::Save, 9},
                      CancelCase{"SaveAsWhileCopying", Operation::SaveAs, 1},
                      CancelCase{"SaveAsWhileWritingTheNewFile", Operation::SaveAs, 9},
                      CancelCase{"SaveAsBeforeTheNewFilesCommit", Operation::SaveAs, 17},
                      CancelCase{"CompactWhileCopying", Operation::Compact, 1},
                      CancelCase{"CompactBeforeReplacingTheFile", Operation::Compact, 9}),
    [](const ::testing::TestParamInfo<CancelCase>& info) { return std::string(info.param.name); });

TEST_F(JobFileBusy, ASaveThatRunsToItsEndShowsItsTextThroughout)
{
    OpenChangedJob();
    {
        TheUser user(0);
        ASSERT_TRUE(backEnd.Save());
        // Nine is the check before the commit in the cancel cases, so a save that runs to its end
        // must reach at least that many.
        EXPECT_GE(user.shown.size(), 9);
        user.shown.removeDuplicates();
        EXPECT_EQ(user.shown, QStringList{ExpectedText(Operation::Save)});
    }
    ASSERT_TRUE(backEnd.CloseJob());
    ASSERT_TRUE(backEnd.OpenJob(path, 0));
    EXPECT_EQ(backEnd.GetJobKey(), changedKey);
}

TEST_F(JobFileBusy, AJobWhoseSaveWasCancelledIsSavedByTheNextSave)
{
    OpenChangedJob();
    {
        // Cancels at the last moment before the commit, when the streams have been written but do
        // not count yet; the next save has to bring the new key in all the same.
        TheUser user(9);
        ASSERT_EQ(FailureOf([&] { backEnd.Save(); }), E_ABORT);
    }
    ASSERT_TRUE(backEnd.Save());
    ASSERT_TRUE(backEnd.CloseJob());
    ASSERT_TRUE(backEnd.OpenJob(path, 0));
    EXPECT_EQ(backEnd.GetJobKey(), changedKey);
}

TEST_F(JobFileBusy, ACancelledSaveAsOfAnUntitledJobKeepsItUntitled)
{
    ASSERT_TRUE(backEnd.NewJob(QString(), 0, {}, false));
    const QStringList files = Files();
    const QString chosen = PathOf(QStringLiteral("named.qzh"));
    {
        TheUser user(1);
        dialogAnswers.push_back(QStringList{chosen});
        EXPECT_EQ(FailureOf([&] { backEnd.SaveJobAs(); }), E_ABORT);
    }
    EXPECT_TRUE(backEnd.IsUntitled());
    EXPECT_EQ(Files(), files);

    // The cancelled attempt used up the first answer, so the second one needs its own.
    dialogAnswers.push_back(QStringList{chosen});
    ASSERT_TRUE(backEnd.SaveJobAs());
    EXPECT_EQ(backEnd.GetPathName(), chosen);
}

// A direct file takes every write at once: stopping halfway would leave it half written.
TEST_F(JobFileBusy, ASaveOfADirectFileIsNotCancelledHalfway)
{
    ASSERT_TRUE(backEnd.NewJob(path, CTheDocumentQZH::kCreateDirect, {}, false));
    const QString key = backEnd.NewJobKey();
    {
        // This user would say yes at the very first check, so a save that succeeds shows that the
        // answer is not acted on here.
        TheUser user(1);
        ASSERT_TRUE(backEnd.Save());
    }
    ASSERT_TRUE(backEnd.CloseJob());
    ASSERT_TRUE(backEnd.OpenJob(path, 0));
    EXPECT_EQ(backEnd.GetJobKey(), key);
}

} // namespace
