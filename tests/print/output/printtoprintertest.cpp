// The printer back ends on the test queue: one job or one per page or piece, the files they
// write, and the records the program's own driver gets, through a fake driver.
#include "printercapture.h"
#include "printertestsupport.h"

#include "print/output/printabort.h"
#include "print/output/printto.h"
#include "print/output/printtoprinter.h"
#include "document/settings/optionsvariables.h"
#include "printing/driverchannel.h"
#include "printing/driverescapes.h"
#include "icm/devicecontext.h"
#include "imaging/engine.h"
#include "render/renderdevice.h"
#include "support/filechoiceanswers.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <deque>

namespace printtest {
namespace {

using namespace printing;

// Runs the pages through the back end as one print run; the driver's answer.
bool PrintRun(CPrintTo& backEnd, const std::vector<CPage*>& pages)
{
    if (!backEnd.Begin(nullptr, std::int32_t(pages.size())))
        return false;
    bool printed = true;
    for (CPage* page : pages)
        printed = printed && backEnd.PrintPage(*page, 1, -1);
    return backEnd.End(printed) && printed;
}

// Three pieces across a 6 × 4 page: hard marks at 2 and 4 inches, the first piece with soft cuts
// at 0.5 and 1 inch.
CCutMarks ThreePieces()
{
    CCutMarks marks;
    marks.m_unit = qyvImage::kUnitInches;
    marks.m_horizontal = true;
    marks.m_marks = {{0.5, false, false}, {1.0, false, false}, {2.0, true, false}, {4.0, true, false}};
    return marks;
}

QSizeF Points(double width, double height)
{
    return {width * 72, height * 72};
}

class PrinterBackEnds : public QueueTest {
protected:
    void SetUp() override
    {
        QueueTest::SetUp();
        if (!IsSkipped() && !HasFatalFailure())
            watch = std::make_unique<CaptureWatch>(server->captureFolder);
    }

    std::unique_ptr<CaptureWatch> watch;
    MessageCapture messages;
};

TEST_F(PrinterBackEnds, OneJobHoldsEveryPageOnThePaperPicked)
{
    GetPrintSettings().paperChoice = 1;
    SizedPage tall(QStringLiteral("tall"), 8, 10);
    SizedPage letter(QStringLiteral("letter"), 8.5, 11);
    SizedPage wide(QStringLiteral("wide"), 10, 8);
    CPrintToPrinterOne backEnd(nullptr, false);
    ASSERT_TRUE(PrintRun(backEnd, {&tall, &letter, &wide}));
    // A job without a title is named after the program alone.
    const QStringList jobs = watch->WaitForJobs({QStringLiteral(" - Brevanto")}, 1);
    ASSERT_EQ(jobs.size(), 1);
    const PdfFacts facts = ReadPdfFacts(jobs.front());
    EXPECT_EQ(facts.pageSizes, (std::vector<QSizeF>{Points(8, 10), Points(8.5, 11), Points(10, 8)}));
    EXPECT_TRUE(QpdfChecks(jobs.front()));
    EXPECT_EQ(RenderPdfPages(jobs.front(), 10).size(), 3u);
    EXPECT_TRUE(messages.texts.isEmpty());
}

TEST_F(PrinterBackEnds, IndividualJobsTakeOneJobPerPage)
{
    SizedPage first(QStringLiteral("solo first"), 5, 7);
    SizedPage second(QStringLiteral("solo second"), 5, 7);
    SizedPage third(QStringLiteral("solo third"), 7, 5);
    CPrintToPrinterIndividual backEnd(nullptr, false);
    ASSERT_TRUE(PrintRun(backEnd, {&first, &second, &third}));
    const QStringList names{first.title, second.title, third.title};
    const QStringList jobs = watch->WaitForJobs(names, 3);
    ASSERT_EQ(jobs.size(), 3);
    QStringList titles;
    for (const QString& job : jobs) {
        const PdfFacts facts = ReadPdfFacts(job);
        titles << facts.title;
        EXPECT_EQ(facts.pageSizes.size(), 1u);
        EXPECT_TRUE(QpdfChecks(job));
    }
    titles.sort();
    QStringList expected = names;
    expected.sort();
    EXPECT_EQ(titles, expected);
}

TEST_F(PrinterBackEnds, CutPiecesAreJobsOfTheirOwnOrPagesOfOneJob)
{
    const QChar section = GetOptionsVariables().PrintSectionChar;
    SizedPage page(QStringLiteral("strip"), 6, 4, ThreePieces());
    CPrintToPrinterIndividual individual(nullptr, false);
    ASSERT_TRUE(PrintRun(individual, {&page}));
    QStringList names;
    for (int piece = 1; piece <= 3; ++piece)
        names << page.title + u' ' + section + QString::number(piece);
    const QStringList jobs = watch->WaitForJobs(names, 3);
    ASSERT_EQ(jobs.size(), 3);
    for (const QString& job : jobs)
        EXPECT_EQ(ReadPdfFacts(job).pageSizes.size(), 1u);

    CaptureWatch oneWatch(server->captureFolder);
    CPrintToPrinterOne one(nullptr, false);
    ASSERT_TRUE(PrintRun(one, {&page}));
    const QStringList oneJob = oneWatch.WaitForJobs({QStringLiteral(" - Brevanto")}, 1);
    ASSERT_EQ(oneJob.size(), 1);
    EXPECT_EQ(ReadPdfFacts(oneJob.front()).pageSizes.size(), 3u);
}

TEST_F(PrinterBackEnds, PrintingToFilesNamesEachPageAndCountsOn)
{
    QTemporaryDir folder;
    CPrintSettings& settings = GetPrintSettings();
    settings.toFile = 2;
    settings.folderPrinter = folder.path();
    settings.filenamePrefix = QStringLiteral("page");
    settings.filenameUse = 2;
    settings.filenameSuffix.clear();
    settings.filenameExt = QStringLiteral("pdf");
    settings.nextNumber = 7;
    std::unique_ptr<CPrintTo> backEnd = CPrintTo::Create(nullptr);
    ASSERT_TRUE(dynamic_cast<CPrintToPrinterIndividual*>(backEnd.get()));
    SizedPage first(QStringLiteral("first"), 5, 7);
    SizedPage second(QStringLiteral("second"), 5, 7);
    ASSERT_TRUE(PrintRun(*backEnd, {&first, &second}));
    EXPECT_EQ(settings.nextNumber, 9);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), (QStringList{"page7(1).pdf", "page8(1).pdf"}));
    EXPECT_TRUE(QpdfChecks(folder.filePath(QStringLiteral("page8(1).pdf"))));
    EXPECT_EQ(ReadPdfFacts(folder.filePath(QStringLiteral("page7(1).pdf"))).title, first.title);
}

