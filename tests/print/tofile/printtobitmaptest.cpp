// The bitmap file back end through the print driver: one file per page or cut piece, copy
// files, a picture rendered once per run and across runs through the page cache, the
// sequential number, an abort and a folder that cannot be made.
#include "tofiletestsupport.h"

#include "print/output/printto.h"
#include "print/output/printtobitmap.h"
#include "print/pagecache/printpagecache.h"
#include "render/pagedigest.h"

#include <QFile>
#include <QImage>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace tofiletest {
namespace {

using printtest::MessageCapture;

// Runs pages through a bitmap back end of its own for each run, so what one run can take over from
// another lies in the shared settings and the page cache.
class BitmapBackEnd : public ToFileTest {
protected:
    void SetUp() override
    {
        ToFileTest::SetUp();
        GetPrintSettings().outputKind = PrintOutputKind::BitmapFile;
    }

    // One run of the pages, each with its copies; whether the run succeeded.
    bool Run(const std::vector<CPage*>& pages, std::int32_t copies = 1)
    {
        CPrintToBitmap backEnd(nullptr);
        bool ok = backEnd.Begin(nullptr, std::int32_t(pages.size()));
        // After the first page that fails, the others are not printed.
        for (CPage* page : pages)
            ok = ok && backEnd.PrintPage(*page, copies, -1);
        // End stands first so that it is called for a failed run too; the second operand keeps
        // such a run from counting as a success.
        return backEnd.End(ok) && ok;
    }
};

TEST_F(BitmapBackEnd, ThePageIsWrittenAtTheBitmapResolution)
{
    ColourPage page(QStringLiteral("Smith"), Qt::red);
    ASSERT_TRUE(Run({&page}));
    ASSERT_EQ(Files(), QStringList{QStringLiteral("Smith(1).jpg")});
    const QImage written(folder.filePath(QStringLiteral("Smith(1).jpg")));
    // The page is 2 × 1 inches, so 40 × 20 pixels mean 20 dots per inch.
    EXPECT_EQ(written.size(), QSize(40, 20));
    const QRgb centre = written.pixel(20, 10);
    // The JPEG file is lossy, so the colour is checked against bounds and not for equality.
    EXPECT_GT(qRed(centre), 200);
    EXPECT_LT(qGreen(centre), 60);
}

// Two settings and the files that three copies of one page must leave under them.
struct CopiesCase {
    const char* name;
    bool copyFiles;
    bool rerenderCopies;
    QStringList files;
};

class BitmapCopies : public BitmapBackEnd, public ::testing::WithParamInterface<CopiesCase> {};

TEST_P(BitmapCopies, CopyFilesGiveOneNumberedFilePerCopy)
{
    GetPrintSettings().copyFiles = GetParam().copyFiles;
    GetPrintSettings().rerenderCopies = GetParam().rerenderCopies;
    ColourPage page(QStringLiteral("Smith"), Qt::red);
    ASSERT_TRUE(Run({&page}, 3));
    // The round brackets hold the number of copies and the square ones the number of the copy, as
    // in Smith(3)[2].jpg.
    EXPECT_EQ(Files(), GetParam().files);
    for (const QString& file : Files())
        EXPECT_EQ(QImage(folder.filePath(file)).size(), QSize(40, 20)) << qPrintable(file);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, BitmapCopies,
    ::testing::Values(CopiesCase{"CopyFiles", true, false,
                                 {QStringLiteral("Smith(3)[1].jpg"), QStringLiteral("Smith(3)[2].jpg"),
                                  QStringLiteral("Smith(3)[3].jpg")}},
                      CopiesCase{"OneFileWithoutCopyFiles", false, false, {QStringLiteral("Smith(3).jpg")}},
                      // Rendered copies are the printer's to make: the file is written once.
                      CopiesCase{"OneFileWhenCopiesAreRendered", true, true, {QStringLiteral("Smith(3).jpg")}}),
    [](const auto& info) { return std::string(info.param.name); });

// The parameter is the page's keepInCache: reuse within one run must not depend on the page cache.
class BitmapReuse : public BitmapBackEnd, public ::testing::WithParamInterface<bool> {};

TEST_P(BitmapReuse, APagePrintedTwiceInARunIsRenderedOnce)
{
    ColourPage page(QStringLiteral("Group"), Qt::blue);
    page.keepInCache = GetParam();
    ColourPage other(QStringLiteral("Other"), Qt::green);
    // Another page stands between the two, so the repeat is recognised even when it does not
    // follow directly.
    ASSERT_TRUE(Run({&page, &other, &page}));
    EXPECT_EQ(page.draws, 1);
    EXPECT_EQ(other.draws, 1);
    const QStringList files = Files();
    // The names come sorted, and # sorts before the bracket, so the second occurrence is files[0]
    // and the first is files[1].
    ASSERT_EQ(files, (QStringList{QStringLiteral("Group#2(1).jpg"), QStringLiteral("Group(1).jpg"),
                                  QStringLiteral("Other(1).jpg")}));
    QFile first(folder.filePath(files[1]));
    QFile copy(folder.filePath(files[0]));
    ASSERT_TRUE(first.open(QIODevice::ReadOnly) && copy.open(QIODevice::ReadOnly));
    // Byte for byte the same file, not merely the same picture.
    EXPECT_EQ(first.readAll(), copy.readAll());
}

INSTANTIATE_TEST_SUITE_P(PageCache, BitmapReuse, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "CacheOn" : "CacheOff"); });

