// Printing through a printer plug-in: the calls the plug-in gets and their order, the pieces of
// cut pages, how images are fitted and turned for the plug-in's paper, the reuse of files
// written before, numbered copies, the failures shown, and the info source the plug-in reads.
#include "bmpdumptestsupport.h"
#include "printoutputtestsupport.h"

#include "designengine/designengine.h"
#include "document/images/pluginsettings.h"
#include "document/jobfile/jobfilesettings.h"
#include "document/jobfile/thedocumentqzh.h"
#include "document/thedocument.h"
#include "foundation/archive/md5.h"
#include "imaging/engine.h"
#include "platform/registry/temporarysettings.h"
#include "print/output/bmpdumpinfosource.h"
#include "print/output/printto.h"
#include "print/output/printtobmpdump.h"
#include "print/pagecache/printpagecache.h"
#include "oleauto/takebstr.h"
#include "document/printsettings/cutter.h"
#include "render/letterpage.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace printtest {
namespace {

using Calls = std::vector<std::string>;

constexpr std::int32_t kInches = qyvImage::kUnitInches;

// Cuts the page across its width at the offsets (inches), each a hard mark.
CCutMarks MarksAt(const std::vector<double>& offsets)
{
    CCutMarks marks;
    marks.m_unit = kInches;
    marks.m_horizontal = true;
    for (const double offset : offsets)
        marks.m_marks.push_back(CutMark{offset, true, false});
    return marks;
}

// A cutter that keeps what it is asked and heads no batch with a page.
class RecordingCutter final : public CPrint::CCutter {
public:
    // The list belongs to the caller and must outlive the cutter. UseCutter passes the plug-in's
    // own list, so the calls of both stand in one sequence.
    explicit RecordingCutter(Calls& calls)
        : m_calls(calls)
    {
    }
    QString GetName() const override { return QStringLiteral("Recording"); }
    // The half inch explains the sizes expected below: a piece of 2 inches grows to 2.5 where the
    // strip is added, and leaves a line of 1.5 where the strip is taken from the piece.
    float GetStripWidth() const override { return 0.5f; }
    bool IsOtherSide() const override { return false; }
    CPage* CreateHeaderPage(float) override { return nullptr; }
    bool BeginBatch(std::uint32_t, bool) override { return Keep("cutter BeginBatch"); }
    bool EndBatch(bool ok) override { return Keep(std::string("cutter EndBatch ") + (ok ? "1" : "0")); }
    bool BeginPieces(const QString& title, std::int32_t count) override
    {
        return Keep("cutter BeginPieces " + title.toStdString() + " " + std::to_string(count));
    }
    void EndPieces(bool ok) override { Keep(std::string("cutter EndPieces ") + (ok ? "1" : "0")); }
    bool WritePageLine(const QString&, float length, std::int32_t copies) override
    {
        return Keep("cutter WritePageLine " + QString::number(length).toStdString() + " " + std::to_string(copies));
    }
    void DrawBarcode(QPainter&, const qyvImage::DeviceRect&, const FrameSize&, std::int32_t side) override
    {
        Keep("cutter DrawBarcode " + std::to_string(side));
    }

private:
    // Answers true every time, so a failed run in these tests never starts with the cutter.
    bool Keep(const std::string& call)
    {
        m_calls.push_back(call);
        return true;
    }
    Calls& m_calls;
};

// Prints through a recording plug-in that SetUp installs. Script() holds both what the plug-in is
// to answer and what it was asked, so a test sets it up before Print and reads it afterwards.
class BmpDump : public ::testing::Test {
protected:
    void SetUp() override
    {
        PrintThroughRecordingPlugIn(m_folder.path());
    }
    void TearDown() override
    {
        // TearDown runs before the members are destroyed, so the save happens while
        // m_settingsFolder still lives and before m_settings puts the old values back.
        if (m_cutterSet) {
            GetPrintSettings().Save();
            SetCutterFactory({});
        }
        RevokeRecordingPlugIn();
        // The cache is shared by the process. Many tests print the same "Page 1", and a file left
        // behind could spare a later one its rendering and change its count of draws.
        GetPrintPageCache().Clear();
    }

