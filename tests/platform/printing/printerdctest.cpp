// The printer's device context on the test queue: documents written to a file, and the abort
// procedure asked between the draws of a page.
#include "printing/devmode.h"
#include "printing/printerdc.h"
#include "support/cupstestserver.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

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

TEST(PrinterDC, AnUnknownQueueHasNoContext)
{
    errno = 0;
    EXPECT_FALSE(PrinterDC::Create(QStringLiteral("no such queue"), DevMode()));
    EXPECT_EQ(errno, ENODEV);
}

} // namespace