// A page that blackens its top left quarter, to tell how its picture stands.
class CornerPage final : public PlainPage {
public:
    CornerPage(QString title, double width, double height)
        : PlainPage(std::move(title))
        , width(width)
        , height(height)
    {
    }
    FrameSize GetPageSize() override { return {qyvImage::kUnitInches, width, height, 0.0}; }
    void Draw(RenderDevice& device, std::int32_t, const DrawContext&, const qyvImage::TQyvFrame&, const RenderTarget&,
              std::uint32_t) override
    {
        // The paper is the page's own size here: its corner is the page's.
        QPainter* painter = device.GetDC()->GetPainter();
        const QRect paper = painter->viewport();
        painter->fillRect(QRect(paper.topLeft(), paper.size() / 2), Qt::black);
    }

    double width;
    double height;
};

class PictureQueue : public PrinterBackEnds {
protected:
    void SetUp() override
    {
        PrinterBackEnds::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The back end turns the driver's pictures through the imaging engine.
        qyvImage::RegisterImagingEngine();
        CPrintSettings& settings = GetPrintSettings();
        // The queue's own settings stand in portrait, the orientation its pictures must keep.
        settings.printer = PrinterSettings(server->pictureQueue);
        settings.paperChoice = 1;
        settings.folderPrinter = folder.path();
        settings.filenamePrefix = QStringLiteral("page");
        settings.filenameUse = 2;
        settings.filenameSuffix.clear();
        settings.nextNumber = 1;
        // Pictures of a few pixels per inch are enough to tell how they stand.
        settings.printDpi = 100;
    }

    QTemporaryDir folder;
};

TEST_F(PictureQueue, APageTurnedOnItsPaperIsTurnedBackInItsFile)
{
    GetPrintSettings().filenameExt = QStringLiteral("png");
    std::unique_ptr<CPrintTo> backEnd = CPrintTo::Create(nullptr);
    ASSERT_TRUE(dynamic_cast<CPrintToPrinterIndividual*>(backEnd.get()));
    CornerPage upright(QStringLiteral("upright"), 8, 10);
    CornerPage lying(QStringLiteral("lying"), 10, 8);
    ASSERT_TRUE(PrintRun(*backEnd, {&upright, &lying}));
    EXPECT_TRUE(messages.texts.isEmpty());

    const QImage first(folder.filePath(QStringLiteral("page1(1).png")));
    ASSERT_EQ(first.size(), QSize(800, 1000));
    EXPECT_EQ(first.pixelColor(200, 250), QColor(Qt::black));
    EXPECT_EQ(first.pixelColor(600, 750), QColor(Qt::white));
    // Drawn on the paper turned to landscape, then a quarter turn back anticlockwise: the
    // page's top left corner stands at the bottom left.
    const QImage second(folder.filePath(QStringLiteral("page2(1).png")));
    ASSERT_EQ(second.size(), QSize(800, 1000));
    EXPECT_EQ(second.pixelColor(200, 750), QColor(Qt::black));
    EXPECT_EQ(second.pixelColor(200, 250), QColor(Qt::white));
    EXPECT_EQ(second.pixelColor(600, 750), QColor(Qt::white));
}

