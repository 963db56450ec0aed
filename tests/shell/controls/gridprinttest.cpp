// Printing a grid to a PDF file and reading the pages back as text: the header, the rows in
// order across the pages and the page footer.
#include "shell/controls/drawtext.h"
#include "shell/controls/gridctrl.h"
#include "shell/controls/gridtestsupport.h"
#include "shell/controls/printinfo.h"

#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Enough rows to need a second page, which the first test insists on. It has to stay below 100,
// because RowsOn reads exactly two digits.
constexpr int Rows = 60;

QString RowText(int row)
{
    // Pads the number to two digits, so row 7 reads "Row 07" and matches the pattern in RowsOn.
    return QStringLiteral("Row %1").arg(row, 2, 10, QLatin1Char('0'));
}

// A grid of headings and numbered rows in a window with a title, printed page by page as an
// owner's print loop does it.
class GridPrinting : public ::testing::Test {
protected:
    GridPrinting()
    {
        TestApplication();
        window.setWindowTitle(QStringLiteral("Class list"));
        // The window is the grid's Qt parent and deletes it, so the fixture must not. Its title is
        // what the tests look for in the page header.
        grid = new CGridCtrl(&window);
        grid->DefaultRowHeight = 20;
        grid->DefaultColumnWidth = 120;
        grid->SetColumnCount(3);
        grid->SetRowCount(1 + Rows);
        grid->SetFixedRowCount(1);
        grid->SetItemText(0, 0, QStringLiteral("Name"));
        grid->SetItemText(0, 1, QStringLiteral("Score"));
        grid->SetItemText(0, 2, QStringLiteral("Note"));
        for (int row = 1; row <= Rows; ++row) {
            grid->SetItemText(row, 0, RowText(row));
            grid->SetItemText(row, 1, QString::number(row * 3));
        }
    }

    // The text of each page of the printed file; empty when it cannot be read.
    std::vector<QString> Print(CPrintInfo& info)
    {
        const QString file = folder.filePath(QStringLiteral("grid.pdf"));
        {
            // The printer and the painter live in a block of their own: the PDF is complete only
            // once both are gone, and the reader below needs the finished file. The painter is
            // declared last and so ends first, while its printer still exists.
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
            printer.setPageSize(QPageSize(QPageSize::A4));
            QPainter painter(&printer);
            grid->OnBeginPrinting(&painter, &info);
            // OnBeginPrinting puts the page count into info, so it has to run before the loop. A
            // count of 0xFFFF prints no page at all.
            for (int page = 1; page <= info.GetMaxPage() && info.GetMaxPage() != 0xFFFF; ++page) {
                // The printer starts on its first page, so a new one is asked for only between
                // pages; otherwise the file would begin with a blank page.
                if (page > 1)
                    printer.newPage();
                info.m_nCurPage = page;
                grid->OnPrint(&painter, &info);
            }
            grid->OnEndPrinting(&painter, &info);
        }
        QProcess reader;
        reader.start(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
        // A reader that does not start, does not finish in time or reports an error gives no
        // pages, which the callers notice when they compare the number of pages with info.
        if (!reader.waitForFinished() || reader.exitCode() != 0)
            return {};
        // Two pages arrive as "a\fb\f" and split into three pieces, the last of them empty.
        QStringList pages = QString::fromUtf8(reader.readAllStandardOutput()).split(QLatin1Char('\f'));
        // Every page ends in a form feed, the last one too.
        pages.removeLast();
        return std::vector<QString>(pages.begin(), pages.end());
    }

    // The numbers of the rows printed on a page, in the order they appear.
    static std::vector<int> RowsOn(const QString& page)
    {
        std::vector<int> rows;
        // Only "Row" followed by two digits counts, so the scores and the page numbers in the
        // footer are passed over.
        QRegularExpressionMatchIterator match = QRegularExpression(QStringLiteral("Row (\\d\\d)")).globalMatch(page);
        while (match.hasNext())
            rows.push_back(match.next().captured(1).toInt());
        return rows;
    }

    // Skipping here keeps the test body from running, and that goes for each test of the fixture.
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            GTEST_SKIP() << "pdftotext (poppler-utils) is not installed; scripts/setup installs it";
        ASSERT_TRUE(folder.isValid());
    }