TEST_F(BitmapBackEnd, ACopiedPageGetsItsCopyFilesToo)
{
    GetPrintSettings().copyFiles = true;
    ColourPage page(QStringLiteral("Group"), Qt::magenta);
    ASSERT_TRUE(Run({&page, &page}, 2));
    EXPECT_EQ(page.draws, 1);
    // Two occurrences with two copies each make four files from a single drawing. The repeat is
    // marked by #2, ahead of the brackets.
    EXPECT_EQ(Files(), (QStringList{QStringLiteral("Group#2(2)[1].jpg"), QStringLiteral("Group#2(2)[2].jpg"),
                                    QStringLiteral("Group(2)[1].jpg"), QStringLiteral("Group(2)[2].jpg")}));
}

// With rerenderCopies on, neither the reuse within a run nor the page cache applies, although the
// page asks to be kept.
TEST_F(BitmapBackEnd, RenderedCopiesRenderEveryOccurrenceAndCacheNone)
{
    GetPrintSettings().rerenderCopies = true;
    ColourPage page(QStringLiteral("Group"), Qt::yellow);
    page.keepInCache = true;
    ASSERT_TRUE(Run({&page, &page}));
    EXPECT_EQ(page.draws, 2);
    EXPECT_EQ(Files().size(), 2);
    // The digest is taken over the whole page, from 0, 0 to 1, 1 in relative units, as the page
    // has no cut marks here.
    EXPECT_FALSE(GetPrintPageCache().Contains(ComputePageDigest(page, {qyvImage::kUnitRelative, 0, 0, 1, 1, 0})));
}

TEST_F(BitmapBackEnd, ASecondRunCopiesFromThePageCacheUnlessTheResolutionChanged)
{
    ColourPage page(QStringLiteral("Cached"), Qt::cyan);
    page.keepInCache = true;
    ASSERT_TRUE(Run({&page}));
    EXPECT_EQ(page.draws, 1);
    // The counter belongs to the page and runs on over the runs, so an unchanged 1 means that the
    // second run drew nothing.
    ASSERT_TRUE(Run({&page}));
    EXPECT_EQ(page.draws, 1);
    GetPrintSettings().bitmapDpi = 30;
    ASSERT_TRUE(Run({&page}));
    EXPECT_EQ(page.draws, 2);
    // At 30 dots per inch the 2 × 1 inch page becomes 60 × 30 pixels, so the file cached at 40 ×
    // 20 cannot serve.
    EXPECT_EQ(QImage(folder.filePath(QStringLiteral("Cached(1).jpg"))).size(), QSize(60, 30));
}

// What else the written file is made with: a file cached with other values is not the file
// this run writes, so the page is rendered again.
struct WrittenOtherwiseCase {
    const char* name;
    // Applied to the shared settings between the two runs, so that only the second run sees it.
    std::function<void(CPrintSettings&)> change;
};

// Googletest finds this overload by the argument's type and prints the case's name in its messages
// instead of raw bytes.
void PrintTo(const WrittenOtherwiseCase& writtenCase, std::ostream* out)
{
    *out << writtenCase.name;
}

