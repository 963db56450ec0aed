// The printer's device context on the test queue: documents written to a file, and the abort
// procedure asked between the draws of a page.
#include "printing/devmode.h"
#include "printing/printerdc.h"
#include "support/cupstestserver.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <cerrno>

namespace {

using namespace printing;

TEST(PrinterDC, AnAbortProcedureThatCancelsDropsTheRestOfThePage)
{
    BREVANTO_REQUIRE_CUPS_SERVER(server);
    QTemporaryDir folder;
    const std::unique_ptr<PrinterDC> dc = PrinterDC::Create(server.queue, DevMode());
    ASSERT_TRUE(dc);
    const QString path = folder.filePath(QStringLiteral("page.pdf"));
    ASSERT_TRUE(dc->StartDoc(QStringLiteral("cancelled"), path));
    ASSERT_TRUE(dc->StartPage());
    int asked = 0;
    dc->SetAbortProc([&] { return ++asked < 2; }, std::chrono::milliseconds(0));
    for (int n = 0; n < 4; ++n)
        dc->GetPainter()->fillRect(QRect(n * 10, 0, 10, 10), Qt::black);
    dc->SetAbortProc({});
    errno = 0;
    EXPECT_FALSE(dc->EndPage());
    EXPECT_EQ(errno, ECANCELED);
    // Once cancelled, the page asks no more.
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(dc->AbortDoc());
    EXPECT_FALSE(QFile::exists(path));

    // The next document draws again, and its page ends well.
    ASSERT_TRUE(dc->StartDoc(QStringLiteral("kept"), path));
    ASSERT_TRUE(dc->StartPage());
    dc->GetPainter()->fillRect(QRect(0, 0, 10, 10), Qt::black);
    EXPECT_TRUE(dc->EndPage());
    EXPECT_TRUE(dc->EndDoc());
    EXPECT_TRUE(QFile::exists(path));
}

// Each copy of a page is a page of its own, drawn in less than the interval.
TEST(PrinterDC, ARunOfPagesShorterThanTheIntervalIsStillAsked)
{
    BREVANTO_REQUIRE_CUPS_SERVER(server);
    QTemporaryDir folder;
    const std::unique_ptr<PrinterDC> dc = PrinterDC::Create(server.queue, DevMode());
    ASSERT_TRUE(dc);
    ASSERT_TRUE(dc->StartDoc(QStringLiteral("copies"), folder.filePath(QStringLiteral("copies.pdf"))));
    int asked = 0;
    for (int page = 0; page < 40 && asked == 0; ++page) {
        ASSERT_TRUE(dc->StartPage());
        dc->SetAbortProc([&] { return ++asked > 0; }, std::chrono::milliseconds(10));
        QThread::msleep(2);
        dc->GetPainter()->fillRect(QRect(0, 0, 10, 10), Qt::black);
        dc->SetAbortProc({});
        ASSERT_TRUE(dc->EndPage());
    }
    EXPECT_GT(asked, 0);
    EXPECT_TRUE(dc->EndDoc());
}

TEST(PrinterDC, AnUnknownQueueHasNoContext)
{
    errno = 0;
    EXPECT_FALSE(PrinterDC::Create(QStringLiteral("no such queue"), DevMode()));
    EXPECT_EQ(errno, ENODEV);
}

} // namespace