    // GoogleTest makes a new fixture for each test, so the fixed file name never meets the output
    // of another test. The folder is deleted together with the fixture.
    QTemporaryDir folder;
    QWidget window;
    CGridCtrl* grid = nullptr;
};

TEST_F(GridPrinting, EveryPageHasTheHeaderTheHeadingsItsRowsAndTheFooter)
{
    CPrintInfo info;
    const std::vector<QString> pages = Print(info);
    ASSERT_GE(info.GetMaxPage(), 2);
    ASSERT_EQ(static_cast<int>(pages.size()), info.GetMaxPage());
    // Gathers the rows over all pages. Comparing the whole list at the end shows rows that are
    // lost, repeated at a page break or out of order.
    std::vector<int> printed;
    for (std::size_t index = 0; index < pages.size(); ++index) {
        const QString& page = pages[index];
        EXPECT_TRUE(page.contains(QStringLiteral("Brevanto"))) << "page " << index + 1;
        EXPECT_TRUE(page.contains(QStringLiteral("Class list"))) << "page " << index + 1;
        EXPECT_TRUE(page.contains(QStringLiteral("Name"))) << "page " << index + 1;
        EXPECT_TRUE(page.contains(QStringLiteral("Score"))) << "page " << index + 1;
        EXPECT_TRUE(page.contains(QStringLiteral("Page %1 of %2").arg(index + 1).arg(pages.size())));
        const std::vector<int> rows = RowsOn(page);
        EXPECT_FALSE(rows.empty()) << "page " << index + 1;
        printed.insert(printed.end(), rows.begin(), rows.end());
    }
    std::vector<int> expected;
    for (int row = 1; row <= Rows; ++row)
        expected.push_back(row);
    EXPECT_EQ(printed, expected);
}

TEST_F(GridPrinting, ARowTallerThanAPageIsPrintedOnAPageOfItsOwn)
{
    grid->SetRowHeight(10, 100000);
    // Puts the text at the top of the huge row, within the part that fits on the page; further
    // down it could not be read back.
    grid->SetItemFormat(10, 0, DT_TOP | DT_SINGLELINE);
    CPrintInfo info;
    const std::vector<QString> pages = Print(info);
    ASSERT_EQ(static_cast<int>(pages.size()), info.GetMaxPage());
    std::vector<int> printed;
    bool alone = false;
    for (const QString& page : pages) {
        const std::vector<int> rows = RowsOn(page);
        alone = alone || rows == std::vector<int>{10};
        printed.insert(printed.end(), rows.begin(), rows.end());
    }
    EXPECT_TRUE(alone);
    // Has to hold before the loop, which reads printed at each index up to Rows.
    ASSERT_EQ(static_cast<int>(printed.size()), Rows);
    for (int index = 0; index < Rows; ++index)
        EXPECT_EQ(printed[static_cast<std::size_t>(index)], index + 1);
}

TEST_F(GridPrinting, AGridOfHeadingsOnlyPrintsNothing)
{
    grid->SetRowCount(1);
    CPrintInfo info;
    // Kept for the comparison below: with only the heading row left, OnBeginPrinting must not set
    // a page count.
    const int unset = info.GetMaxPage();
    // An image takes the place of the printer, so that a single drawn pixel would show up in the
    // comparison with a blank one.
    QImage page(200, 300, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    grid->OnBeginPrinting(&painter, &info);
    grid->OnPrint(&painter, &info);
    painter.end();
    EXPECT_EQ(info.GetMaxPage(), unset);
    QImage blank(200, 300, QImage::Format_RGB32);
    blank.fill(Qt::white);
    EXPECT_EQ(page, blank);
}

} // namespace
