// The progress dialog names where the output goes, shows the file's name and the page, keeps
// its last preview when a page cannot be drawn, and its Abort sets the abort flag once.
#include "printoutputtestsupport.h"

#include "print/output/printabort.h"
#include "print/output/printingdlg.h"
#include "shell/controls/dialogitem.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace printtest {
namespace {

// A control that is missing or is no label gives "(none)", so the comparison fails with a readable
// text instead of following a null pointer.
QString TextOf(const CPrintingDlg& dialog, int id)
{
    const auto* label = qobject_cast<const QLabel*>(FindDialogItem(&dialog, id));
    return label ? label->text() : QStringLiteral("(none)");
}

struct DestinationCase {
    const char* name;
    PrintOutputKind kind;
    const char* plugInName;
    const char* expected;
};

// GoogleTest finds this by its name and argument types and prints the case's name in its messages
// instead of the bytes of the struct.
void PrintTo(const DestinationCase& c, std::ostream* os) { *os << c.name; }

class Destination : public ::testing::TestWithParam<DestinationCase> {
protected:
    // The body changes the settings shared by the whole process; this gives them back after each
    // case.
    PrintSettingsScope m_settings;
};

TEST_P(Destination, FollowsTheOutputKind)
{
    const DestinationCase& c = GetParam();
    CPrintSettings& settings = GetPrintSettings();
    settings.outputKind = c.kind;
    // The printer's name and the plug-in's ProgId are set in every case, so the expected text
    // shows which source the dialog chose: BitmapFile must not show "Studio Dye-Sub".
    settings.printer.SetName(QStringLiteral("Studio Dye-Sub"));
    settings.plugIn.name = QString::fromUtf8(c.plugInName);
    settings.plugIn.progId = QStringLiteral("Lab.Upload");
    // Made last, because the text is read right after construction and has to come from the
    // settings above.
    const CPrintingDlg dialog(0);
    EXPECT_EQ(TextOf(dialog, CPrintingDlg::IDC_DESTINATION), QString::fromUtf8(c.expected));
}

// A plug-in with an empty name falls back to its ProgId, "Lab.Upload". The case names become part
// of the test names, so they hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    PrintingDlg, Destination,
    ::testing::Values(DestinationCase{"Printer", PrintOutputKind::Printer, "", "Studio Dye-Sub"},
                      DestinationCase{"PrintJobFile", PrintOutputKind::PrintJobFile, "", "Vellacord Print Job file"},
                      DestinationCase{"BitmapFile", PrintOutputKind::BitmapFile, "", "Bitmap file"},
                      DestinationCase{"PlugInByName", PrintOutputKind::PrinterPlugIn, "Lab upload", "Lab upload"},
                      DestinationCase{"PlugInWithoutNameByProgId", PrintOutputKind::PrinterPlugIn, "", "Lab.Upload"},
                      DestinationCase{"PdfFile", PrintOutputKind::PdfFile, "", "PDF file"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrintingDlg, AbortSetsTheFlagAndCannotBePressedAgain)
{
    // Set beforehand so that the check below proves that making a dialog clears it.
    PrintAbortFlag() = true;
    CPrintingDlg dialog(0);
    // A new run starts unaborted.
    EXPECT_FALSE(PrintAbortFlag());
    auto* abort = qobject_cast<QPushButton*>(FindDialogItem(&dialog, CPrintingDlg::IDC_ABORT));
    ASSERT_NE(abort, nullptr);
    dialog.show();
    QTest::mouseClick(abort, Qt::LeftButton);
    EXPECT_TRUE(PrintAbortFlag());
    EXPECT_FALSE(abort->isEnabled());
    // The flag outlives the dialog, so it is cleared for the tests that follow.
    PrintAbortFlag() = false;
}

TEST(PrintingDlg, ShowsTheFileNameOfALongPathAndThePage)
{
    CPrintingDlg dialog(0);
    dialog.SetFileText(QStringLiteral("/srv/studio/output/2026/spring/north campus/class 3/P7(1).jpg"));
    dialog.SetPageText(QStringLiteral("Class 3 group"));
    EXPECT_EQ(TextOf(dialog, CPrintingDlg::IDC_FILE), QStringLiteral("P7(1).jpg"));
    EXPECT_EQ(TextOf(dialog, CPrintingDlg::IDC_PAGE), QStringLiteral("Class 3 group"));
    // Backslashes have to count as separators too, whatever the platform's own separator is.
    dialog.SetFileText(QStringLiteral("D:\\Prints\\P8.jpg"));
    EXPECT_EQ(TextOf(dialog, CPrintingDlg::IDC_FILE), QStringLiteral("P8.jpg"));
}

TEST(PrintingDlg, APageThatCannotBeDrawnKeepsTheLastPreview)
{
    CPrintingDlg dialog(0);
    dialog.show();
    CPrintingDlg::CImageCtl* preview = dialog.GetPreview();
    // GetPreview and the control's id must lead to the same object, as the pixels below are read
    // through the pointer.
    ASSERT_EQ(FindDialogItem(&dialog, CPrintingDlg::IDC_PREVIEW), preview);
    PlainPage page(QStringLiteral("Group"));
    dialog.SetPreview(page, {qyvImage::kUnitRelative, 1.0, 1.0, 0.0});
    const QImage drawn = preview->GetBitmap();
    ASSERT_EQ(drawn.size(), preview->GetClientRect().size());
    // The sheet is white in the middle, the face of the control round it.
    EXPECT_EQ(drawn.pixel(drawn.rect().center()), qRgb(255, 255, 255));
    EXPECT_NE(drawn.pixel(3, 3), qRgb(255, 255, 255));

    PlainPage broken(QStringLiteral("Broken"));
    // Makes GetPageSize throw. SetPreview has to catch that itself, since an exception leaving it
    // would fail the test before the comparison.
    broken.failsToMeasure = true;
    dialog.SetPreview(broken, {qyvImage::kUnitRelative, 1.0, 1.0, 0.0});
    EXPECT_EQ(preview->GetBitmap(), drawn);
}

} // namespace
} // namespace printtest