    // Has to be called before Print. The flag it sets tells TearDown to take the factory out
    // again, which matters because the factory holds this.
    void UseCutter()
    {
        SetCutterFactory([this] { return std::make_unique<RecordingCutter>(Script().calls); });
        GetPrintSettings().printCutter = true;
        m_cutterSet = true;
    }

    // Prints the pages with the copies through a new back end; whether every step went well.
    bool Print(std::initializer_list<CPage*> pages, std::int32_t copies = 1)
    {
        // Each call makes a new back end, so what one run hands to the next lies outside it, such
        // as in the page cache. It stays in m_backEnd so that a test can call ReportError after a
        // failure.
        m_backEnd = std::make_unique<CPrintToBmpDump>(m_document);
        // A start that fails returns at once, without a call of End from here.
        if (!m_backEnd->Begin(nullptr, std::int32_t(pages.size())))
            return false;
        bool ok = true;
        for (CPage* page : pages) {
            ok = m_backEnd->PrintPage(*page, copies, -1);
            if (!ok)
                break;
        }
        // End stands first in the condition so that it runs after a failed page too; the other way
        // round, a false ok would skip it.
        return m_backEnd->End(ok) && ok;
    }

    // The calls of the kind, in order.
    static Calls CallsOf(const std::string& kind)
    {
        Calls found;
        for (const std::string& call : Script().calls) {
            // Matches at the start of the call only, and as a prefix: "BeginPage" also finds
            // "BeginPageWithBackprint", while "EndPieces" would not find "cutter EndPieces".
            if (call.rfind(kind, 0) == 0)
                found.push_back(call);
        }
        return found;
    }

    // A file that is missing or cannot be read gives an empty image, whose size differs from every
    // size expected here.
    static QSize ImageSize(const QString& path) { return QImage(path).size(); }

