// The colour-management sheet over a job file and an SQL job of the test server: what OK and
// Apply write to the job, the settings and the print settings, and what they refuse.
#include "colormanagementtesting.h"

#include "../testbackends.h"

#include "render/colormanagement/colormanagementbasicsppg.h"
#include "render/colormanagement/colormanagementbitmapsppg.h"
#include "render/colormanagement/colormanagementdlg.h"
#include "render/colormanagement/colormanagementprinterppg.h"
#include "render/colormanagement/profilelinecombo.h"
#include "render/iccdescriptions.h"
#include "render/iccdocreader.h"

#include "document/sqlbackend/sqlbackendtest.h"
#include "platform/registry/temporarysettings.h"
#include "resources/stringids.h"
#include "shell/modalrunner.h"
#include "support/temporarydatafolders.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using colortest::Text;

// Passed as the image set wherever a test reads or sets the job's space directly. It has nothing
// to do with the -1 that CurrentLine gives when no line is chosen.
constexpr std::int32_t kGroupImages = -1;

// The job's writes of a colour space, and writes that fail.
struct Writes {
    int count = 0;
    bool fail = false;
};

// Derives from whichever back end the test parameter names, so one set of counters serves both
// kinds of job. Both overrides pass the write on to the real back end unless the test asked for a
// failure.
template <class BackEnd>
class CountedBackEnd final : public BackEnd {
public:
    template <class... Args>
    explicit CountedBackEnd(Writes& writes, Args&&... args)
        : BackEnd(std::forward<Args>(args)...)
        , m_writes(writes)
    {
    }
    using BackEnd::SetColorProfile;
    bool SetImageColorSpace(std::int32_t colorSpace, std::int32_t imageSet) override
    {
        // Counted before the failure check, so a refused write still shows up as an attempt.
        ++m_writes.count;
        // With fail set the base is never called, so the stored space stays as it was and the
        // caller sees false.
        return !m_writes.fail && BackEnd::SetImageColorSpace(colorSpace, imageSet);
    }
    bool SetColorProfile(const QString& file, std::int32_t imageSet) override
    {
        ++m_writes.count;
        return !m_writes.fail && BackEnd::SetColorProfile(file, imageSet);
    }

private:
    // A reference and not a copy: tests change fail and reset count after the back end has been
    // registered.
    Writes& m_writes;
};

