#include "foundation/files/folderwatcher.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// Far beyond what a notification takes; only a watcher that never reports waits this long.
constexpr std::chrono::seconds kDeadline(20);

// What the callbacks saw. The callback is a plain function with a number, so the tests keep
// their counters in a table the number indexes.
struct Calls {
    std::mutex lock;
    std::condition_variable changed;
    int count = 0;
    // While set, the callback waits for it to be cleared.
    bool hold = false;
    bool inside = false;
    bool finished = false;
};

Calls g_calls[4];

void Count(std::uint32_t value)
{
    Calls& calls = g_calls[value];
    std::unique_lock lock(calls.lock);
    ++calls.count;
    calls.inside = true;
    calls.changed.notify_all();
    calls.changed.wait(lock, [&] { return !calls.hold; });
    calls.inside = false;
    calls.finished = true;
}

bool WriteFile(const QString& path, QIODevice::OpenMode mode, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(mode) && file.write(bytes) == bytes.size();
}

class FolderWatcherTest : public ::testing::Test {
protected:
    static constexpr std::uint32_t kValue = 1;

    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        std::lock_guard lock(calls().lock);
        calls().count = 0;
        calls().hold = false;
        calls().finished = false;
    }

    Calls& calls() { return g_calls[kValue]; }

    int Seen()
    {
        std::lock_guard lock(calls().lock);
        return calls().count;
    }

    // Whether a callback came after the given number of calls.
    bool CalledAfter(int seen)
    {
        std::unique_lock lock(calls().lock);
        return calls().changed.wait_for(lock, kDeadline, [&] { return calls().count > seen; });
    }

    QString Path(const QString& relative) const { return m_folder.filePath(relative); }

    // Starts the watcher over the test's folder and makes a change whose callback stays
    // inside until ReleaseTheCallback; true once the callback is inside.
    bool StartWithACallbackHeld()
    {
        m_watcher.AddFolder(m_folder.path());
        m_watcher.Start();
        {
            std::lock_guard lock(calls().lock);
            calls().hold = true;
        }
        if (!WriteFile(Path(QStringLiteral("held.qxw")), QIODevice::WriteOnly, "x"))
            return false;
        std::unique_lock lock(calls().lock);
        return calls().changed.wait_for(lock, kDeadline, [&] { return calls().inside; });
    }

    void ReleaseTheCallback()
    {
        {
            std::lock_guard lock(calls().lock);
            calls().hold = false;
        }
        calls().changed.notify_all();
    }

    QTemporaryDir m_folder;
    CFolderWatcher m_watcher{Count, kValue};
};

TEST_F(FolderWatcherTest, ReportsAFileCreatedChangedAndRemovedThreeFoldersDeep)
{
    ASSERT_TRUE(QDir(m_folder.path()).mkpath(QStringLiteral("jobs/spring/class 4b")));
    m_watcher.AddFolder(Path(QStringLiteral("jobs")));
    m_watcher.Start();
    const QString file = Path(QStringLiteral("jobs/spring/class 4b/layout.qxw"));

    int seen = Seen();
    ASSERT_TRUE(WriteFile(file, QIODevice::WriteOnly, QByteArray()));
    EXPECT_TRUE(CalledAfter(seen)) << "created";

    seen = Seen();
    ASSERT_TRUE(WriteFile(file, QIODevice::Append, "template"));
    EXPECT_TRUE(CalledAfter(seen)) << "changed";

    seen = Seen();
    ASSERT_TRUE(QFile::remove(file));
    EXPECT_TRUE(CalledAfter(seen)) << "removed";

    m_watcher.Stop();
}

TEST_F(FolderWatcherTest, WatchesFoldersMadeAfterTheStart)
{
    ASSERT_TRUE(QDir(m_folder.path()).mkpath(QStringLiteral("jobs")));
    m_watcher.AddFolder(Path(QStringLiteral("jobs")));
    m_watcher.Start();

    int seen = Seen();
    ASSERT_TRUE(QDir(m_folder.path()).mkpath(QStringLiteral("jobs/autumn")));
    ASSERT_TRUE(CalledAfter(seen));

    seen = Seen();
    ASSERT_TRUE(WriteFile(Path(QStringLiteral("jobs/autumn/new.qxw")), QIODevice::WriteOnly, "x"));
    EXPECT_TRUE(CalledAfter(seen));
}

TEST_F(FolderWatcherTest, WatchesMoreThanSixtyThreeFolders)
{
    for (int i = 0; i < 100; ++i) {
        const QString name = QStringLiteral("folder%1").arg(i);
        ASSERT_TRUE(QDir(m_folder.path()).mkdir(name));
        m_watcher.AddFolder(Path(name));
    }
    m_watcher.Start();

    const int seen = Seen();
    ASSERT_TRUE(WriteFile(Path(QStringLiteral("folder99/last.qxw")), QIODevice::WriteOnly, "x"));
    EXPECT_TRUE(CalledAfter(seen));
}