    // Declared first and so destroyed last, after the settings, the image folder and the back end.
    TemporarySettingsFolder m_settingsFolder;
    PrintSettingsScope m_settings;
    QTemporaryDir m_folder;
    MessageCapture m_messages;
    CTheDocument* m_document = nullptr;
    std::unique_ptr<CPrintToBmpDump> m_backEnd;
    bool m_cutterSet = false;
};

TEST_F(BmpDump, TheJobsCallsComeInTheirOrderAndTheFileIsRenderedAtThePlugInsResolution)
{
    // Saved settings, which the plug-in loads before anything else.
    ASSERT_TRUE(SaveObjectSettings(GetBmpDumpSection(), MakePrinterPlugIn(kRecordingPlugInClass).Get()));
    // Forgets the calls made while the settings were saved, so that the list below begins with the
    // print run.
    Script().calls.clear();
    PhotoPage page(QStringLiteral("Page 1"));
    ASSERT_TRUE(Print({&page}));

    // The job's name starts with the application's title, which is read from the resources instead
    // of being written out here.
    const std::string application = LoadStringResource(AFX_IDS_APP_TITLE).toStdString();
    // The file name in ImageDone is taken from the path the plug-in gave out. If it gave out none,
    // at(0) throws and the test fails.
    const Calls expected{"LoadSettings",
                         "GetOutputFormat",
                         "GetJobInfo",
                         "SetInfoSource",
                         "BeginJob " + application + " | ",
                         "GetLut",
                         "GetSharpen",
                         "BeginPageWithBackprint Page 1 1 |  | 1",
                         "GetPageInfo2 5 x 7",
                         "GetImagePath Page 1 |  | 5 x 7 | 1",
                         "ImageDone " + QFileInfo(Script().paths.at(0)).fileName().toStdString() + " 1",
                         "EndPage 1",
                         "EndJob 1"};
    EXPECT_EQ(Script().calls, expected);
    // 5 x 7 inches at 20 dpi make 100 x 140 pixels.
    EXPECT_EQ(ImageSize(Script().paths.at(0)), QSize(100, 140));
    EXPECT_EQ(page.draws, 1);
    EXPECT_TRUE(m_messages.texts.isEmpty());
}

TEST_F(BmpDump, APlugInWithOnlyItsMainAndSettingsInterfacesGetsPlainPagesAtThePagesSize)
{
    Script().lacks = {"PlugIn2", "JobInfo", "PageSize", "PageSize2", "InfoSink"};
    // The plug-in has a job info but lacks the interface to ask for it, so the page must keep its
    // own 4 x 6 inches, which are 80 x 120 pixels at 20 dpi.
    Script().jobInfo = BmpDumpPageInfo{6.0f, 1, 1, 1, 0, 0.0f};
    PhotoPage page(QStringLiteral("Page 1"), 4, 6);
    ASSERT_TRUE(Print({&page}));

    EXPECT_TRUE(CallsOf("SetInfoSource").empty());
    EXPECT_TRUE(CallsOf("GetPageInfo").empty());
    // Without the second plug-in interface the page begins with the plain call, which carries no
    // backprint texts.
    EXPECT_EQ(CallsOf("BeginPage"), Calls{"BeginPage Page 1 1"});
    EXPECT_EQ(CallsOf("GetImagePath"), Calls{"GetImagePath Page 1 |  | 4 x 6 | 1"});
    EXPECT_EQ(ImageSize(Script().paths.at(0)), QSize(80, 120));
    EXPECT_EQ(m_backEnd->GetHeaderSize(), 0.0f);
}

TEST_F(BmpDump, AClassNobodyProvidesShowsTheCreationErrorOnce)
{
    GetPrintSettings().plugIn = ComClassInfo(CLSID{0x0BADC1A5, 0, 0, {0, 0, 0, 0, 0, 0, 0, 1}});
    PhotoPage page(QStringLiteral("Page 1"));
    EXPECT_FALSE(Print({&page}));
    m_backEnd->ReportError();
    // The list must hold exactly one text, so the test would also fail if Print had already shown
    // the error before ReportError.
    EXPECT_EQ(m_messages.texts, QStringList{QStringLiteral("Class not registered")});
    EXPECT_TRUE(Script().calls.empty());
}

TEST_F(BmpDump, AFailedCommitIsShownAndTheJobIsThrownAwayAfterIt)
{
    Script().failing = "EndJob";
    PhotoPage page(QStringLiteral("Page 1"));
    EXPECT_FALSE(Print({&page}));
    // The figure is the success flag: the commit with 1 fails and is followed by a second call
    // with 0. The text shown below is the system's for E_FAIL.
    EXPECT_EQ(CallsOf("EndJob"), (Calls{"EndJob 1", "EndJob 0"}));
    m_backEnd->ReportError();
    EXPECT_EQ(m_messages.texts, QStringList{QStringLiteral("Unspecified error")});
}

TEST_F(BmpDump, APlugInsOwnFailureCodeWithoutTextShowsTheCode)
{
    Script().failing = "BeginJob";
    // A code from the range that each interface may define for itself. The system has no text for
    // it, so the number is shown.
    Script().failure = HRESULT(0x80040201);
    PhotoPage page(QStringLiteral("Page 1"));
    EXPECT_FALSE(Print({&page}));
    m_backEnd->ReportError();
    EXPECT_EQ(m_messages.texts, QStringList{QStringLiteral("Error 0x80040201")});
}

TEST_F(BmpDump, APlugInsOwnTextComesBeforeTheSystems)
{
    Script().failing = "GetImagePath";
    // This text has to win over the system's text for the failure code.
    Script().errorText = QStringLiteral("The printer is offline");
    PhotoPage page(QStringLiteral("Page 1"));
    EXPECT_FALSE(Print({&page}));
    m_backEnd->ReportError();
    EXPECT_EQ(m_messages.texts, QStringList{QStringLiteral("The printer is offline")});
    EXPECT_EQ(m_messages.icons, QList<QMessageBox::Icon>{QMessageBox::NoIcon});
}

TEST_F(BmpDump, APlugInWithoutSettingsCannotPrint)
{
    Script().lacks = {"Settings"};
    m_backEnd = std::make_unique<CPrintToBmpDump>(m_document);
    // Begin throws here instead of returning false, so it is called directly and not through
    // Print, which would let the exception through.
    try {
        m_backEnd->Begin(nullptr, 1);
        ADD_FAILURE() << "the start went on without the plug-in's settings";
    } catch (const ComError& error) {
        EXPECT_EQ(error.Error(), E_POINTER);
    }
    // BeginJob is the last call recorded, so the lack of settings stops the start only after the
    // job was begun.
    EXPECT_EQ(Script().calls.back().rfind("BeginJob", 0), 0u);
}

TEST_F(BmpDump, PagesOfTheSameFormatResolutionAndQualityComeFromThePageCache)
{
    PhotoPage page(QStringLiteral("Page 1"));
    // What the cache holds for the page under the tag of 20 dpi, format 6 and quality 2.
    const std::uint8_t tagBytes[] = {20, 0, 6, 0, 2, 0};
    PageDigest tag{};
    // The bytes are three 16-bit numbers, low byte first: 20, 6 and 2. The back end has to arrive
    // at the same digest, or it would not find the file and would draw the page.
    MD5Digest(tag, tagBytes, sizeof tagBytes);
    PrintPageCache& cache = GetPrintPageCache();
    cache.SetDeviceTag(tag);
    const PageDigest digest = ComputePageDigest(page, qyvImage::TQyvFrame{});
    const QString cached = cache.NewCacheFile(digest);
    ASSERT_FALSE(cached.isEmpty());
    // The page would be rendered at 100 x 140 pixels, so a size of 7 x 3 shows that the file came
    // from the cache.
    QImage marker(7, 3, QImage::Format_RGB888);
    marker.fill(Qt::red);
    ASSERT_TRUE(marker.save(cached, "BMP"));

    ASSERT_TRUE(Print({&page}));
    EXPECT_EQ(page.draws, 0);
    EXPECT_EQ(ImageSize(Script().paths.at(0)), QSize(7, 3));

    // Another resolution gives another tag, so the cached file no longer fits and the page is
    // drawn once.
    Script().format.dpi = 30;
    ASSERT_TRUE(Print({&page}));
    EXPECT_EQ(page.draws, 1);
}

TEST_F(BmpDump, APagePrintedTwiceIsRenderedOnceUnlessEveryCopyIsRendered)
{
    PhotoPage page(QStringLiteral("Page 1"));
    ASSERT_TRUE(Print({&page, &page}));
    EXPECT_EQ(page.draws, 1);
    ASSERT_EQ(Script().paths.size(), 2u);
    QFile first(Script().paths[0]);
    QFile second(Script().paths[1]);
    ASSERT_TRUE(first.open(QIODevice::ReadOnly) && second.open(QIODevice::ReadOnly));
    // Equal bytes show that the second file, for which nothing was drawn, holds the same image.
    EXPECT_EQ(first.readAll(), second.readAll());

    GetPrintSettings().rerenderCopies = true;
    ASSERT_TRUE(Print({&page, &page}));
    // The count goes on from the first run: one draw there and two here.
    EXPECT_EQ(page.draws, 3);
}

TEST_F(BmpDump, CopiesAreOneFileEachOrNumberedCopiesOfOneFile)
{
    PhotoPage page(QStringLiteral("Page 1"));
    GetPrintSettings().copyFiles = true;
    Script().pathPattern = QStringLiteral("a%n.bmp");
    ASSERT_TRUE(Print({&page}, 3));
    // Three separate requests for one copy each, and still one draw. The last figure of the call
    // is the number of copies the path is for.
    EXPECT_EQ(CallsOf("GetImagePath"), Calls(3, "GetImagePath Page 1 |  | 5 x 7 | 1"));
    EXPECT_EQ(page.draws, 1);

    GetPrintSettings().copyFiles = false;
    Script().pathPattern = QStringLiteral("b#copy#.bmp");
    Script().calls.clear();
    ASSERT_TRUE(Print({&page}, 3));
    // Now a single request stands for all three copies, and the back end puts 1, 2 and 3 in the
    // place of #copy#.
    EXPECT_EQ(CallsOf("GetImagePath"), Calls{"GetImagePath Page 1 |  | 5 x 7 | 3"});
    const QDir folder(m_folder.path());
    // The name with the placeholder must not be left behind as a file of its own.
    EXPECT_FALSE(folder.exists(QStringLiteral("b#copy#.bmp")));
    for (const char* name : {"b1.bmp", "b2.bmp", "b3.bmp"})
        EXPECT_EQ(ImageSize(folder.filePath(QString::fromLatin1(name))), QSize(100, 140)) << name;
}

TEST_F(BmpDump, ACopyThatCannotBeMadeFailsTheRunAndIsShown)
{
    PhotoPage page(QStringLiteral("Page 1"));
    Script().pathPattern = QStringLiteral("c#copy#.bmp");
    // A folder stands where the second copy has to go. The folder inside keeps it from being
    // removed as an empty one, so c2.bmp cannot be written.
    ASSERT_TRUE(QDir(m_folder.path()).mkpath(QStringLiteral("c2.bmp/inside")));
    EXPECT_FALSE(Print({&page}, 3));
    EXPECT_EQ(CallsOf("EndPage"), Calls{"EndPage 0"});
    m_backEnd->ReportError();
    EXPECT_EQ(m_messages.texts.size(), 1);
}

TEST_F(BmpDump, AWriteThatFailsEndsTheImageThePiecesAndThePageAsFailed)
{
    UseCutter();
    Script().format.format = 999;
    PhotoPage page(QStringLiteral("Page 1"));
    EXPECT_FALSE(Print({&page}));
    EXPECT_EQ(CallsOf("ImageDone").size(), 1u);
    // The call holds a file name that varies, so only its last character is compared, which is the
    // success flag.
    EXPECT_EQ(CallsOf("ImageDone").at(0).substr(CallsOf("ImageDone").at(0).size() - 1), "0");
    // What was begun has to be closed even after a failure, each time with 0: the pieces, the page
    // and then the batch.
    EXPECT_EQ(CallsOf("cutter EndPieces"), Calls{"cutter EndPieces 0"});
    EXPECT_EQ(CallsOf("EndPage"), Calls{"EndPage 0"});
    EXPECT_EQ(CallsOf("cutter EndBatch"), Calls{"cutter EndBatch 0"});
}

// Each entry of images is the end of a GetImagePath call, as in "2 x 4 | 3" for the size in inches
// and the copies. sizeMode stands last with a default, so only the case with fixed paper names it.
struct PieceCase {
    const char* name;
    bool cutMarksOn;
    bool cutter;
    std::vector<double> marks;
    std::int32_t copies;
    Calls images;
    std::int32_t sizeMode = 0;
};

class BmpDumpPieces : public BmpDump, public ::testing::WithParamInterface<PieceCase> {};

// A 6 × 4 inch page; a mark at 2 inches makes pieces of 2 and 4 across.
TEST_P(BmpDumpPieces, GoTheWayTheSettingsAndMarksSay)
{
    const PieceCase& c = GetParam();
    if (c.cutter)
        UseCutter();
    GetPrintSettings().cutMarksOn = c.cutMarksOn;
    // The width of 10 inches has room for every piece; sizeMode decides whether the paper counts
    // as fixed.
    Script().jobInfo = BmpDumpPageInfo{10.0f, c.sizeMode, 0, 0, 0, 0.0f};
    PhotoPage page(QStringLiteral("P"), 6, 4);
    page.cutMarks = MarksAt(c.marks);
    ASSERT_TRUE(Print({&page}, c.copies));
    Calls images = CallsOf("GetImagePath");
    // Keeps what follows the second " | ": "GetImagePath P |  | 2 x 4 | 3" becomes "2 x 4 | 3".
    for (std::string& call : images)
        call = call.substr(call.find(" | ", call.find(" | ") + 3) + 3);
    EXPECT_EQ(images, c.images);
}

// With the cutter, two copies of two pieces make four requests, both pieces and then both again,
// since cut pieces must come out in page order. On fixed paper the piece of 2 x 4 grows by the
// strip to 2.5 x 4 and is turned to 4 x 2.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, BmpDumpPieces,
    ::testing::Values(PieceCase{"MarksOffPrintTheWholePage", false, false, {2}, 2, {"6 x 4 | 2"}},
                      PieceCase{"MarksMakePiecesWithTheirCopies", true, false, {2}, 3, {"2 x 4 | 3", "4 x 4 | 3"}},
                      PieceCase{"NoMarksAndNoCutterPrintThePage", true, false, {}, 1, {"6 x 4 | 1"}},
                      PieceCase{"TheCutterTakesTheUnmarkedPageAsOnePiece", true, true, {}, 1, {"6 x 4 | 1"}},
                      PieceCase{"TheCutterRunsEveryCopyAsAPass", true, true, {2}, 2,
                                {"2 x 4 | 1", "4 x 4 | 1", "2 x 4 | 1", "4 x 4 | 1"}},
                      // On paper of a fixed width the strip lengthens each piece across the
                      // cut, and a piece of a column is turned to run its strip along the feed.
                      PieceCase{"OnFixedPaperTheStripIsAddedAndColumnsTurn", true, true, {2}, 1,
                                {"4 x 2.5 | 1", "4 x 4.5 | 1"}, 1}),
    [](const ::testing::TestParamInfo<PieceCase>& info) { return std::string(info.param.name); });

