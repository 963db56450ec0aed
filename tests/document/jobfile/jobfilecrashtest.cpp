// A save killed at any write leaves a job file that opens, with the content of the last save
// that completed. Every write of the program goes through pwrite, which this test program
// takes over: armed in a child process, it dies by SIGKILL at the chosen write, after
// writing part of it as a killed write can.
#include "document/jobfile/thedocumentqzh.h"
#include "document/thedocument.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <limits>
#include <random>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

int g_killAt = -1;        // the write to die at; -1: not counting
double g_writtenPart = 0; // how much of that write reaches the file
int g_writes = 0;         // writes since arming

} // namespace

extern "C" ssize_t pwrite(int fd, const void* buffer, size_t count, off_t offset) noexcept
{
    if (g_killAt >= 0 && g_writes++ == g_killAt) {
        // The kernel cuts a write short at a page boundary of the file.
        constexpr off_t kPage = 4096;
        const off_t end = (offset + static_cast<off_t>(count * g_writtenPart)) / kPage * kPage;
        if (end > offset)
            ::syscall(SYS_pwrite64, fd, buffer, static_cast<size_t>(end - offset), offset);
        ::raise(SIGKILL);
    }
    return ::syscall(SYS_pwrite64, fd, buffer, count, offset);
}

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

struct SaveRun {
    bool killed = false;
    int writes = -1;     // the save's writes, when it completed
    QString newKey;      // the key the save was writing
};

bool WriteAll(int fd, const void* data, std::size_t size)
{
    return ::write(fd, data, size) == static_cast<ssize_t>(size);
}

bool ReadAll(int fd, void* data, std::size_t size)
{
    return ::read(fd, data, size) == static_cast<ssize_t>(size);
}

// In a child process: opens the job, gives it a new key and new pictures, and saves it,
// dying at the chosen write (none: -1).
SaveRun SaveInChild(const QString& path, int killAt, double writtenPart)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        try {
            CTheDocument document(0);
            CTheDocumentQZH backEnd(document);
            if (!backEnd.OpenJob(path, 0))
                ::_exit(2);
            const QByteArray key = backEnd.NewJobKey().toUtf8();
            PutPictures(backEnd, Pattern(2));
            const int size = key.size();
            if (!WriteAll(channel[1], &size, sizeof size) || !WriteAll(channel[1], key.constData(), key.size()))
                ::_exit(3);
            g_writtenPart = writtenPart;
            g_writes = 0;
            g_killAt = killAt < 0 ? std::numeric_limits<int>::max() : killAt;
            backEnd.Save();
            g_killAt = -1;
            const int writes = g_writes;
            ::_exit(WriteAll(channel[1], &writes, sizeof writes) ? 0 : 4);
        } catch (...) {
            ::_exit(5);
        }
    }
    ::close(channel[1]);
    SaveRun run;
    int size = 0;
    QByteArray key;
    if (ReadAll(channel[0], &size, sizeof size) && size > 0 && size < 100) {
        key.resize(size);
        if (ReadAll(channel[0], key.data(), key.size()))
            run.newKey = QString::fromUtf8(key);
    }
    int writes = -1;
    if (ReadAll(channel[0], &writes, sizeof writes))
        run.writes = writes;
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    if (!run.killed && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
        run.writes = -2;
    return run;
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

    // An undisturbed save counts its writes.
    const SaveRun counted = SaveInChild(path, -1, 0);
    ASSERT_FALSE(counted.killed);
    ASSERT_GT(counted.writes, 3);

    // Every write is a kill point, once before it and once in the middle of it, then random
    // points, thirty runs at least.
    std::vector<std::pair<int, double>> points;
    for (int i = 0; i < counted.writes; ++i) {
        points.emplace_back(i, 0.0);
        points.emplace_back(i, 0.5);
    }
    std::mt19937 random(20240611);
    while (points.size() < 30)
        points.emplace_back(std::uniform_int_distribution<int>(0, counted.writes - 1)(random),
                            std::uniform_real_distribution<double>(0.01, 0.99)(random));

    int killed = 0;
    for (const auto& [killAt, part] : points) {
        PutFileBytes(path, old);
        const SaveRun run = SaveInChild(path, killAt, part);
        ASSERT_NE(run.writes, -2) << "the child failed at write " << killAt;
        ASSERT_FALSE(run.newKey.isEmpty());
        killed += run.killed ? 1 : 0;

        CTheDocument document(0);
        CTheDocumentQZH backEnd(document);
        ASSERT_NO_THROW(backEnd.OpenJob(path, CTheDocumentQZH::kOpenReadOnly)) << "killed at write " << killAt;
        const QString key = backEnd.GetJobKey();
        if (!run.killed) {
            EXPECT_EQ(key, run.newKey) << killAt;
        }
        if (key == run.newKey)
            EXPECT_EQ(Pictures(backEnd), Pattern(2)) << killAt;
        else if (key == oldKey)
            EXPECT_EQ(Pictures(backEnd), Pattern(1)) << killAt;
        else
            ADD_FAILURE() << "a key of neither save after a kill at write " << killAt;
    }
    EXPECT_GE(killed, 30);
}

} // namespace
