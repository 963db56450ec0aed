// The driver runs a back end's steps in order, stops at the first failure, moves the progress
// by the pages done, heads a cutter's run with its header page and reports the run's first
// error once.
#include "printoutputtestsupport.h"

#include "platform/registry/temporarysettings.h"
#include "print/output/printabort.h"
#include "print/output/printbackendchoice.h"
#include "print/output/printingdlg.h"
#include "print/output/printto.h"
#include "document/printsettings/cutter.h"
#include "shell/controls/dialogitem.h"
#include "win/win32error.h"

#include <QProgressBar>

#include <gtest/gtest.h>

#include <cerrno>
#include <set>
#include <string>
#include <vector>

namespace printtest {
namespace {

using Calls = std::vector<std::string>;

// A back end that keeps the steps it is asked for, each with the page's title and the flag it
// was given, and fails the steps named in failing with E_FAIL.
class RecordingBackEnd final : public CPrintTo {
public:
    RecordingBackEnd()
        : CPrintTo(nullptr)
    {
    }

    // This override calls the base as well, so whatever the base does to start the job still
    // happens. It bypasses Step, so naming StartJob in failing makes nothing fail.
    bool StartJob(const QString& jobTitle, CInfoSource& infoSource) override
    {
        calls.push_back("StartJob");
        return CPrintTo::StartJob(jobTitle, infoSource);
    }
    bool Prepare(const QString&) override { return Step("Prepare"); }
    bool OpenOutput(CPrintingDlg*) override { return Step("OpenOutput"); }
    bool BeginPage(CPrintingDlg*, CPage& page, std::int32_t, std::int32_t) override
    {
        return Step("BeginPage " + page.GetTitle().toStdString());
    }
    // A header page and a counted page come through here alike, so the three expectations hold for
    // both: no counter, real output rather than a count, and the index -1 that the tests hand to
    // PrintPage.
    bool OutputPage(CPrintingDlg*, CPage& page, PageCounter* counter, bool countOnly, std::int32_t,
                    std::int32_t index) override
    {
        EXPECT_EQ(counter, nullptr);
        EXPECT_FALSE(countOnly);
        EXPECT_EQ(index, -1);
        // The flag goes up in the middle of the page while the step itself still succeeds, so the
        // driver can learn of the abort from the flag alone and not from the return value.
        if (page.GetTitle() == abortIn)
            PrintAbortFlag() = true;
        return Step("OutputPage " + page.GetTitle().toStdString());
    }
    // The flag becomes part of the recorded text. "EndPage ok" and "EndPage failed" are therefore
    // two different steps, both in calls and as entries of failing.
    bool EndPage(CPrintingDlg*, bool success) override { return Step(success ? "EndPage ok" : "EndPage failed"); }
    bool FinishOutput(CPrintingDlg*, bool success) override
    {
        return Step(success ? "FinishOutput ok" : "FinishOutput failed");
    }
    bool EndJob(bool success) override { return Step(success ? "EndJob ok" : "EndJob failed"); }

    Calls calls;
    // Entries must match the whole text that Step records. "OutputPage Page 1" fails the first
    // page and lets the second through, and "FinishOutput ok" fails a finish that was told of
    // success but not one told of failure.
    std::set<std::string> failing;
    QString abortIn;

private:
    // The step is recorded before its outcome is decided, so a failing step still shows up as the
    // last one tried. The short circuit means RecordError runs just for a step named in failing;
    // its false result is what stops the driver.
    bool Step(const std::string& step)
    {
        calls.push_back(step);
        return failing.count(step) == 0 || RecordError(E_FAIL, false);
    }
};

// The driver's part of a print command: begin, every page, end, and the report unless aborted.
bool RunJob(CPrintTo& backEnd, CPrintingDlg* progress, const std::vector<PlainPage*>& pages)
{
    // The page count given here is the total the progress is measured against. If Begin fails, ok
    // is false and the loop below does not start.
    bool ok = backEnd.Begin(progress, std::int32_t(pages.size()));
    // The flag is looked at before each page, so an abort raised during page 2 of 3 keeps page 3
    // from being started.
    for (std::size_t i = 0; ok && i < pages.size() && !PrintAbortFlag(); ++i)
        ok = backEnd.PrintPage(*pages[i], 1, -1);
    // End is called after a failure too, even one in Begin, because the driver itself knows how
    // much there is to close. An abort counts as a failure here although every PrintPage may have
    // returned true.
    const bool ended = backEnd.End(ok && !PrintAbortFlag());
    // A run whose pages all went well can still fail in End, for example when FinishOutput returns
    // false, so both results count.
    return ok && ended;
}

// The abort flag and the print settings are reached through functions that return shared objects
// outliving a single test. The fixture brings both to a known state before each test body runs.
class Driver : public ::testing::Test {
protected:
    void SetUp() override
    {
        PrintAbortFlag() = false;
        // With the cutter on, Begin prints a header page, which would add steps to the expected
        // call lists. The cutter test turns it on again for itself.
        GetPrintSettings().printCutter = false;
    }
    // The aborted-page test finishes with the flag still up; left that way, it would stop RunJob's
    // page loop wherever it is next used without this fixture.
    void TearDown() override { PrintAbortFlag() = false; }

