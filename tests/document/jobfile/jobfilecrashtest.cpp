// A save, a new job, a Save As or a compaction killed at any change of a file leaves job
// files that open: the target holds its old content or the complete new one, and the job's
// own file is as it was. The program takes over the calls that change files
// (support/killpoints): armed in a child process, it dies by SIGKILL at the chosen one.
#include "document/jobfile/jobfilesettings.h"
#include "document/jobfile/thedocumentqzh.h"
#include "document/newjobparameters.h"
#include "document/thedocument.h"
#include "foundation/errors/messagepresenter.h"
#include "support/killpoints.h"
#include "support/killschedule.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <optional>
#include <random>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

const QString kPictures = QStringLiteral("Pictures");

QByteArray Pattern(int seed)
{
    QByteArray bytes(300000, 0);
    std::minstd_rand random(static_cast<unsigned>(seed));
    for (char& byte : bytes)
        byte = static_cast<char>(random());
    return bytes;
}

void PutPictures(CTheDocumentQZH& backEnd, const QByteArray& bytes)
{
    ComPtr<IStream> stream = backEnd.OpenStream(backEnd.GetRootStorage(), kPictures, true);
    ULARGE_INTEGER size;
    size.QuadPart = static_cast<std::uint64_t>(bytes.size());
    stream->SetSize(size);
    ULONG written = 0;
    stream->Write(bytes.constData(), static_cast<ULONG>(bytes.size()), &written);
}

QByteArray Pictures(CTheDocumentQZH& backEnd)
{
    ComPtr<IStream> stream = backEnd.OpenStream(backEnd.GetRootStorage(), kPictures, false);
    QByteArray bytes(Pattern(0).size() + 1, 0);
    ULONG read = 0;
    stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read);
    bytes.resize(static_cast<int>(read));
    return bytes;
}

struct ChildRun {
    bool killed = false;
    int changes = -1; // the changes of the armed part, when it completed; -2: the child failed
    QString note;     // what the unarmed part told the parent
};

bool WriteAll(int fd, const void* data, std::size_t size)
{
    return ::write(fd, data, size) == static_cast<ssize_t>(size);
}

bool ReadAll(int fd, void* data, std::size_t size)
{
    return ::read(fd, data, size) == static_cast<ssize_t>(size);
}

// In a child process: prepare runs unarmed and returns a note for the parent (empty when it
// failed), then act runs armed to die at change killAt (none: -1).
ChildRun RunInChild(const std::function<QString()>& prepare, const std::function<bool()>& act, int killAt,
                    double writtenPart)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        try {
            const QByteArray note = prepare().toUtf8();
            const int size = note.size();
            if (size == 0 || !WriteAll(channel[1], &size, sizeof size) || !WriteAll(channel[1], note.constData(), note.size()))
                ::_exit(3);
            killpoints::Arm(killAt, writtenPart);
            const bool done = act();
            const int changes = killpoints::Disarm();
            ::_exit(done && WriteAll(channel[1], &changes, sizeof changes) ? 0 : 4);
        } catch (...) {
            ::_exit(5);
        }
    }
    ::close(channel[1]);
    ChildRun run;
    int size = 0;
    QByteArray note;
    if (ReadAll(channel[0], &size, sizeof size) && size > 0 && size < 1000) {
        note.resize(size);
        if (ReadAll(channel[0], note.data(), note.size()))
            run.note = QString::fromUtf8(note);
    }
    int changes = -1;
    if (ReadAll(channel[0], &changes, sizeof changes))
        run.changes = changes;
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    if (!run.killed && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
        run.changes = -2;
    return run;
}

// In a child process: opens the job, gives it a new key and new pictures, and saves it,
// dying at the chosen change (none: -1). The note is the new key.
ChildRun SaveInChild(const QString& path, int killAt, double writtenPart)
{
    CTheDocument document(0);
    CTheDocumentQZH backEnd(document);
    return RunInChild(
        [&] {
            if (!backEnd.OpenJob(path, 0))
                return QString();
            const QString key = backEnd.NewJobKey();
            PutPictures(backEnd, Pattern(2));
            return key;
        },
        [&] { return backEnd.Save(); }, killAt, writtenPart);
}

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void PutFileBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