// Saves the sharpening and the list of LUTs that its cases change, and puts them back before the
// base fixture's tear-down.
class BitmapWrittenOtherwise : public BitmapBackEnd, public ::testing::WithParamInterface<WrittenOtherwiseCase> {
protected:
    void SetUp() override
    {
        BitmapBackEnd::SetUp();
        m_sharpen = GetPrintSettings().sharpen;
        m_luts = GetPrintSettings().luts.GetEntries();
    }
    void TearDown() override
    {
        GetPrintSettings().sharpen = m_sharpen;
        // Replace swaps the whole list, so the entry a case added goes too.
        GetPrintSettings().luts.Replace(m_luts);
        BitmapBackEnd::TearDown();
    }

private:
    SharpenValues m_sharpen;
    std::vector<LutEntry> m_luts;
};

TEST_P(BitmapWrittenOtherwise, ASecondRunRendersThePageAgain)
{
    ColourPage page(QStringLiteral("Cached"), Qt::cyan);
    page.keepInCache = true;
    ASSERT_TRUE(Run({&page}));
    GetParam().change(GetPrintSettings());
    ASSERT_TRUE(Run({&page}));
    // One drawing for each run: the page still asks to be kept, so a count of 1 would mean that
    // the changed setting was overlooked.
    EXPECT_EQ(page.draws, 2);
}

INSTANTIATE_TEST_SUITE_P(Settings, BitmapWrittenOtherwise,
    ::testing::Values(WrittenOtherwiseCase{"Mirrored", [](CPrintSettings& s) { s.mirror = true; }},
        WrittenOtherwiseCase{"Turned", [](CPrintSettings& s) { s.bitmapRotation = 1; }},
        WrittenOtherwiseCase{"Sharpened", [](CPrintSettings& s) { s.sharpen.on = true; }},
        WrittenOtherwiseCase{"ThroughALut",
            [](CPrintSettings& s) {
                LutEntry entry;
                entry.id = CObjectID(QStringLiteral("7"));
                entry.table = QByteArray(16 + 4 * 256, '\x40');
                s.luts.Add(entry);
                // The settings choose a LUT by its id, so this text has to match the id of the
                // entry just added.
                s.lutId = QStringLiteral("7");
            }}),
    [](const auto& info) { return std::string(info.param.name); });

// Cut marks with the files expected from them; sizes runs parallel to files, one size for each
// name.
struct PieceCase {
    const char* name;
    std::vector<CutMark> marks;
    bool cutMarksOn;
    QStringList files;
    std::vector<QSize> sizes;
};

class BitmapPieces : public BitmapBackEnd, public ::testing::WithParamInterface<PieceCase> {};

TEST_P(BitmapPieces, EachCutPieceIsAFileOfItsOwn)
{
    GetPrintSettings().cutMarksOn = GetParam().cutMarksOn;
    ColourPage page(QStringLiteral("Sheet"), Qt::red);
    page.cutMarks.m_unit = qyvImage::kUnitInches;
    // The positions are in inches along the page's 2 inch width.
    page.cutMarks.m_marks = GetParam().marks;
    ASSERT_TRUE(Run({&page}));
    EXPECT_EQ(Files(), GetParam().files);
    for (std::size_t i = 0; i < GetParam().sizes.size(); ++i)
        EXPECT_EQ(QImage(folder.filePath(GetParam().files[int(i)])).size(), GetParam().sizes[i]);
}

// At 20 dots per inch a mark at 0.5 parts the 40 pixels into 10 and 30, and the height stays 20.
// Piece 0 is named ^1, and a page written whole has no such part in its name.
INSTANTIATE_TEST_SUITE_P(
    Marks, BitmapPieces,
    ::testing::Values(
        PieceCase{"NoMarksWriteTheWholePage", {}, true, {QStringLiteral("Sheet(1).jpg")}, {QSize(40, 20)}},
        PieceCase{"MarksOffWriteTheWholePage", {{0.5, true}}, false, {QStringLiteral("Sheet(1).jpg")}, {QSize(40, 20)}},
        // A mark past the page's end leaves one piece, still written as piece 0.
        PieceCase{"OnePieceIsPieceZero", {{3.0, true}}, true, {QStringLiteral("Sheet^1(1).jpg")}, {QSize(40, 20)}},
        PieceCase{"TwoPieces",
                  {{0.5, true}},
                  true,
                  {QStringLiteral("Sheet^1(1).jpg"), QStringLiteral("Sheet^2(1).jpg")},
                  {QSize(10, 20), QSize(30, 20)}}),
    [](const auto& info) { return std::string(info.param.name); });