TEST_F(BmpDump, TheCutterIsToldOfEveryPieceInPageOrder)
{
    UseCutter();
    PhotoPage page(QStringLiteral("P"), 6, 4);
    page.cutMarks = MarksAt({2});
    ASSERT_TRUE(Print({&page}));
    Calls cutter = CallsOf("cutter");
    // Without a paper the strip is not added, so it takes its width from the piece.
    EXPECT_EQ(cutter, (Calls{"cutter BeginBatch", "cutter BeginPieces P 2", "cutter WritePageLine 1.5 1",
                             "cutter DrawBarcode 7", "cutter WritePageLine 3.5 1", "cutter DrawBarcode 7",
                             "cutter EndPieces 1", "cutter EndBatch 1"}));
    // One call begins the page for both pieces; the 2 is their number.
    EXPECT_EQ(CallsOf("BeginPage"), Calls{"BeginPageWithBackprint P 2 |  | 1"});
}

// turns counts quarter turns. A needed turn is 3, or 1 when reversed, and a half turn adds 2 and
// wraps at 4: 3 + 2 gives 1, and 1 + 2 gives 3. With a cutter the reversal is ignored, so the last
// case stays at 3.
struct TurnCase {
    const char* name;
    bool needTurn;
    std::uint16_t halfTurn;
    std::uint16_t reverseTurn;
    bool cutter;
    std::int32_t turns;
};