TEST(KilledSave, TheJobFileOpensWithTheContentOfTheLastCompletedSave)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("job.qzh"));
    QString oldKey;
    {
        CTheDocument document(0);
        CTheDocumentQZH backEnd(document);
        ASSERT_TRUE(backEnd.NewJob(path, 0, {}, false));
        PutPictures(backEnd, Pattern(1));
        ASSERT_TRUE(backEnd.Save());
        oldKey = backEnd.GetJobKey();
        ASSERT_TRUE(backEnd.CloseJob());
    }
    const QByteArray old = FileBytes(path);

    // An undisturbed save counts its changes.
    const ChildRun counted = SaveInChild(path, -1, 0);
    ASSERT_FALSE(counted.killed);
    ASSERT_GT(counted.changes, 3);

    const std::vector<std::pair<int, double>> points = KillSchedule(counted.changes, 30, 20240611);
    int killed = 0;
    for (const auto& [killAt, part] : points) {
        PutFileBytes(path, old);
        const ChildRun run = SaveInChild(path, killAt, part);
        ASSERT_NE(run.changes, -2) << "the child failed at change " << killAt;
        ASSERT_FALSE(run.note.isEmpty());
        killed += run.killed ? 1 : 0;

        CTheDocument document(0);
        CTheDocumentQZH backEnd(document);
        ASSERT_NO_THROW(backEnd.OpenJob(path, CTheDocumentQZH::kOpenReadOnly)) << "killed at write " << killAt;
        const QString key = backEnd.GetJobKey();
        if (!run.killed) {
            EXPECT_EQ(key, run.note) << killAt;
        }
        if (key == run.note)
            EXPECT_EQ(Pictures(backEnd), Pattern(2)) << killAt;
        else if (key == oldKey)
            EXPECT_EQ(Pictures(backEnd), Pattern(1)) << killAt;
        else
            ADD_FAILURE() << "a key of neither save after a kill at write " << killAt;
    }
    EXPECT_GE(killed, 30);
}

const QString kNewKey = QStringLiteral("NEWJOBKEY1");

// What a job file holds: its key and its pictures; an empty key when it does not open.
struct JobContent {
    QString key;
    QByteArray pictures;
    bool operator==(const JobContent&) const = default;
};

JobContent ContentOf(const QString& path)
{
    CTheDocument document(0);
    CTheDocumentQZH backEnd(document);
    try {
        if (!backEnd.OpenJob(path, CTheDocumentQZH::kOpenReadOnly))
            return {};
    } catch (...) {
        return {};
    }
    return {backEnd.GetJobKey(), Pictures(backEnd)};
}

// An operation that writes the job file "job.qzh" anew, in a folder that also holds the job
// file "source.qzh". prepare runs unarmed and returns the key the new content will have;
// act runs armed. The job's own file (when it is not the target) must stay as it was.
struct JobOperation {
    const char* name;
    QString (*prepare)(CTheDocumentQZH& backEnd, const QString& folder);
    bool (*act)(CTheDocumentQZH& backEnd, const QString& folder);
    int newPictures;  // the pattern of the new content's pictures
    bool fromSource;  // whether the job's own file is source.qzh
};

const JobOperation kOperations[] = {
    {"NewOverAnExistingJob", [](CTheDocumentQZH&, const QString&) { return kNewKey; },
     [](CTheDocumentQZH& backEnd, const QString& folder) {
         if (!backEnd.NewJob(folder + "/job.qzh", 0, MakeJobFromFileParameters(false, kNewKey), false))
             return false;
         PutPictures(backEnd, Pattern(2));
         return backEnd.Save() && backEnd.CloseJob();
     },
     2, false},
    {"SaveAsOverAnExistingJob",
     [](CTheDocumentQZH& backEnd, const QString& folder) {
         SetMessagePresenter([folder](const UserMessage& choice) {
             return AnswerFileChoice(choice, QStringList{folder + "/job.qzh"});
         });
         if (!backEnd.OpenJob(folder + "/source.qzh", 0))
             return QString();
         const QString key = backEnd.NewJobKey();
         PutPictures(backEnd, Pattern(2));
         return key;
     },
     [](CTheDocumentQZH& backEnd, const QString&) { return backEnd.SaveJobAs() && backEnd.CloseJob(); }, 2, true},
    {"Compact",
     [](CTheDocumentQZH& backEnd, const QString& folder) {
         return backEnd.OpenJob(folder + "/job.qzh", 0) ? backEnd.GetJobKey() : QString();
     },
     [](CTheDocumentQZH& backEnd, const QString&) { return backEnd.Compact(); }, 1, false},
};

