// An auxiliary file survives the death of the process writing to it: a child process writes
// bitmaps into the file and tells the test through a pipe each time a write has returned; the
// test kills it with SIGKILL, opens the file for reading as job open does, and finds it sound
// with every bitmap whose write had returned.

#include "document/sql/auxiliarystore.h"
#include "document/sql/casename.h"
#include "document/sql/sqlmessagecapture.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include <csignal>
#include <cstdint>
#include <string>
#include <vector>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using sql::Value;

constexpr const char* kReplaceImage = "REPLACE INTO Images(ExtImageID,Filename,Size,Quality,Image) VALUES(?,?,?,?,?)";
constexpr std::int32_t kInTransaction = 0;

// Large enough that each write spans many pages of the file.
QByteArray BitmapBytes(std::int32_t image)
{
    QByteArray bytes(256 * 1024, Qt::Uninitialized);
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>((image * 31 + i * 7 + i / 4096) & 0xff);
    return bytes;
}

void WriteImage(sql::PreparedStmt& replace, std::int32_t image)
{
    replace.BindValue(0, Value::FromInt32(image));
    replace.BindValue(1, Value::FromString(QStringLiteral("IMG_%1.JPG").arg(image)));
    replace.BindValue(2, Value::FromInt32(1600));
    replace.BindValue(3, Value::FromInt32(2));
    replace.BindValue(4, Value::FromBlob(BitmapBytes(image)));
    replace.Execute();
}

void Report(int pipe, std::int32_t image)
{
    if (write(pipe, &image, sizeof image) != sizeof image)
        _exit(2);
}

// The child: writes images 1, 2, 3, ... for ever; or, stopping inside a transaction, writes
// the committed ones, then blanks them all and writes one more inside a transaction it never
// ends.
[[noreturn]] void RunWriter(const QString& path, int pipe, std::int32_t committed, bool stopInTransaction)
{
    auto store = OpenAuxiliaryFile(path, true, false);
    if (!store)
        _exit(3);
    auto replace = store->Prepare(kReplaceImage);
    for (std::int32_t image = 1; !stopInTransaction || image <= committed; ++image) {
        WriteImage(*replace, image);
        Report(pipe, image);
    }
    // A small page cache makes the open transaction write into the file itself, over the
    // pages of the images already there, so that the file holds a half-made write when the
    // child dies.
    store->Connection().Query("PRAGMA cache_size=8");
    store->Connection().BeginTransaction();
    store->Connection().Query("UPDATE Images SET Image=zeroblob(length(Image))");
    WriteImage(*replace, committed + 1);
    Report(pipe, kInTransaction);
    for (;;)
        pause();
}

struct CrashCase {
    const char* name;
    bool stopInTransaction;
};

class AuxiliaryFileCrash : public ::testing::TestWithParam<CrashCase> {};

TEST_P(AuxiliaryFileCrash, KeepsEveryWriteThatReturned)
{
    constexpr std::int32_t kReportsBeforeKill = 20;
    const bool stopInTransaction = GetParam().stopInTransaction;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("crash.auxiliary"));
    // Made and closed before the child starts: a connection must not cross a fork.
    ASSERT_TRUE(OpenAuxiliaryFile(path, true, true));

    int pipes[2];
    ASSERT_EQ(pipe(pipes), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipes[0]);
        RunWriter(path, pipes[1], kReportsBeforeKill, stopInTransaction);
    }
    close(pipes[1]);

    std::vector<std::int32_t> written;
    bool inTransaction = false;
    while (!inTransaction && (stopInTransaction || written.size() < kReportsBeforeKill)) {
        std::int32_t image = 0;
        if (read(pipes[0], &image, sizeof image) != sizeof image)
            break;
        if (image == kInTransaction)
            inTransaction = true;
        else
            written.push_back(image);
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(pipes[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself, status " << status;
    ASSERT_EQ(written.size(), static_cast<std::size_t>(kReportsBeforeKill));
    if (stopInTransaction) {
        ASSERT_TRUE(inTransaction);
        EXPECT_TRUE(QFileInfo::exists(path + QStringLiteral("-journal"))) << "the open write left its journal";
    }

    sqltest::SqlMessageCapture messages;
    auto store = OpenAuxiliaryFile(path, false, false);
    ASSERT_TRUE(store) << "a file with the journal of a cut-off write opens for reading";
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("-journal")));
    EXPECT_EQ(store->Connection().Query("PRAGMA integrity_check")->ScalarValue(true).ToQString(), QStringLiteral("ok"));
    auto select = store->Prepare("SELECT Image FROM Images WHERE ExtImageID=? ORDER BY Size DESC LIMIT 1");
    for (const std::int32_t image : written) {
        select->BindValue(0, Value::FromInt32(image));
        const Value bytes = select->Execute()->ScalarValue(true);
        EXPECT_TRUE(bytes.ToStdString() == BitmapBytes(image).toStdString()) << "image " << image;
    }
    if (stopInTransaction) {
        select->BindValue(0, Value::FromInt32(kReportsBeforeKill + 1));
        EXPECT_TRUE(select->Execute()->ScalarValue(true).IsNull()) << "the write that never committed is gone";
    }
    EXPECT_TRUE(messages.Texts().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, AuxiliaryFileCrash,
    ::testing::Values(CrashCase{"WhileWriting", false}, CrashCase{"InsideATransaction", true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