// Sequential naming starts at 7 here. The page is drawn once before the run fails, and yet no file
// is left and the number is not used up.
TEST_F(BitmapBackEnd, AnAbortWritesNothingAndKeepsTheNumber)
{
    GetPrintSettings().filenameUse = 2;
    GetPrintSettings().nextNumber = 7;
    ColourPage page(QStringLiteral("Aborted"), Qt::red);
    page.abortWhileDrawing = true;
    EXPECT_FALSE(Run({&page}));
    EXPECT_EQ(page.draws, 1);
    EXPECT_TRUE(Files().isEmpty());
    EXPECT_EQ(GetPrintSettings().nextNumber, 7);
}

TEST_F(BitmapBackEnd, ARenderingThatFailsWritesNothingAndIsReported)
{
    ColourPage page(QStringLiteral("Broken"), Qt::red);
    page.failWhileDrawing = true;
    // The back end is made here and not by Run, because it has to live on until ReportError is
    // asked for the message.
    CPrintToBitmap backEnd(nullptr);
    ASSERT_TRUE(backEnd.Begin(nullptr, 1));
    EXPECT_FALSE(backEnd.PrintPage(page, 1, -1));
    backEnd.End(false);
    EXPECT_TRUE(Files().isEmpty());
    // Capturing starts only now, so the one text expected is the one ReportError gives.
    MessageCapture messages;
    backEnd.ReportError();
    EXPECT_EQ(messages.texts, QStringList{QStringLiteral("the picture cannot be drawn")});
}

struct NumberCase {
    const char* name;
    std::int32_t filenameUse;
    // The number expected after two pages, starting from 7.
    std::int32_t nextNumber;
};

class BitmapNumbers : public BitmapBackEnd, public ::testing::WithParamInterface<NumberCase> {};

// Use 2 takes one number for each page, so 7 becomes 9; under the other uses it stays at 7.
TEST_P(BitmapNumbers, OnlySequentialNamesCountTheNumberOn)
{
    GetPrintSettings().filenameUse = GetParam().filenameUse;
    GetPrintSettings().nextNumber = 7;
    ColourPage first(QStringLiteral("First"), Qt::red);
    ColourPage second(QStringLiteral("Second"), Qt::green);
    ASSERT_TRUE(Run({&first, &second}));
    EXPECT_EQ(GetPrintSettings().nextNumber, GetParam().nextNumber);
}

INSTANTIATE_TEST_SUITE_P(Uses, BitmapNumbers,
                         ::testing::Values(NumberCase{"Sequential", 2, 9}, NumberCase{"ObjectNumber", 0, 7},
                                           NumberCase{"ObjectTag", 1, 7}, NumberCase{"PageName", 3, 7},
                                           NumberCase{"Unique", 4, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BitmapBackEnd, AFolderThatCannotBeMadeIsNamedInTheError)
{
    // A plain file takes the place of the parent folder, so file/out cannot be created below it.
    QFile blocker(folder.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString target = folder.filePath(QStringLiteral("file/out"));
    GetPrintSettings().folderBitmap = target;
    ColourPage page(QStringLiteral("Page"), Qt::red);
    CPrintToBitmap backEnd(nullptr);
    // The folder is needed as early as Begin, so the run fails before a page is drawn.
    EXPECT_FALSE(backEnd.Begin(nullptr, 1));
    EXPECT_EQ(page.draws, 0);
    MessageCapture messages;
    backEnd.ReportError();
    EXPECT_EQ(messages.texts, QStringList{QStringLiteral("Unable to create directory ") + target});
}

TEST_F(BitmapBackEnd, TheFactoryMakesTheBitmapBackEnd)
{
    // The kind of output was set in SetUp, and the factory chooses by it; the cast gives null for
    // a back end of another type.
    const std::unique_ptr<CPrintTo> backEnd = CPrintTo::Create(nullptr);
    EXPECT_NE(dynamic_cast<CPrintToBitmap*>(backEnd.get()), nullptr);
}

} // namespace
} // namespace tofiletest