class KilledOperation : public ::testing::TestWithParam<JobOperation> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        qputenv("BREVANTO_SETTINGS_DIR", folder_.filePath(QStringLiteral("settings")).toUtf8());
        oldJob_ = MakeJob(QStringLiteral("job.qzh"), 1);
        oldSource_ = MakeJob(QStringLiteral("source.qzh"), 3);
    }

    QByteArray MakeJob(const QString& name, int pictures)
    {
        CTheDocument document(0);
        CTheDocumentQZH backEnd(document);
        EXPECT_TRUE(backEnd.NewJob(folder_.filePath(name), 0, {}, false));
        PutPictures(backEnd, Pattern(pictures));
        EXPECT_TRUE(backEnd.Save());
        // Leave space to compact: the pictures written twice.
        PutPictures(backEnd, Pattern(pictures + 10));
        PutPictures(backEnd, Pattern(pictures));
        EXPECT_TRUE(backEnd.Save());
        EXPECT_TRUE(backEnd.CloseJob());
        return FileBytes(folder_.filePath(name));
    }

    ChildRun Run(int killAt, double part)
    {
        const JobOperation& operation = GetParam();
        const QString folder = folder_.path();
        // A closing file dialog stores its state in Qt's user settings, a file (with a lock)
        // that every program on the machine shares: waiting for another's lock or clearing one
        // a dead process left behind adds changes. A fresh folder of its own for each run
        // makes every run change the same files the same number of times.
        const QString qtSettings = folder_.filePath(QStringLiteral("qtsettings"));
        QDir(qtSettings).removeRecursively();
        CTheDocument document(0);
        CTheDocumentQZH backEnd(document);
        return RunInChild(
            [&] {
                QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, qtSettings);
                return operation.prepare(backEnd, folder);
            },
            [&] { return operation.act(backEnd, folder); }, killAt, part);
    }

    QTemporaryDir folder_;
    QByteArray oldJob_;
    QByteArray oldSource_;
};

TEST_P(KilledOperation, LeavesTheOldJobFileOrTheCompleteNewOne)
{
    const JobOperation& operation = GetParam();
    const QString target = folder_.filePath(QStringLiteral("job.qzh"));
    const QString source = folder_.filePath(QStringLiteral("source.qzh"));
    const JobContent oldTarget = ContentOf(target);
    const JobContent oldSource = ContentOf(source);
    ASSERT_FALSE(oldTarget.key.isEmpty());

    const ChildRun counted = Run(-1, 0);
    ASSERT_FALSE(counted.killed);
    ASSERT_GT(counted.changes, 3);
    const JobContent complete{counted.note, Pattern(operation.newPictures)};
    EXPECT_EQ(ContentOf(target), complete);

    int oldSeen = 0;
    for (const auto& [killAt, part] : KillSchedule(counted.changes, 30, 20241219)) {
        PutFileBytes(target, oldJob_);
        PutFileBytes(source, oldSource_);
        const ChildRun run = Run(killAt, part);
        ASSERT_TRUE(run.killed) << "change " << killAt << ": the run made " << run.changes
                                << " changes, the counted one " << counted.changes;
        const JobContent content = ContentOf(target);
        if (content == oldTarget)
            ++oldSeen;
        else if (!(content.key == run.note && content.pictures == complete.pictures))
            ADD_FAILURE() << "neither the old nor the new job file after a kill at change " << killAt << ", part "
                          << part;
        if (operation.fromSource) {
            // The job's own file: what was committed is as it was; sectors of the dropped
            // transaction may lie past its end.
            EXPECT_EQ(ContentOf(source), oldSource) << killAt;
            EXPECT_EQ(FileBytes(source).left(oldSource_.size()), oldSource_) << killAt;
        }
    }
    EXPECT_GT(oldSeen, 0);
}

INSTANTIATE_TEST_SUITE_P(Operations, KilledOperation, ::testing::ValuesIn(kOperations),
                         [](const ::testing::TestParamInfo<JobOperation>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