TEST_F(FolderWatcherTest, StartsAgainAfterStop)
{
    m_watcher.AddFolder(m_folder.path());
    m_watcher.Start();
    m_watcher.Stop();
    m_watcher.Start();

    const int seen = Seen();
    ASSERT_TRUE(WriteFile(Path(QStringLiteral("again.qxw")), QIODevice::WriteOnly, "x"));
    EXPECT_TRUE(CalledAfter(seen));
}

TEST_F(FolderWatcherTest, StopWaitsForARunningCallback)
{
    ASSERT_TRUE(StartWithACallbackHeld());

    bool finishedWhenStopped = false;
    std::thread stopper([&] {
        m_watcher.Stop();
        std::lock_guard lock(calls().lock);
        finishedWhenStopped = calls().finished;
    });
    ReleaseTheCallback();
    stopper.join();
    EXPECT_TRUE(finishedWhenStopped);
}

TEST_F(FolderWatcherTest, StopsFromTwoThreadsAtOnceEndTheWorkerOnce)
{
    // A callback held inside the worker keeps the first Stop waiting for it, so that the
    // second comes while the worker is still there.
    ASSERT_TRUE(StartWithACallbackHeld());

    std::mutex failuresLock;
    std::vector<std::string> failures;
    const auto stop = [&] {
        try {
            m_watcher.Stop();
        } catch (const std::exception& e) {
            std::lock_guard lock(failuresLock);
            failures.emplace_back(e.what());
        }
    };
    std::thread first(stop);
    std::thread second(stop);
    // Time for both to reach the worker; a shorter wait only makes the test weaker.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ReleaseTheCallback();
    first.join();
    second.join();
    EXPECT_TRUE(failures.empty()) << failures.front();
    EXPECT_TRUE(calls().finished);
}

// What the watcher logs, for a test to wait for.
struct Logged {
    std::mutex lock;
    std::condition_variable changed;
    std::vector<QString> warnings;
};

Logged g_logged;

void KeepWatcherWarning(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtWarningMsg || !context.category || std::strcmp(context.category, "brevanto.foundation") != 0)
        return;
    std::lock_guard lock(g_logged.lock);
    g_logged.warnings.push_back(message);
    g_logged.changed.notify_all();
}

TEST_F(FolderWatcherTest, AWaitThatFailsEndsTheWatchAndIsLogged)
{
    ASSERT_TRUE(QDir(m_folder.path()).mkpath(QStringLiteral("jobs")));
    m_watcher.AddFolder(Path(QStringLiteral("jobs")));
    m_watcher.Start();
    {
        std::lock_guard lock(g_logged.lock);
        g_logged.warnings.clear();
    }
    const QtMessageHandler previous = qInstallMessageHandler(KeepWatcherWarning);
    // With fewer descriptors allowed than the worker waits on, its next wait fails (EINVAL),
    // and keeps failing until the limit is back.
    rlimit files {};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &files), 0);
    rlimit one = files;
    one.rlim_cur = 1;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &one), 0);
    // A new folder wakes the worker and takes no descriptor of this thread.
    const QByteArray folder = QFile::encodeName(Path(QStringLiteral("jobs/new")));
    const bool made = ::mkdir(folder.constData(), 0700) == 0;
    bool logged = false;
    {
        std::unique_lock lock(g_logged.lock);
        logged = g_logged.changed.wait_for(lock, kDeadline, [] { return !g_logged.warnings.empty(); });
    }
    setrlimit(RLIMIT_NOFILE, &files);
    qInstallMessageHandler(previous);
    ASSERT_TRUE(made);
    ASSERT_TRUE(logged) << "the worker did not give up";
    EXPECT_TRUE(g_logged.warnings.front().contains(QStringLiteral("folder watch ends")))
        << g_logged.warnings.front().toStdString();
    // The worker has ended by itself: Stop only collects it.
    m_watcher.Stop();
}

TEST(FolderWatcher, WithoutFoldersOrWithOnlyMissingOnesStopsAtOnce)
{
    CFolderWatcher nothing(nullptr, 0);
    nothing.Start();
    nothing.Stop();

    CFolderWatcher missing(nullptr, 0);
    missing.AddFolder(QStringLiteral("/nonexistent/brevanto/templates"));
    missing.Start();
    missing.Stop();
    // And once more after the reset of the stop event.
    missing.Start();
}

} // namespace