// Runs every test against both kinds of job. The base class's server set-up and tear-down are used
// for the SQL kind, apart from the early way out in TearDown.
class ColourSheet
    : public sqlbackendtest::SqlBackEndTest
    , public ::testing::WithParamInterface<DocumentKind> {
protected:
    void SetUp() override
    {
        // Leaving early on a skip or fatal failure keeps m_registration null, and TearDown relies
        // on that to know nothing else was built.
        if (Sql()) {
            SqlBackEndTest::SetUp();
            if (IsSkipped() || HasFatalFailure())
                return;
        }
        // Installed under the user's profile folder, so the bare name display.icc is enough to
        // find it.
        m_folders.Put(QStringLiteral("user/color/icc/display.icc"),
            colortest::ProfileBytes("Studio display", cmsSigDisplayClass, cmsSigRgbData, "Display rights"));
        // Registered before the document is created and released after it, so the counting back
        // end is there for the document's whole life.
        m_registration = rendertest::RegisterTestBackEnd<CountedBackEnd>(GetParam(), Server(), writes);
        m_document = std::make_unique<CTheDocument>(GetParam());
        // With PDF output the printer page works on profilePdf, which is why that one field is set
        // here and cleared in the refusal test.
        GetPrintSettings().outputKind = PrintOutputKind::PdfFile;
        GetPrintSettings().profilePdf = QStringLiteral("display.icc");
        GetColorManagementSettings() = {};
    }
    void TearDown() override
    {
        if (!m_registration)
            return SqlBackEndTest::TearDown();
        // The order matters: the document goes first, then the registration its back end came
        // from, and the server tear-down comes last.
        m_document.reset();
        m_registration.reset();
        if (Sql())
            SqlBackEndTest::TearDown();
    }

    bool Sql() const { return GetParam() == kSqlBackEnd; }
    CTheDocument& Document() { return *m_document; }

    // A new job whose image sets start with the colour space (0: none).
    void NewJob(std::int32_t colorSpace)
    {
        // A new job takes its starting space from the default in the settings, so the default is
        // swapped for the call and put back. A test can then give the job 0 and the default 3
        // independently.
        const std::int32_t keep = GetColorManagementSettings().BitmapSpace;
        GetColorManagementSettings().BitmapSpace = colorSpace;
        const QString path = Sql() ? QStringLiteral("Spring") : m_job.filePath(QStringLiteral("spring.qzh"));
        ASSERT_TRUE(Document().NewJob(path, 0, {}, false));
        GetColorManagementSettings().BitmapSpace = keep;
        // Drops whatever creating the job wrote, so tests count just the sheet's writes.
        writes.count = 0;
    }

    // Saves, closes and opens the same job again, so a value read afterwards comes from storage
    // and not from the document's memory. The path is taken before the job closes.
    void Reopen()
    {
        const QString path = Document().GetPathName();
        ASSERT_TRUE(Document().SaveModified());
        ASSERT_TRUE(Document().CloseJob());
        ASSERT_TRUE(Document().OpenJob(path, 0));
    }

    // Shows the sheet; the step plays the user, and its answer ends the sheet.
    int RunSheet(const std::function<int(CColorManagementDlg&)>& step)
    {
        CColorManagementDlg sheet(&m_frame, &Document());
        // Must be in place before DoModal. It also receives dialogs opened while the step runs, so
        // a file dialog is answered with the path in browsed and anything else is taken to be the
        // sheet itself.
        const ScopedModalRunner runner([&](QDialog& dialog) {
            if (auto* files = dynamic_cast<QFileDialog*>(&dialog)) {
                files->selectFile(browsed);
                return int(QDialog::Accepted);
            }
            sheet.show();
            return step(sheet);
        });
        return sheet.DoModal();
    }

    static void ShowPage(CColorManagementDlg& sheet, int page) { sheet.Tabs().setCurrentIndex(page); }
    // Returns Accepted if the sheet closed. When accept is refused the result stays at Rejected,
    // which is how the tests see that the sheet is still open.
    static int PressOk(CColorManagementDlg& sheet)
    {
        sheet.accept();
        return sheet.result();
    }
    static void Enable(CColorManagementDlg& sheet)
    {
        // The check box is looked up by object name, so renaming it in the page breaks this
        // helper.
        ShowPage(sheet, CColorManagementDlg::kBasicsPage);
        sheet.Basics().findChild<QCheckBox*>(QStringLiteral("enable"))->setChecked(true);
    }

    // Text and icon must match in the same message; other messages and their order do not matter.
    bool WasShown(unsigned text, QMessageBox::Icon icon) const
    {
        for (const auto& [shown, shownIcon] : messages.shown) {
            if (shown == Text(text) && shownIcon == icon)
                return true;
        }
        return false;
    }

    // Reads the profile back out of the job itself, not from the file it was loaded from.
    ProfileTexts JobProfileTexts()
    {
        iccDocReader reader(Document(), kGroupImages);
        iccReadDesc texts;
        EXPECT_GE(ReadIccProfile(reader, qyv::IccHostByteOrder, texts), 0);
        return texts.Texts();
    }

    // Declared ahead of the registration and the document, so it is destroyed after them; the back
    // ends hold a reference to it.
    Writes writes;
    QString browsed;
    // Built before SetUp changes the global settings and destroyed after TearDown, so the next
    // test finds the old values.
    colortest::KeptSettings kept;
    colortest::RecordedMessages messages;

private:
    TemporarySettingsFolder m_settingsFolder;
    TemporaryDataFolders m_folders;
    QTemporaryDir m_job;
    QWidget m_frame;
    std::unique_ptr<BackEndRegistration> m_registration;
    std::unique_ptr<CTheDocument> m_document;
};

TEST_P(ColourSheet, AJobWithoutASpaceGetsTheDefaultWhenColourManagementGoesOn)
{
    ASSERT_NO_FATAL_FAILURE(NewJob(0));
    // Set after NewJob, which would otherwise put the earlier default back. The job has 0, the
    // default is 3, and OK must write 3.
    GetColorManagementSettings().BitmapSpace = 3;
    EXPECT_EQ(RunSheet([](CColorManagementDlg& sheet) {
        ShowPage(sheet, CColorManagementDlg::kBitmapsPage);
        CColorManagementBitmapsPpg& bitmaps = sheet.Bitmaps();
        EXPECT_EQ(bitmaps.CurrentLine(), -1);
        EXPECT_EQ(bitmaps.List().currentIndex(), -1);
        EXPECT_TRUE(bitmaps.StatusIconShown());
        EXPECT_EQ(bitmaps.StatusText(), Text(IDS_COLOR_SPACE_NOT_SET));
        Enable(sheet);
        return PressOk(sheet);
    }), QDialog::Accepted);
    EXPECT_TRUE(WasShown(IDS_DEFAULT_COLOR_SPACE_SET, QMessageBox::Information));
    EXPECT_TRUE(GetColorManagementSettings().Enabled);
    EXPECT_EQ(Document().GetImageColorSpace(kGroupImages), 3);
    ASSERT_NO_FATAL_FAILURE(Reopen());
    EXPECT_EQ(Document().GetImageColorSpace(kGroupImages), 3);
}