    PrintSettingsScope m_settings;
    PlainPage m_first{QStringLiteral("Page 1")};
    PlainPage m_second{QStringLiteral("Page 2")};
    PlainPage m_third{QStringLiteral("Page 3")};
    std::vector<PlainPage*> m_pages{&m_first, &m_second, &m_third};
};

// One run of two pages: the steps made to fail, what RunJob then returns, and every call expected
// in its exact order. The texts in failing and calls are both those built by RecordingBackEnd.
struct SequenceCase {
    const char* name;
    std::set<std::string> failing;
    bool succeeds;
    Calls calls;
};

// GoogleTest finds this overload by argument-dependent lookup and prints a failing parameter by
// its name instead of its raw bytes. It has to stay in the namespace of the struct.
void PrintTo(const SequenceCase& c, std::ostream* os) { *os << c.name; }

class DriverSequence : public Driver, public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(DriverSequence, StopsAtTheFirstFailure)
{
    RecordingBackEnd backEnd;
    backEnd.failing = GetParam().failing;
    // The progress dialog is null, so these cases also show that every step runs without one.
    EXPECT_EQ(RunJob(backEnd, nullptr, {&m_first, &m_second}), GetParam().succeeds);
    EXPECT_EQ(backEnd.calls, GetParam().calls);
    // An ended job ends only once.
    const std::size_t made = backEnd.calls.size();
    // A second End answers true and makes no further call, whether the first one closed the job as
    // good, closed it as failed or found nothing to close.
    EXPECT_TRUE(backEnd.End(true));
    EXPECT_EQ(backEnd.calls.size(), made);
    // The failure is the one the command then shows.
    MessageCapture messages;
    // The capture was set up after the run, so the one text counted below comes from ReportError
    // and not from the failing step.
    backEnd.ReportError();
    EXPECT_EQ(messages.texts.size(), GetParam().failing.empty() ? 0 : 1);
}

// How far the job got decides what is closed: a failed Prepare closes nothing, a failed OpenOutput
// needs EndJob alone, and a failed page needs FinishOutput and EndJob. A page whose OutputPage
// returns false gets no EndPage at all. The lambda's names become part of the test names, so they
// must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    PrintTo, DriverSequence,
    ::testing::Values(
        SequenceCase{"EveryStepSucceeds", {}, true,
                     {"StartJob", "Prepare", "OpenOutput", "BeginPage Page 1", "OutputPage Page 1", "EndPage ok",
                      "BeginPage Page 2", "OutputPage Page 2", "EndPage ok", "FinishOutput ok", "EndJob ok"}},
        // The job never started: nothing is opened and nothing is ended.
        SequenceCase{"AFailingPrepareNeverOpensTheOutput", {"Prepare"}, false, {"StartJob", "Prepare"}},
        SequenceCase{"AFailingOpenEndsTheJobAtOnce", {"OpenOutput"}, false,
                     {"StartJob", "Prepare", "OpenOutput", "EndJob failed"}},
        SequenceCase{"AFailingPageEndsTheRunAsFailed", {"OutputPage Page 1"}, false,
                     {"StartJob", "Prepare", "OpenOutput", "BeginPage Page 1", "OutputPage Page 1",
                      "FinishOutput failed", "EndJob failed"}},
        SequenceCase{"AFailingFinishEndsTheJobAsFailed", {"FinishOutput ok"}, false,
                     {"StartJob", "Prepare", "OpenOutput", "BeginPage Page 1", "OutputPage Page 1", "EndPage ok",
                      "BeginPage Page 2", "OutputPage Page 2", "EndPage ok", "FinishOutput ok", "EndJob failed"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The pages are printed here one by one instead of through RunJob, because the bar has to be read
// between them.
TEST_F(Driver, TheBarStandsAtThePagesDoneInHundredthsOfTheTotal)
{
    CPrintingDlg progress(0);
    // The cast is not checked at run time, so IDC_PROGRESS must remain the id of a QProgressBar.
    auto* bar = static_cast<QProgressBar*>(FindDialogItem(&progress, CPrintingDlg::IDC_PROGRESS));
    ASSERT_NE(bar, nullptr);
    RecordingBackEnd backEnd;
    ASSERT_TRUE(backEnd.Begin(&progress, 3));
    std::vector<int> positions;
    for (PlainPage* page : m_pages) {
        ASSERT_TRUE(backEnd.PrintPage(*page, 1, -1));
        positions.push_back(bar->value());
    }
    // The share is cut off, not rounded: one page of three is 33.3 and shows 33, two are 66.7 and
    // show 66, three are 100.
    EXPECT_EQ(positions, (std::vector<int>{33, 66, 100}));
    // More pages than the total (copies the command did not count) keep the bar full.
    ASSERT_TRUE(backEnd.PrintPage(m_first, 1, -1));
    // Four pages of three would be 133 hundredths. The bar stays at 100 while the count of pages
    // done goes on to 4.
    EXPECT_EQ(bar->value(), 100);
    EXPECT_EQ(backEnd.GetPagesDone(), 4);
}

// A total of zero must not be divided by when the progress is worked out; the page is still
// printed and counted.
TEST_F(Driver, ARunOfNoCountedPagesStillPrints)
{
    CPrintingDlg progress(0);
    RecordingBackEnd backEnd;
    ASSERT_TRUE(backEnd.Begin(&progress, 0));
    EXPECT_TRUE(backEnd.PrintPage(m_first, 1, -1));
    EXPECT_EQ(backEnd.GetPagesDone(), 1);
}

// The abort is raised inside OutputPage of page 2, which returns true, yet EndPage is told of
// failure: the driver looks at the flag again after the output. Page 2 is not counted, so the bar
// stays at one page of three, 33, and page 3 is not begun.
TEST_F(Driver, AnAbortedPageTakesNoStepAndEndsAsFailed)
{
    CPrintingDlg progress(0);
    auto* bar = static_cast<QProgressBar*>(FindDialogItem(&progress, CPrintingDlg::IDC_PROGRESS));
    RecordingBackEnd backEnd;
    backEnd.abortIn = QStringLiteral("Page 2");
    RunJob(backEnd, &progress, m_pages);
    EXPECT_EQ(backEnd.calls, (Calls{"StartJob", "Prepare", "OpenOutput", "BeginPage Page 1", "OutputPage Page 1",
                                    "EndPage ok", "BeginPage Page 2", "OutputPage Page 2", "EndPage failed",
                                    "FinishOutput failed", "EndJob failed"}));
    EXPECT_EQ(backEnd.GetPagesDone(), 1);
    EXPECT_EQ(bar->value(), 33);
}

// A cutter that keeps what it is asked, with a header page of its own.
class RecordingCutter final : public CPrint::CCutter {
public:
    // The cutter writes into the back end's own list, which puts its calls in sequence with the
    // job's steps. That list must outlive the cutter's last call.
    explicit RecordingCutter(Calls& calls)
        : m_calls(calls)
    {
    }
    QString GetName() const override { return QStringLiteral("Recording"); }
    float GetStripWidth() const override { return 0.05f; }
    bool IsOtherSide() const override { return false; }
    // The returned page is a member of the cutter, so it is valid as long as the cutter is and
    // must not be deleted by the caller. std::to_string writes six decimals, hence "0.000000" for
    // a width of zero.
    CPage* CreateHeaderPage(float width) override
    {
        m_calls.push_back("CreateHeaderPage " + std::to_string(width));
        return &m_header;
    }
    void DrawBarcode(QPainter&, const qyvImage::DeviceRect&, const FrameSize&, std::int32_t) override {}

private:
    Calls& m_calls;
    PlainPage m_header{QStringLiteral("Header")};
};

TEST_F(Driver, WithTheCutterOnTheHeaderPageGoesFirstAndTakesNoProgressStep)
{
    TemporarySettingsFolder settingsFolder;
    RecordingBackEnd backEnd;
    // The lambda holds the back end by reference, so the factory must be replaced before the back
    // end goes out of scope.
    SetCutterFactory([&backEnd] { return std::make_unique<RecordingCutter>(backEnd.calls); });
    GetPrintSettings().printCutter = true;
    CPrintingDlg progress(0);
    auto* bar = static_cast<QProgressBar*>(FindDialogItem(&progress, CPrintingDlg::IDC_PROGRESS));

    ASSERT_TRUE(backEnd.Begin(&progress, 2));
    // The header page is made after the output is open and passes through the same three page
    // steps as any other, all within Begin, before the command hands over its first page.
    EXPECT_EQ(backEnd.calls, (Calls{"StartJob", "Prepare", "OpenOutput", "CreateHeaderPage 0.000000",
                                    "BeginPage Header", "OutputPage Header", "EndPage ok"}));
    EXPECT_EQ(backEnd.GetPagesDone(), 0);
    EXPECT_EQ(bar->value(), 0);
    ASSERT_TRUE(backEnd.PrintPage(m_first, 1, -1));
    // One page of the two announced is 50. Had the header been counted, the bar would already have
    // moved on before this page.
    EXPECT_EQ(bar->value(), 50);

    // The cutter goes with the settings' save, before the calls it records.
    GetPrintSettings().Save();
    // An empty factory replaces the lambda that refers to the back end, which is destroyed at the
    // end of this test.
    SetCutterFactory({});
}

// A text given with the error is shown as it stands. Without one, the box shows "Print Error",
// followed by the system's text for the code where there is one.
struct ReportCase {
    const char* name;
    HRESULT code;
    const char* text;
    bool reported;
    QStringList shown;
};

void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.name; }

class ErrorReport : public Driver, public ::testing::WithParamInterface<ReportCase> {};

// ReportError is called twice and the list of texts holds at most one entry, so the second call
// must show nothing. RecordErrorText returns false in each case, which lets a failing step return
// its result directly.
TEST_P(ErrorReport, ShowsTheFirstErrorOnce)
{
    const ReportCase& c = GetParam();
    RecordingBackEnd backEnd;
    MessageCapture messages;
    EXPECT_FALSE(backEnd.RecordErrorText(c.code, QString::fromUtf8(c.text), c.reported));
    // A later error does not replace the first.
    EXPECT_FALSE(backEnd.RecordErrorText(E_OUTOFMEMORY, QStringLiteral("later"), false));
    backEnd.ReportError();
    backEnd.ReportError();
    EXPECT_EQ(messages.texts, c.shown);
    for (const QMessageBox::Icon icon : messages.icons)
        EXPECT_EQ(icon, QMessageBox::Critical);
}

INSTANTIATE_TEST_SUITE_P(
    PrintTo, ErrorReport,
    ::testing::Values(
        ReportCase{"TheProgramsOwnCodeHasNoSystemText", E_FILE_INVALID, "", false, {QStringLiteral("Print Error")}},
        ReportCase{"AMissingFolderShowsThePathNotFound", STG_E_PATHNOTFOUND, "", false,
                   {QStringLiteral("Print Error: The system cannot find the path specified.")}},
        ReportCase{"ASystemErrorShowsItsText", HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND), "", false,
                   {QStringLiteral("Print Error: The system cannot find the path specified.")}},
        ReportCase{"AnErrorWithATextShowsTheText", E_FAIL, "The page could not be drawn.", false,
                   {QStringLiteral("The page could not be drawn.")}},
        ReportCase{"AnErrorShownAlreadyShowsNoSecondBox", E_FAIL, "", true, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Driver, TheLastSystemErrorIsShownWithItsText)
{
    RecordingBackEnd backEnd;
    MessageCapture messages;
    // RecordLastError takes the error from errno, so the value is set directly before the call,
    // where nothing else can change it. ENOENT comes out as the system's text for a file not
    // found.
    errno = ENOENT;
    EXPECT_FALSE(backEnd.RecordLastError());
    backEnd.ReportError();
    EXPECT_EQ(messages.texts, QStringList{QStringLiteral("Print Error: The system cannot find the file specified.")});
}

TEST_F(Driver, NoErrorShowsNothing)
{
    RecordingBackEnd backEnd;
    MessageCapture messages;
    backEnd.ReportError();
    EXPECT_TRUE(messages.texts.isEmpty());
}

// The two printer options matter for the Printer kind alone. In the cases below, toFile 0 means no
// file, 1 one file for the run and 2 a file for each page.
struct ChoiceCase {
    const char* name;
    PrintOutputKind kind;
    std::int32_t toFile;
    bool separatePages;
    PrintBackEndKind expected;
};

void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class BackEndChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(BackEndChoice, FollowsTheOutputKindAndThePrinterOptions)
{
    const ChoiceCase& c = GetParam();
    // A settings object of its own is enough here, since ChoosePrintBackEnd takes the settings as
    // an argument and the shared ones stay untouched.
    CPrintSettings settings;
    settings.outputKind = c.kind;
    settings.toFile = c.toFile;
    settings.separatePages = c.separatePages;
    EXPECT_EQ(ChoosePrintBackEnd(settings), c.expected);
}

// For a printer, toFile is decided before separatePages: 1 with separate pages still gives the one
// file, and separate pages count once toFile is 0. PrintJobFile with 2 and true shows that the
// other kinds disregard both.
INSTANTIATE_TEST_SUITE_P(
    PrintTo, BackEndChoice,
    ::testing::Values(
        ChoiceCase{"PrintJobFile", PrintOutputKind::PrintJobFile, 2, true, PrintBackEndKind::PrintJobFile},
        ChoiceCase{"BitmapFile", PrintOutputKind::BitmapFile, 0, false, PrintBackEndKind::BitmapFile},
        ChoiceCase{"PlugIn", PrintOutputKind::PrinterPlugIn, 0, false, PrintBackEndKind::PrinterPlugIn},
        ChoiceCase{"Pdf", PrintOutputKind::PdfFile, 1, false, PrintBackEndKind::PdfFile},
        ChoiceCase{"FilesOfEachPageComeFirst", PrintOutputKind::Printer, 2, false,
                   PrintBackEndKind::PrinterIndividualToFile},
        ChoiceCase{"OneFile", PrintOutputKind::Printer, 1, true, PrintBackEndKind::PrinterOneToFile},
        ChoiceCase{"SeparatePages", PrintOutputKind::Printer, 0, true, PrintBackEndKind::PrinterIndividual},
        ChoiceCase{"OneJob", PrintOutputKind::Printer, 0, false, PrintBackEndKind::PrinterOne}),
    [](const auto& info) { return std::string(info.param.name); });

// A cutter whose batch folder is as empty as the test says.
class FolderCutter final : public CPrint::CCutter {
public:
    explicit FolderCutter(bool emptyFolder)
        : m_emptyFolder(emptyFolder)
    {
    }
    QString GetName() const override { return QStringLiteral("Folder"); }
    float GetStripWidth() const override { return 0.05f; }
    bool IsOtherSide() const override { return false; }
    CPage* CreateHeaderPage(float) override { return nullptr; }
    void DrawBarcode(QPainter&, const qyvImage::DeviceRect&, const FrameSize&, std::int32_t) override {}
    // An empty text means there is nothing to complain about; any other text is passed on
    // unchanged as the back end's own answer.
    QString EmptyBatchFolderText() const override { return m_emptyFolder ? QStringLiteral("no batch folder") : QString(); }

private:
    bool m_emptyFolder;
};

// The flag emptyCutterFolder has an effect just when cutter is set as well: the plug-in case with
// false and true expects no text.
struct FolderCase {
    const char* name;
    PrintOutputKind kind;
    std::int32_t toFile;
    const char* folder;
    bool cutter;
    bool emptyCutterFolder;
    const char* text;
};

class EmptyFolders : public Driver, public ::testing::WithParamInterface<FolderCase> {};

// A run that writes files into a folder the settings leave empty would write them wherever
// the program was started: the back end names the setting before anything is written.
TEST_P(EmptyFolders, AreNamedBeforeTheRun)
{
    const FolderCase& c = GetParam();
    TemporarySettingsFolder settingsFolder;
    CPrintSettings& settings = GetPrintSettings();
    settings.outputKind = c.kind;
    settings.toFile = c.toFile;
    settings.SetFilenamePath(QString::fromUtf8(c.folder));
    settings.printCutter = c.cutter;
    settings.printer.SetName(QStringLiteral("Studio Laser"));
    SetCutterFactory([&c] { return std::make_unique<FolderCutter>(c.emptyCutterFolder); });
    // Create is not handed the settings, so they must be filled in and the cutter factory set
    // before this call.
    const std::unique_ptr<CPrintTo> backEnd = CPrintTo::Create(nullptr);
    ASSERT_NE(backEnd, nullptr);
    EXPECT_EQ(backEnd->EmptyFolderSettingText(), QString::fromUtf8(c.text));
    settings.Save();
    SetCutterFactory({});
}

// Shared by the empty path and the path of two blanks, which must be treated alike. The middle of
// the sentence names the output, or the printer itself when pages go to files of a printer.
constexpr const char* kBitmapText = "No folder is set for printing to Bitmap file: enter one as \"Path\" in the Print dialog.";

INSTANTIATE_TEST_SUITE_P(
    PrintTo, EmptyFolders,
    ::testing::Values(
        FolderCase{"Bitmaps", PrintOutputKind::BitmapFile, 0, "", false, false, kBitmapText},
        FolderCase{"BitmapsToBlanks", PrintOutputKind::BitmapFile, 0, "  ", false, false, kBitmapText},
        FolderCase{"BitmapsToAFolder", PrintOutputKind::BitmapFile, 0, "/srv/out", false, false, ""},
        FolderCase{"Pdf", PrintOutputKind::PdfFile, 0, "", false, false,
                   "No folder is set for printing to PDF file: enter one as \"Path\" in the Print dialog."},
        FolderCase{"PrintJobFile", PrintOutputKind::PrintJobFile, 0, "", false, false,
                   "No folder is set for printing to Vellacord Print Job file: enter one as \"Path\" in the Print "
                   "dialog."},
        FolderCase{"PrinterFilePerPage", PrintOutputKind::Printer, 2, "", false, false,
                   "No folder is set for printing to Studio Laser: enter one as \"Path\" in the Print dialog."},
        // One print file is chosen in a file dialog, and a printer writes no file at all.
        FolderCase{"PrinterOneFile", PrintOutputKind::Printer, 1, "", false, false, ""},
        FolderCase{"Printer", PrintOutputKind::Printer, 0, "", false, false, ""},
        FolderCase{"PlugInCutterWithoutFolder", PrintOutputKind::PrinterPlugIn, 0, "", true, true, "no batch folder"},
        FolderCase{"PlugInCutterWithFolder", PrintOutputKind::PrinterPlugIn, 0, "", true, false, ""},
        FolderCase{"PlugInWithoutCutter", PrintOutputKind::PrinterPlugIn, 0, "", false, true, ""},
        // The bitmaps' cutter batch travels in no file of its own.
        FolderCase{"BitmapsWithCutterWithoutFolder", PrintOutputKind::BitmapFile, 0, "/srv/out", true, true, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The kinds are listed by hand, so a new output kind has to be added here to be covered. Creating
// a back end must not open a message box either.
TEST_F(Driver, EveryOutputKindHasABackEnd)
{
    MessageCapture messages;
    for (const PrintOutputKind kind : {PrintOutputKind::Printer, PrintOutputKind::PrintJobFile, PrintOutputKind::BitmapFile,
                                       PrintOutputKind::PrinterPlugIn, PrintOutputKind::PdfFile}) {
        GetPrintSettings().outputKind = kind;
        const std::unique_ptr<CPrintTo> backEnd = CPrintTo::Create(nullptr);
        ASSERT_NE(backEnd, nullptr) << int(kind);
        EXPECT_EQ(backEnd->IsPdfOutput(), kind == PrintOutputKind::PdfFile) << int(kind);
    }
    EXPECT_TRUE(messages.texts.isEmpty());
}

} // namespace
} // namespace printtest