TEST_F(PictureQueue, APictureTheEngineCannotTurnFailsThePageWithTheEnginesError)
{
    GetPrintSettings().filenameExt = QStringLiteral("ppm");
    std::unique_ptr<CPrintTo> backEnd = CPrintTo::Create(nullptr);
    CornerPage lying(QStringLiteral("lying"), 10, 8);
    EXPECT_FALSE(PrintRun(*backEnd, {&lying}));
    EXPECT_TRUE(backEnd->HasError());
    EXPECT_EQ(backEnd->GetErrorCode(), E_NOTIMPL);
    // The driver's file stays as it wrote it.
    EXPECT_EQ(QImage(folder.filePath(QStringLiteral("page1(1).ppm"))).size(), QSize(1000, 800));
}

TEST_F(PrinterBackEnds, PrintingToOneFileAsksOnceAndACancelEndsSilently)
{
    QTemporaryDir folder;
    GetPrintSettings().toFile = 1;
    std::deque<std::optional<QStringList>> answers{QStringList{folder.filePath(QStringLiteral("run.prn"))}, std::nullopt};
    int asked = 0;
    const MessagePresenter previous = SetMessagePresenter([&](const UserMessage& message) {
        if (!message.fileDialog)
            return QMessageBox::Ok;
        ++asked;
        return testsupport::AnswerFromQueue(message, answers);
    });
    std::unique_ptr<CPrintTo> backEnd = CPrintTo::Create(nullptr);
    ASSERT_TRUE(dynamic_cast<CPrintToPrinterOne*>(backEnd.get()));
    SizedPage first(QStringLiteral("first"), 5, 7);
    SizedPage second(QStringLiteral("second"), 7, 5);
    EXPECT_TRUE(PrintRun(*backEnd, {&first, &second}));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(ReadPdfFacts(folder.filePath(QStringLiteral("run.prn"))).pageSizes.size(), 2u);

    std::unique_ptr<CPrintTo> cancelled = CPrintTo::Create(nullptr);
    EXPECT_FALSE(PrintRun(*cancelled, {&first}));
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(cancelled->HasError());
    SetMessagePresenter(previous);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"run.prn"});
}

// A page during whose drawing the user presses Abort.
class AbortedPage final : public PlainPage {
public:
    using PlainPage::PlainPage;
    void Draw(RenderDevice&, std::int32_t, const DrawContext&, const qyvImage::TQyvFrame&, const RenderTarget&,
              std::uint32_t) override
    {
        PrintAbortFlag() = true;
    }
};