class BmpDumpTurns : public BmpDump, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(BmpDumpTurns, AreChosenFromTheNeedAndThePlugInsTurnWords)
{
    const TurnCase& c = GetParam();
    if (c.cutter)
        UseCutter();
    Script().jobInfo = BmpDumpPageInfo{6.0f, 1, c.halfTurn, c.reverseTurn, 0, 0.0f};
    PhotoPage page(QStringLiteral("P"));
    // Begin is called directly here, so that ChooseTurns can be asked while the job is open and
    // before End.
    m_backEnd = std::make_unique<CPrintToBmpDump>(m_document);
    ASSERT_TRUE(m_backEnd->Begin(nullptr, 1));
    EXPECT_EQ(m_backEnd->ChooseTurns(c.needTurn), c.turns);
    m_backEnd->End(true);
}

INSTANTIATE_TEST_SUITE_P(Cases, BmpDumpTurns,
                         ::testing::Values(TurnCase{"NoNeed", false, 0, 0, false, 0},
                                           TurnCase{"NoNeedHalfTurn", false, 1, 0, false, 2},
                                           TurnCase{"Need", true, 0, 0, false, 3},
                                           TurnCase{"NeedReversed", true, 0, 1, false, 1},
                                           TurnCase{"NeedHalfTurn", true, 1, 0, false, 1},
                                           TurnCase{"NeedReversedHalfTurn", true, 1, 1, false, 3},
                                           TurnCase{"TheCutterNeverReverses", true, 0, 1, true, 3}),
                         [](const ::testing::TestParamInfo<TurnCase>& info) { return std::string(info.param.name); });