TEST_P(ColourSheet, ApplyStoresTheChosenBuiltInSpace)
{
    ASSERT_NO_FATAL_FAILURE(NewJob(1));
    EXPECT_EQ(RunSheet([](CColorManagementDlg& sheet) {
        ShowPage(sheet, CColorManagementDlg::kBitmapsPage);
        EXPECT_EQ(sheet.Bitmaps().CurrentLine(), 1);
        sheet.Bitmaps().List().setCurrentIndex(2);
        EXPECT_EQ(sheet.Bitmaps().List().currentText(), QStringLiteral("Adobe RGB (1998)"));
        // Apply writes at once, so ending the sheet with Rejected afterwards must not undo the
        // change from 1 to 2.
        sheet.ApplyButton()->click();
        return int(QDialog::Rejected);
    }), QDialog::Rejected);
    EXPECT_EQ(Document().GetImageColorSpace(kGroupImages), 2);
    ASSERT_NO_FATAL_FAILURE(Reopen());
    EXPECT_EQ(Document().GetImageColorSpace(kGroupImages), 2);
}

TEST_P(ColourSheet, ALoadedProfileAndAPrinterProfileAreStoredByOk)
{
    ASSERT_NO_FATAL_FAILURE(NewJob(1));
    QTemporaryDir elsewhere;
    browsed = elsewhere.filePath(QStringLiteral("camera.icc"));
    QFile file(browsed);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(colortest::ProfileBytes("Camera", cmsSigInputClass, cmsSigRgbData, "Camera rights"));
    file.close();
    EXPECT_EQ(RunSheet([this](CColorManagementDlg& sheet) {
        ShowPage(sheet, CColorManagementDlg::kBitmapsPage);
        ProfileLineCombo& list = sheet.Bitmaps().List();
        // Choosing the last entry opens the file dialog, which the runner in RunSheet answers with
        // browsed.
        list.setCurrentIndex(list.count() - 1);
        EXPECT_EQ(sheet.Bitmaps().PathText(), browsed);
        ShowPage(sheet, CColorManagementDlg::kPrinterPage);
        EXPECT_EQ(sheet.Printer().List().currentText(), QStringLiteral("Studio display"));
        // Added after the installed profile and its separator.
        EXPECT_EQ(sheet.Printer().SelectProfile(browsed, true, false), 2);
        return PressOk(sheet);
    }), QDialog::Accepted);
    // A profile loaded from a file is reported as space -2, while the built-in ones here have
    // positive numbers.
    EXPECT_EQ(Document().GetImageColorSpace(kGroupImages), -2);
    EXPECT_EQ(JobProfileTexts(), (ProfileTexts {"Camera", {}, {}, "Camera rights"}));
    // A profile from outside the installed folder is kept with its full path, unlike the bare
    // display.icc.
    EXPECT_EQ(GetPrintSettings().profilePdf, browsed);
    ASSERT_NO_FATAL_FAILURE(Reopen());
    EXPECT_EQ(Document().GetImageColorSpace(kGroupImages), -2);
    EXPECT_EQ(JobProfileTexts()[0], QStringLiteral("Camera"));
}

TEST_P(ColourSheet, TheStoredProfileLineWritesNothing)
{
    ASSERT_NO_FATAL_FAILURE(NewJob(1));
    ASSERT_TRUE(Document().SetImageColorProfileFile(QStringLiteral("display.icc"), kGroupImages));
    // Storing the profile above went through the counted back end, so the count starts again from
    // 0.
    writes.count = 0;
    GetColorManagementSettings().Enabled = true;
    EXPECT_EQ(RunSheet([](CColorManagementDlg& sheet) {
        ShowPage(sheet, CColorManagementDlg::kBitmapsPage);
        EXPECT_EQ(sheet.Bitmaps().CurrentLine(), 11);
        EXPECT_EQ(sheet.Bitmaps().StatusText(), Text(IDS_PROFILE_STORED_IN_JOB));
        return PressOk(sheet);
    }), QDialog::Accepted);
    EXPECT_EQ(writes.count, 0);
    EXPECT_EQ(JobProfileTexts()[0], QStringLiteral("Studio display"));
}