TEST_F(PrinterBackEnds, AbortDuringAPageStopsTheRunWithoutAnErrorAndDropsTheDocument)
{
    QTemporaryDir folder;
    GetPrintSettings().toFile = 1;
    std::deque<QString> answers{folder.filePath(QStringLiteral("aborted.prn"))};
    const MessagePresenter previous = SetMessagePresenter(
        [&](const UserMessage& message) { return testsupport::AnswerFromQueue(message, answers); });
    PrintAbortFlag() = false;
    std::unique_ptr<CPrintTo> backEnd = CPrintTo::Create(nullptr);
    SizedPage first(QStringLiteral("first"), 5, 7);
    AbortedPage second(QStringLiteral("second"));
    EXPECT_FALSE(PrintRun(*backEnd, {&first, &second}));
    PrintAbortFlag() = false;
    SetMessagePresenter(previous);
    EXPECT_FALSE(backEnd->HasError());
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(PrinterBackEnds, AnUnknownQueueEndsTheRunWithTheBoxOfTheContext)
{
    GetPrintSettings().printer = PrinterSettings(QStringLiteral("no such queue"));
    CPrintToPrinterOne backEnd(nullptr, false);
    SizedPage page(QStringLiteral("lost"), 5, 7);
    EXPECT_FALSE(PrintRun(backEnd, {&page}));
    EXPECT_TRUE(backEnd.HasError());
    EXPECT_EQ(messages.texts, QStringList{QStringLiteral("Cannot open printer")});
}

// The program's own driver as a test plays it: it answers the handshake unless told not to,
// takes the cut and backprint commands and keeps every record after the handshake.
class FakeDriver final : public DriverChannel {
public:
    int Escape(std::int32_t escape, const QByteArray& input, int outputSize, QByteArray* output) override
    {
        EXPECT_EQ(escape, kOwnDriverEscape);
        const auto command = qFromLittleEndian<std::uint32_t>(input.constData());
        if (command == 0) {
            if (!answersHandshake)
                return 0;
            const DriverTag& tag = OwnDriverTag();
            output->clear();
            for (auto byte = tag.rbegin(); byte != tag.rend(); ++byte)
                output->append(char(*byte));
            return 1;
        }
        records->push_back(input);
        if (command == 64) {
            EXPECT_EQ(outputSize, 16);
            output->fill('\0', 16);
            qToLittleEndian(maximumAcross, output->data() + 8);
            qToLittleEndian(std::uint32_t(4), output->data() + 12);
        } else if (command == 48) {
            output->fill('\0', 4);
        }
        return 1;
    }

    bool answersHandshake = true;
    std::uint32_t maximumAcross = 8;
    std::vector<QByteArray>* records = nullptr;
};

std::uint32_t Word(const QByteArray& record, int offset)
{
    return qFromLittleEndian<std::uint32_t>(record.constData() + offset);
}

struct EscapeCase {
    const char* name;
    bool answersHandshake;
    std::uint32_t maximumAcross;
};

class DriverEscapes : public PrinterBackEnds, public ::testing::WithParamInterface<EscapeCase> {};

TEST_P(DriverEscapes, TheOwnDriverGetsCutPositionsAndTheBackprint)
{
    const EscapeCase& c = GetParam();
    std::vector<QByteArray> records;
    const DriverChannelOpener previous = SetDriverChannelOpener([&](const QString&) {
        auto driver = std::make_unique<FakeDriver>();
        driver->answersHandshake = c.answersHandshake;
        driver->maximumAcross = c.maximumAcross;
        driver->records = &records;
        return driver;
    });
    GetPrintSettings().backprintText = QStringLiteral("Café");
    GetPrintSettings().align = 1;
    SizedPage page(QStringLiteral("driven"), 6, 4, ThreePieces());
    CPrintToPrinterOne backEnd(nullptr, false);
    EXPECT_TRUE(PrintRun(backEnd, {&page}));
    SetDriverChannelOpener(previous);
    if (!c.answersHandshake) {
        EXPECT_TRUE(records.empty());
        return;
    }
    std::vector<QByteArray> positions;
    for (const QByteArray& record : records) {
        switch (Word(record, 0)) {
        case 64:
            EXPECT_EQ(record.size(), 24);
            EXPECT_EQ(Word(record, 20), 1u);
            break;
        case 65:
            EXPECT_EQ(record.size(), 36 + 4 * int(Word(record, 24) + Word(record, 28)));
            positions.push_back(record);
            break;
        case 48:
            EXPECT_EQ(record.size(), 20);
            break;
        case 49:
            EXPECT_EQ(record.mid(20), QByteArray("Caf\xE9", 4) + '\0');
            break;
        default:
            ADD_FAILURE() << "command " << Word(record, 0);
        }
        EXPECT_EQ(record.mid(4, 16), QByteArray(reinterpret_cast<const char*>(OwnDriverTag().data()), 16));
    }
    // The first piece's two cuts, placed as the centred piece lies on the A4 sheet; the other
    // pieces have none. Too many for the driver: the first piece goes without.
    ASSERT_EQ(positions.size(), c.maximumAcross >= 2 ? 3u : 2u);
    const QByteArray& first = positions.front();
    if (c.maximumAcross >= 2) {
        EXPECT_EQ(Word(first, 24), 2u);
        EXPECT_EQ(Word(first, 28), 0u);
        // Within the sheet's rounding to whole device pixels.
        const double offset = (210 / 25.4 - 2.0) / 2;
        EXPECT_NEAR(double(Word(first, 32)), double(CutPositionMicrometres(0.5 + offset)), 100.0);
        EXPECT_NEAR(double(Word(first, 36)), double(CutPositionMicrometres(1.0 + offset)), 100.0);
    }
    EXPECT_EQ(Word(positions.back(), 24), 0u);
}

INSTANTIATE_TEST_SUITE_P(PrinterBackEnds, DriverEscapes,
                         ::testing::Values(EscapeCase{"PositionsShiftedByTheAlignment", true, 8},
                                           EscapeCase{"MorePositionsThanTheDriverTakesSendNone", true, 1},
                                           EscapeCase{"ADriverFailingTheHandshakeGetsNoRecord", false, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace printtest