// told is the size in inches that the plug-in hears, and file the size in pixels of the image
// written for it.
struct FitCase {
    const char* name;
    double width;
    double height;
    BmpDumpPageInfo info;
    const char* told;
    QSize file;
};

class BmpDumpFit : public BmpDump, public ::testing::WithParamInterface<FitCase> {};

TEST_P(BmpDumpFit, TellsThePlugInTheSizeOfTheFileItGets)
{
    const FitCase& c = GetParam();
    // Without this the plug-in would not answer with the page info set below, and the case's paper
    // would have no effect.
    Script().answersPageInfo = true;
    Script().pageInfo = c.info;
    PhotoPage page(QStringLiteral("P"), c.width, c.height);
    ASSERT_TRUE(Print({&page}));
    ASSERT_EQ(CallsOf("GetImagePath").size(), 1u);
    // Both checks belong together: the size told has to be that of the file, after any turn or
    // change of length.
    EXPECT_EQ(CallsOf("GetImagePath")[0], std::string("GetImagePath P |  | ") + c.told + " | 1");
    EXPECT_EQ(ImageSize(Script().paths.at(0)), c.file);
}

// The files have 20 pixels for each inch told, so 8 x 10 gives 160 x 200. A fixed length replaces
// the image's own: 5 x 4 on paper 6 wide with a length of 9 becomes 6 x 9, which is 120 x 180
// pixels.
INSTANTIATE_TEST_SUITE_P(
    Cases, BmpDumpFit,
    ::testing::Values(
        // Both sides fit across 6 inches: the longer goes along the feed.
        FitCase{"BothFitTheLongerSideAlong", 4, 6, {6.0f, 1, 0, 0, 0, 0.0f}, "6 x 4", QSize(120, 80)},
        FitCase{"NeitherFitsTheNarrowerSideAcross", 8, 10, {5.0f, 1, 0, 0, 0, 0.0f}, "8 x 10", QSize(160, 200)},
        FitCase{"FixedAcrossAndLength", 5, 4, {6.0f, 1, 0, 0, 3, 9.0f}, "6 x 9", QSize(120, 180)},
        FitCase{"ATurnedImageOfFixedLength", 4, 6, {6.0f, 1, 0, 0, 2, 9.0f}, "6 x 9", QSize(120, 180)},
        // With the height fixed at 5 only the width of 4 fits across it.
        FitCase{"TheHeightFixed", 4, 6, {5.0f, 2, 0, 0, 0, 0.0f}, "6 x 4", QSize(120, 80)}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

TEST(BmpDumpInfoSource, AnswersItsNumbersAndTemplatesAndIsOneObject)
{
    ComPtr<CBmpDumpInfoSource> source;
    source.Attach(new CBmpDumpInfoSource);
    source->SetValue(CBmpDumpInfoSource::kJobTitle, QStringLiteral("Spring"));
    BSTR value = nullptr;
    // A number without a value answers S_FALSE but still hands out an empty string.
    EXPECT_EQ(source->GetValue(2, &value), S_FALSE);
    EXPECT_EQ(oleauto::TakeBstr(value), QString());
    EXPECT_EQ(source->GetValue(1, &value), S_OK);
    EXPECT_EQ(oleauto::TakeBstr(value), QStringLiteral("Spring"));

    // The field is asked for by its whole template. It has to be added before RefreshNamedFields,
    // which fills in @Who from the page.
    source->AddField(oleauto::ScopedBstr(u"Hello @Who"));
    PlainPage page;
    page.pageField = QStringLiteral("Who");
    source->RefreshNamedFields(page);
    EXPECT_EQ(source->GetFieldValue(oleauto::ScopedBstr(u"Hello @Who"), &value), S_OK);
    EXPECT_EQ(oleauto::TakeBstr(value), QStringLiteral("Hello from the page"));
    // The template is compared with its case, unlike the key the page answers, so this spelling
    // counts as a field never added.
    EXPECT_EQ(source->GetFieldValue(oleauto::ScopedBstr(u"hello @who"), &value), S_FALSE);
    EXPECT_EQ(oleauto::TakeBstr(value), QString());
    // Clear drops the values but keeps the fields: the template is still known and gives an empty
    // text, while the job title's number answers S_FALSE.
    source->Clear();
    EXPECT_EQ(source->GetFieldValue(oleauto::ScopedBstr(u"Hello @Who"), &value), S_OK);
    EXPECT_EQ(oleauto::TakeBstr(value), QString());
    EXPECT_EQ(source->GetValue(1, &value), S_FALSE);
    // This last string is not passed to TakeBstr like the others, so it is freed here.
    SysFreeString(value);

    void* pointers[3] = {};
    const IID ids[] = {IID_IUnknown, IID_IBmpDumpInfoSource, IID_IBmpDumpInfoSource2};
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(source->QueryInterface(ids[i], &pointers[i]), S_OK);
        // QueryInterface adds a reference, which is given back at once. source still holds the
        // object, so the pointers can be compared afterwards.
        static_cast<IUnknown*>(pointers[i])->Release();
    }
    EXPECT_EQ(pointers[0], pointers[1]);
    EXPECT_EQ(pointers[1], pointers[2]);
}

} // namespace
} // namespace printtest