// Switching colour management on from the first page alone must not put the default in place
// of the space the job already has.
TEST_P(ColourSheet, OkFromTheFirstPageKeepsTheJobsSpace)
{
    // Differs from the default, so a wrongly applied default would show both in the space and in
    // the write count.
    ASSERT_NO_FATAL_FAILURE(NewJob(5));
    EXPECT_EQ(RunSheet([](CColorManagementDlg& sheet) {
        Enable(sheet);
        return PressOk(sheet);
    }), QDialog::Accepted);
    EXPECT_TRUE(GetColorManagementSettings().Enabled);
    EXPECT_EQ(writes.count, 0);
    EXPECT_FALSE(WasShown(IDS_DEFAULT_COLOR_SPACE_SET, QMessageBox::Information));
    EXPECT_EQ(Document().GetImageColorSpace(kGroupImages), 5);
}

TEST_P(ColourSheet, ColourManagementWithoutAPrinterProfileIsRefused)
{
    ASSERT_NO_FATAL_FAILURE(NewJob(1));
    GetPrintSettings().profilePdf.clear();
    EXPECT_EQ(RunSheet([](CColorManagementDlg& sheet) {
        Enable(sheet);
        EXPECT_EQ(PressOk(sheet), QDialog::Rejected) << "the sheet stays open";
        return int(QDialog::Rejected);
    }), QDialog::Rejected);
    EXPECT_TRUE(WasShown(IDS_PRINTER_PROFILE_REQUIRED, QMessageBox::Warning));
    // A refused OK leaves the settings alone, although the box was ticked.
    EXPECT_FALSE(GetColorManagementSettings().Enabled);
}

TEST_P(ColourSheet, AFailingWriteIsReportedAndTheSheetStays)
{
    ASSERT_NO_FATAL_FAILURE(NewJob(1));
    // Set only after NewJob, so that creating the job is not hit by the failure.
    writes.fail = true;
    EXPECT_EQ(RunSheet([](CColorManagementDlg& sheet) {
        ShowPage(sheet, CColorManagementDlg::kBitmapsPage);
        sheet.Bitmaps().List().setCurrentIndex(2);
        EXPECT_EQ(PressOk(sheet), QDialog::Rejected) << "the sheet stays open";
        return int(QDialog::Rejected);
    }), QDialog::Rejected);
    // One attempt and no retry; the job below still has its space 1.
    EXPECT_EQ(writes.count, 1);
    EXPECT_TRUE(WasShown(IDS_CANNOT_WRITE_COLOR_SPACE, QMessageBox::Critical));
    EXPECT_EQ(Document().GetImageColorSpace(kGroupImages), 1);
}

TEST_P(ColourSheet, SetDefaultIsKeptWhenTheSheetIsCancelled)
{
    ASSERT_NO_FATAL_FAILURE(NewJob(1));
    EXPECT_EQ(RunSheet([](CColorManagementDlg& sheet) {
        ShowPage(sheet, CColorManagementDlg::kBitmapsPage);
        EXPECT_GE(sheet.Bitmaps().SelectLine(-2, QStringLiteral("display.icc"), false, false), 0);
        // The button stores the default straight away, without waiting for OK, and leaves the
        // job's own space untouched.
        sheet.Bitmaps().findChild<QPushButton*>(QStringLiteral("setDefault"))->click();
        return int(QDialog::Rejected);
    }), QDialog::Rejected);
    EXPECT_EQ(GetColorManagementSettings().BitmapSpace, -2);
    EXPECT_EQ(GetColorManagementSettings().BitmapSpaceFile, QStringLiteral("display.icc"));
    EXPECT_EQ(writes.count, 0);
    EXPECT_EQ(Document().GetImageColorSpace(kGroupImages), 1);
}

// The names become part of the test names, so they must be unique and plain alphanumeric.
INSTANTIATE_TEST_SUITE_P(BackEnds, ColourSheet, ::testing::Values(kJobFileBackEnd, kSqlBackEnd),
    [](const auto& info) { return std::string(info.param == kSqlBackEnd ? "Sql" : "JobFile"); });

} // namespace
