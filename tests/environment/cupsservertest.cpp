// The test CUPS server that the test script starts takes jobs for its queue and its back end
// hands each job's data to the capture folder; the printing tests rely on it.

#include "support/cupstestserver.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <cups/cups.h>
#include <gtest/gtest.h>

namespace {

TEST(TestCupsServer, HandsAJobsDataToTheCaptureFolder)
{
    BREVANTO_REQUIRE_CUPS_SERVER(server);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString document = folder.filePath(QStringLiteral("job.pdf"));
    const QByteArray data = QByteArrayLiteral("%PDF-1.4\n%%EOF\n");
    QFile file(document);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
    file.close();

    const int job = cupsPrintFile(server.queue.toUtf8().constData(), QFile::encodeName(document).constData(),
                                  "environment", 0, nullptr);
    ASSERT_GT(job, 0) << cupsLastErrorString();
    // The back end renames the file into place once the job is whole.
    const QString captured = QDir(server.captureFolder).filePath(QStringLiteral("job-%1.data").arg(job));
    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(captured) && waited.elapsed() < 20000)
        QThread::msleep(20);
    QFile result(captured);
    ASSERT_TRUE(result.open(QIODevice::ReadOnly)) << "no job data in " << captured.toStdString();
    EXPECT_EQ(result.readAll(), data);
}

} // namespace
