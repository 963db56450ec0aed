/*
 * Runs the file commands against a job file whose close can be made to fail, and against a user
 * who cancels at the busy dialog. The fixture registers a back end class of its own and opens a
 * job with it, then the tests send commands to that document. They look at what the base fixture
 * recorded, such as messages, errors and captions, and at the file on disk. The refusal and the
 * cancel are both switched on only after the job is open.
 */
#include "filecommandtest.h"

#include "document/filecommands/filecommandtexts.h"
#include "document/jobfile/jobfilebusy.h"
#include "document/jobpaths.h"
#include "shell/busyapp.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>

#include <memory>
#include <string>

namespace filecommandtest {
namespace {

// The real job file whose close can be refused, as one whose save failed is.
class FaultyJobFile final : public CTheDocumentQZH {
public:
    using CTheDocumentQZH::CTheDocumentQZH;

    // A refused close never reaches the real one, so the job stays open and its file is untouched.
    bool CloseJob() override { return !refuseClose && CTheDocumentQZH::CloseJob(); }

    bool refuseClose = false;
};

// Stands in for the user at the busy indicator's progress dialog: notes its text at each check
// and, when asked to, presses its Cancel button.
class TheUser {
public:
    explicit TheUser(bool cancel)
    {
        // The source is shared by the whole program and holds a pointer to this object. The
        // destructor therefore removes it, and copying is ruled out.
        jobfile::SetCancelSource([this, cancel] {
            QProgressDialog* busy = BusyDialog();
            // A check without a dialog is noted as an empty text, so it shows up in the tests too.
            shown.append(busy ? busy->labelText() : QString());
            if (busy && cancel)
                busy->cancel();
            // The source itself never asks for a cancel; only the dialog's button can end the
            // work.
            return false;
        });
    }
    ~TheUser() { jobfile::SetCancelSource({}); }
    TheUser(const TheUser&) = delete;
    TheUser& operator=(const TheUser&) = delete;

    QStringList shown;
};

class FileCommandFaults : public FileCommandTest {
protected:
    void SetUp() override
    {
        // Both files are made before the faulty class is registered. MakeJobFile saves through the
        // base fixture's jobFile pointer, which only the base fixture's own factory sets.
        path = MakeJobFile(QStringLiteral("Spring.qzh"));
        other = MakeJobFile(QStringLiteral("Autumn.qzh"));
        m_faulty = std::make_unique<BackEndRegistration>(
            kJobFileBackEnd, typeid(FaultyJobFile), [this](CTheDocument& owner) -> std::shared_ptr<CTheDocumentImpl> {
                auto made = std::make_shared<FaultyJobFile>(owner);
                // Only borrowed: the document owns the back end, so the pointer is valid no longer
                // than faultyDocument.
                faulty = made.get();
                return made;
            });
        faultyDocument = std::make_unique<CTheDocument>(kJobFileBackEnd);
        faultyDocument->SetFileCommandHost(&host);
        ASSERT_TRUE(faultyDocument->OpenJob(path, kOpenTemplatesFromJob));
    }
    void TearDown() override
    {
        // The document goes before the registration that made its back end, and both go before the
        // base fixture takes down its own.
        faultyDocument.reset();
        m_faulty.reset();
    }

    QString path;
    QString other;
    FaultyJobFile* faulty = nullptr;
    std::unique_ptr<CTheDocument> faultyDocument;

private:
    std::unique_ptr<BackEndRegistration> m_faulty;
};

struct RefusedCloseCase {
    const char* name;
    unsigned int command;
};

void PrintTo(const RefusedCloseCase& c, std::ostream* os)
{
    *os << c.name;
}

class RefusedClose : public FileCommandFaults, public ::testing::WithParamInterface<RefusedCloseCase> {};

// Each command has to close the open job first. When that fails it still counts as handled, but
// gives one message and leaves the job, the caption and the recent files as they were.
TEST_P(RefusedClose, StopsTheCommandAndSaysSo)
{
    faulty->refuseClose = true;
    // The answer for commands that ask for a file; Close has no use for it.
    dialogAnswers = {other};

    ASSERT_TRUE(faultyDocument->OnFileCommand(GetParam().command));

    EXPECT_EQ(messages, QStringList{JobNotClosedText()});
    EXPECT_TRUE(faultyDocument->IsOpen());
    EXPECT_EQ(faultyDocument->GetPathName(), path) << "the unsaved job is not given up";
    EXPECT_TRUE(TakeCaptions().empty());
    EXPECT_TRUE(host.recent.isEmpty());
    // Lets the job close normally again before the fixture destroys the document.
    faulty->refuseClose = false;
}

INSTANTIATE_TEST_SUITE_P(Commands, RefusedClose,
                         ::testing::Values(RefusedCloseCase{"Close", kClose}, RefusedCloseCase{"NewQzh", kNewQzh},
                                           RefusedCloseCase{"OpenQzh", kOpenQzh},
                                           RefusedCloseCase{"CloseAndCompact", kCloseCompact}),
                         [](const ::testing::TestParamInfo<RefusedCloseCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(FileCommandFaults, CompactingShowsTheBusyIndicator)
{
    TheUser user(false);
    ASSERT_TRUE(faultyDocument->OnFileCommand(kCloseCompact));
    // The same text is noted at every check, so duplicates are dropped. Exactly one entry is left
    // only if no check found the dialog missing or with another text.
    user.shown.removeDuplicates();
    EXPECT_EQ(user.shown, QStringList{QStringLiteral("Compacting file ... please wait.")}) << "shown once, not twice";
    EXPECT_EQ(BusyDialog(), nullptr) << "the busy indicator ends with the command";
    EXPECT_FALSE(faultyDocument->IsOpen());
    EXPECT_EQ(TakeCaptions(), std::vector<QString>{QString()});
}

// The job is closed before its file is rewritten: a cancel then ends the command as Close does,
// with the file as it was.
TEST_F(FileCommandFaults, TheUsersCancelEndsTheCommandSilentlyWithNothingWritten)
{
    // The bytes to compare with are read after a close, because the command closes the job too
    // before it starts to compact. The job is then opened again for the command.
    ASSERT_TRUE(faultyDocument->CloseJob());
    const QByteArray before = FileBytes(path);
    ASSERT_TRUE(faultyDocument->OpenJob(path, kOpenTemplatesFromJob));
    // Drops the captions from closing and opening, so that only the command's own are compared
    // below.
    TakeCaptions();

    {
        // The block ends the user's part before the job is opened again at the end of the test.
        TheUser user(true);
        ASSERT_TRUE(faultyDocument->OnFileCommand(kCloseCompact));
        EXPECT_EQ(user.shown.size(), 1) << "nothing goes on after the cancel";
    }

    EXPECT_TRUE(errors.isEmpty()) << "a cancel is no error";
    EXPECT_FALSE(faultyDocument->IsOpen());
    EXPECT_EQ(TakeCaptions(), std::vector<QString>{QString()});
    EXPECT_EQ(FileBytes(path), before);
    // No partly written file may stay behind beside the job.
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".cmp")));
    EXPECT_EQ(BusyDialog(), nullptr);
    EXPECT_TRUE(faultyDocument->OpenJob(path, kOpenTemplatesFromJob));
}

} // namespace
} // namespace filecommandtest
