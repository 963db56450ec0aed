// The print setup over the test script's CUPS queue and the test printer plug-in: which line
// the stored settings select, what each output choice enables, what OK stores, and the
// plug-in's properties and profile.

#include "print/setup/printsetupdlg.h"

#include "printsetupfixture.h"

#include "com/classidtext.h"
#include "com/classregistry.h"
#include "com/interfacetable.h"
#include "com/multiinterfaceobject.h"
#include "document/images/pluginsettings.h"
#include "foundation/graphics/colormanagementsettings.h"
#include "print/setup/printbitmapsetupdlg.h"
#include "printerplugins/printerplugindiscovery.h"
#include "registry/profile.h"
#include "registry/regkey.h"
#include "render/colormanagement/printerprofilesheet.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/controls/dialogitem.h"
#include "shell/controls/menulist.h"
#include "shell/modalrunner.h"
#include "support/capturedmessages.h"
#include "support/categorylog.h"
#include "support/cupstestserver.h"
#include "support/printerplugin/testprinterplugin.h"
#include "win/win32error.h"
#include "support/silentplugin/silentbmpdumpplugin.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

namespace {

using testsupport::CapturedMessages;

// Finds a dialog item by its id and casts it to the widget class the caller needs; the default
// QWidget is enough for asking isEnabled(). A missing id and an item of another class both give
// null here. The check is EXPECT_NE because gtest's ASSERT macros return without a value and so
// cannot stand in a function that returns one.
template <class Widget = QWidget>
Widget* Item(const QWidget& dialog, int id)
{
    auto* item = qobject_cast<Widget*>(FindDialogItem(&dialog, id));
    EXPECT_NE(item, nullptr) << "no item " << id;
    return item;
}

// Chooses an output by its radio, as a click does.
void ChooseOutput(CPrintSetupDlg& dialog, int radioId)
{
    Item<QRadioButton>(dialog, radioId)->click();
}

// Selects the line with the text; false when the list has none.
bool ChooseLine(CPrintSetupDlg& dialog, const QString& text)
{
    // findText gives -1 for a text that is not there, and setCurrentIndex(-1) then clears the
    // selection. A false return therefore also means that the list is left without a line, not
    // that the former line still stands.
    auto* list = Item<QComboBox>(dialog, CPrintSetupDlg::IDC_DESTINATION);
    const int line = list->findText(text);
    list->setCurrentIndex(line);
    return line >= 0;
}

// The text of the plug-in's line in the destination list. The profile tests also expect it as the
// device name in the request.
const QString kPlugInName = QStringLiteral("Test Dump Printer");

class PrintSetup : public PrintSetupFixture {};

TEST_F(PrintSetup, APrinterNamedInAnotherCaseIsNotSelected)
{
    // The selection is compared with the queue name the test server reports, so the test needs
    // that server.
    BREVANTO_REQUIRE_CUPS_SERVER(server);
    CPrintSettings& settings = GetPrintSettings();
    settings.outputKind = PrintOutputKind::Printer;
    settings.printer = PrinterSettings(server.queue.toUpper());
    // The test says something only if upper case changes the name. A queue named in capitals or
    // digits alone would match its own upper case, so this stops the test there.
    ASSERT_NE(server.queue, server.queue.toUpper());
    CPrintSetupDlg dialog(nullptr);
    EXPECT_EQ(dialog.SelectedEntry(), nullptr);
    // With the printer radio stored but no line selected there is no kind to print with, and
    // EffectiveKind answers empty rather than Printer.
    EXPECT_FALSE(dialog.EffectiveKind());

    settings.printer = PrinterSettings(server.queue);
    // A second dialog is built because the first one made its selection from the settings as they
    // stood when it was constructed.
    CPrintSetupDlg exact(nullptr);
    ASSERT_NE(exact.SelectedEntry(), nullptr);
    EXPECT_EQ(exact.SelectedEntry()->printer.GetName(), server.queue);
}

TEST_F(PrintSetup, WithAStoredPrinterAndPlugInBothPresentThePlugInsLineIsSelected)
{
    BREVANTO_REQUIRE_CUPS_SERVER(server);
    CPrintSettings& settings = GetPrintSettings();
    // The output is a PDF file on purpose: the destination line is selected from the stored
    // printer and plug-in whatever the output kind is, while EffectiveKind goes on answering
    // PdfFile.
    settings.outputKind = PrintOutputKind::PdfFile;
    settings.printer = PrinterSettings(server.queue);
    settings.plugIn = ComClassInfo(kTestPrinterPlugInClass);
    CPrintSetupDlg dialog(nullptr);
    ASSERT_NE(dialog.SelectedEntry(), nullptr);
    EXPECT_EQ(dialog.SelectedEntry()->kind, PrintSetupEntry::kPlugIn);
    EXPECT_EQ(Item<QComboBox>(dialog, CPrintSetupDlg::IDC_DESTINATION)->currentText(), kPlugInName);
    EXPECT_EQ(dialog.EffectiveKind(), PrintOutputKind::PdfFile);
}

TEST_F(PrintSetup, ChoosingOneDestinationAndOkForgetsTheOther)
{
    BREVANTO_REQUIRE_CUPS_SERVER(server);
    CPrintSettings& settings = GetPrintSettings();
    const QString bmpDump = GetBmpDumpSection();
    settings.outputKind = PrintOutputKind::PrinterPlugIn;
    settings.plugIn = ComClassInfo(kTestPrinterPlugInClass);
    settings.Save();
    // Makes sure that a plug-in is stored to begin with; otherwise the empty value expected after
    // choosing the printer would prove nothing.
    ASSERT_FALSE(GetProfileString(bmpDump, QStringLiteral("Current")).isEmpty());
    {
        CPrintSetupDlg dialog(nullptr);
        // The radio comes before the line, as for a user: the destination list is enabled for the
        // printer choice only.
        ChooseOutput(dialog, CPrintSetupDlg::IDC_PRINTER);
        ASSERT_TRUE(ChooseLine(dialog, server.queue));
        dialog.accept();
        ASSERT_EQ(dialog.result(), QDialog::Accepted);
    }
    // These look at the settings object as accept() left it. The registry still holds the old
    // plug-in until the Save() below, which must then empty "Current" and not merely leave it out
    // of the write.
    EXPECT_EQ(settings.outputKind, PrintOutputKind::Printer);
    EXPECT_EQ(settings.printer.GetName(), server.queue);
    EXPECT_FALSE(settings.plugIn.set);
    settings.Save();
    EXPECT_TRUE(GetProfileString(bmpDump, QStringLiteral("Current")).isEmpty());

    {
        CPrintSetupDlg dialog(nullptr);
        // No radio is chosen this time, as the first round stored Printer and the dialog starts
        // there. Selecting the plug-in's line is what turns the stored kind into PrinterPlugIn.
        ASSERT_TRUE(ChooseLine(dialog, kPlugInName));
        dialog.accept();
    }
    EXPECT_EQ(settings.outputKind, PrintOutputKind::PrinterPlugIn);
    EXPECT_TRUE(settings.printer.GetName().isEmpty());
    settings.Save();
    EXPECT_EQ(GetProfileString(bmpDump, QStringLiteral("Current")), ClassIdText(kTestPrinterPlugInClass));
    // A fresh object is loaded to show that the printer's name is gone from the stored settings
    // too, not just from the object in memory.
    CPrintSettings loaded;
    loaded.Load();
    EXPECT_TRUE(loaded.printer.GetName().isEmpty());
    EXPECT_TRUE(loaded.plugIn.set);
}

TEST_F(PrintSetup, PlugInsThatCannotBeListedAreLeftOutWithAMessage)
{
    QTemporaryDir scratch;
    // An ordinary file stands where a plug-in folder is expected, so listing it fails whatever
    // rights the test runs with.
    const QString blocked = QDir(scratch.path()).filePath(QStringLiteral("printer"));
    QFile file(blocked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // Discovery runs before the messages are captured, so what is compared below comes from
    // building the dialog. The good folder is given first, and yet its plug-in is missing from the
    // list as well: one folder that fails leaves out all plug-ins, not just its own.
    DiscoverPrinterPlugIns({TestPrinterPlugInFolder(), blocked});
    CapturedMessages messages;
    const CategoryLog log("brevanto.printsetup");
    CPrintSetupDlg dialog(nullptr);
    EXPECT_EQ(messages.texts, QStringList{QStringLiteral("Can't create Component Categories Manager")});
    EXPECT_EQ(log.Kept().size(), 1);
    EXPECT_EQ(Item<QComboBox>(dialog, CPrintSetupDlg::IDC_DESTINATION)->findText(kPlugInName), -1);
}

// A cutter that notes the window its setup is shown over.
class SetupCutter final : public CPrint::CCutter {
public:
    // The cutter is handed to the dialog's side and cannot be asked afterwards, so it writes the
    // parent through a pointer into the test. That variable has to outlive every cutter made with
    // it.
    explicit SetupCutter(QWidget** shownOver)
        : m_shownOver(shownOver)
    {
    }
    QString GetName() const override { return QStringLiteral("Test cutter"); }
    bool Setup(QWidget* parent) override
    {
        *m_shownOver = parent;
        return true;
    }
    // The remaining overrides only satisfy the interface; the test reads nothing but the window
    // that Setup receives.
    float GetStripWidth() const override { return 0; }
    bool IsOtherSide() const override { return false; }
    CPage* CreateHeaderPage(float) override { return nullptr; }
    void DrawBarcode(QPainter&, const qyvImage::DeviceRect&, const FrameSize&, std::int32_t) override {}

private:
    QWidget** m_shownOver;
};

TEST_F(PrintSetup, TheCutterSetupIsTheCuttersOwnOverTheDialog)
{
    QWidget* shownOver = nullptr;
    // The factory holds a reference to a local variable, so it has to be taken out again before
    // the test returns. The check inside the block is an EXPECT, which goes on after a failure, so
    // that the reset at the end is still reached.
    SetCutterFactory([&shownOver] { return std::make_unique<SetupCutter>(&shownOver); });
    {
        CPrintSetupDlg dialog(nullptr);
        Item<QPushButton>(dialog, CPrintSetupDlg::IDC_CUTTER_SETUP)->click();
        // The parent must be the print setup itself, which makes the cutter's setup modal over it
        // and not over the main window.
        EXPECT_EQ(shownOver, &dialog);
    }
    GetPrintSettings().Save();
    SetCutterFactory({});
}

// One output choice and whether OK is refused for it while no profile is stored. The name becomes
// the last part of the test's name, where gtest takes letters, digits and underscores.
struct ProfileCase {
    const char* name;
    int radio;
    bool refused;
};

class RequiredProfile : public PrintSetup, public ::testing::WithParamInterface<ProfileCase> {};

TEST_P(RequiredProfile, OnlyPdfGoesWithoutAProfileUnderColourManagement)
{
    GetColorManagementSettings().Enabled = true;
    CPrintSettings& settings = GetPrintSettings();
    // All three file kinds lose their profile, so whichever radio the case chooses finds none.
    // With one left set, that kind would be accepted and its case would say nothing about the
    // rule.
    settings.profileJobFile.clear();
    settings.profileBitmap.clear();
    settings.profilePdf.clear();
    CapturedMessages messages;
    CPrintSetupDlg dialog(nullptr);
    ChooseOutput(dialog, GetParam().radio);
    dialog.accept();
    // The whole list of messages is compared, so a second message would fail too. That matters for
    // the printer choice without a line: here it gives the profile message alone, while without
    // colour management the same choice is answered with "Please choose a printer."
    if (GetParam().refused) {
        EXPECT_EQ(messages.texts, QStringList{LoadStringResource(IDS_COLOR_PROFILE_REQUIRED)});
        EXPECT_NE(dialog.result(), QDialog::Accepted);
    } else {
        EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('\n').toStdString();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
}

INSTANTIATE_TEST_SUITE_P(PrintSetup, RequiredProfile,
                         ::testing::Values(ProfileCase{"Pdf", CPrintSetupDlg::IDC_PDF, false},
                                           ProfileCase{"JobFile", CPrintSetupDlg::IDC_JOB_FILE, true},
                                           ProfileCase{"Bitmap", CPrintSetupDlg::IDC_BITMAP, true},
                                           ProfileCase{"PrinterWithoutALine", CPrintSetupDlg::IDC_PRINTER, true}),
                         [](const ::testing::TestParamInfo<ProfileCase>& info) { return info.param.name; });

TEST_F(PrintSetup, WithoutColourManagementTheProfileIsOffAndOkKeepsTheStoredOnes)
{
    CPrintSettings& settings = GetPrintSettings();
    settings.outputKind = PrintOutputKind::BitmapFile;
    // Each kind gets a name of its own, so that a mix-up between the three fields on OK would
    // show.
    settings.profileJobFile = QStringLiteral("job.icc");
    settings.profileBitmap = QStringLiteral("bitmap.icc");
    settings.profilePdf = QStringLiteral("pdf.icc");
    CPrintSetupDlg dialog(nullptr);
    // The edit shows a notice instead of "bitmap.icc". The same edit shows profile names at other
    // times, so OK must not take its text for one.
    EXPECT_EQ(Item<QLineEdit>(dialog, CPrintSetupDlg::IDC_PROFILE)->text(), LoadStringResource(IDS_COLOR_MANAGEMENT_OFF));
    EXPECT_FALSE(Item(dialog, CPrintSetupDlg::IDC_PROFILE)->isEnabled());
    EXPECT_FALSE(Item(dialog, CPrintSetupDlg::IDC_PROFILE_CHOOSE)->isEnabled());
    // Switching the output refreshes the profile items; the button has to stay off after that as
    // well, not just at the start.
    ChooseOutput(dialog, CPrintSetupDlg::IDC_JOB_FILE);
    EXPECT_FALSE(Item(dialog, CPrintSetupDlg::IDC_PROFILE_CHOOSE)->isEnabled());
    dialog.accept();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    // Neither the notice nor an empty text may have replaced a stored name, for the kind shown
    // last or for the other two.
    EXPECT_EQ(settings.profileJobFile, QStringLiteral("job.icc"));
    EXPECT_EQ(settings.profileBitmap, QStringLiteral("bitmap.icc"));
    EXPECT_EQ(settings.profilePdf, QStringLiteral("pdf.icc"));
}

TEST_F(PrintSetup, TheNumberKindsOfferFourOfTheFiveTheSettingsTake)
{
    CPrintSetupDlg dialog(nullptr);
    std::vector<std::pair<int, QString>> offered;
    // The items are read in list order, so the expected pairs fix the order on screen as well as
    // the values: "Sequential number" comes first although its value is 2.
    for (const CMenuList::Item& item : Item<CMenuList>(dialog, CPrintSetupDlg::IDC_NUMBER_KIND)->Items())
        offered.emplace_back(item.value.get().lVal, item.text);
    const std::vector<std::pair<int, QString>> expected = {{2, QStringLiteral("Sequential number")},
                                                           {0, QStringLiteral("Image number")},
                                                           {1, QStringLiteral("Image tag")},
                                                           {3, QStringLiteral("Name")}};
    EXPECT_EQ(offered, expected);
    // The fifth kind still has its text in the string table although the list does not offer it.
    EXPECT_EQ(LoadStringResource(IDS_NUMBER_IMAGE_UNIQUE), QStringLiteral("Image unique"));

    // The unique number is kept when the list cannot show it.
    GetPrintSettings().filenameUse = 4;
    // A new dialog reads the value 4 set just above, for which the list has no line. OK must then
    // leave 4 in place; storing the list's value regardless would lose it.
    CPrintSetupDlg unique(nullptr);
    ChooseOutput(unique, CPrintSetupDlg::IDC_JOB_FILE);
    unique.accept();
    EXPECT_EQ(GetPrintSettings().filenameUse, 4);
}

// Which items each effective output kind enables; the printer choice without a line has none.
struct EnablingCase {
    const char* name;
    int radio;
    const char* line; // "queue", "plugin" or none
    // The flags stand in the order of the table's heading. "paper" covers the three paper radios
    // and the two file boxes, "cutMarks" also the text format and the mirror, and "names" the
    // prefix, the number kind and, except for PDF, the extension. A new flag has to be added at
    // the same place in each row.
    bool list, properties, bitmapSetup, dpi, paper, cutMarks, placement, copyFiles, names, separate;
};

class EnablingRules : public PrintSetup, public ::testing::WithParamInterface<EnablingCase> {};

TEST_P(EnablingRules, FollowTheEffectiveKind)
{
    BREVANTO_REQUIRE_CUPS_SERVER(server);
    const EnablingCase& c = GetParam();
    CPrintSetupDlg dialog(nullptr);
    // The line is set while the printer is chosen, and the output under test is chosen last. The
    // file kinds thus start from a dialog that has already been through the printer state, and
    // their rules must undo what that state enabled.
    ChooseOutput(dialog, CPrintSetupDlg::IDC_PRINTER);
    // The ASSERT can stand here without braces because gtest's macros are written so that the
    // following else still belongs to this if.
    if (c.line)
        ASSERT_TRUE(ChooseLine(dialog, QString::fromLatin1(c.line) == QLatin1String("queue") ? server.queue : kPlugInName));
    else
        Item<QComboBox>(dialog, CPrintSetupDlg::IDC_DESTINATION)->setCurrentIndex(-1);
    ChooseOutput(dialog, c.radio);
    const auto enabled = [&](int id) { return Item(dialog, id)->isEnabled(); };
    // The list stays enabled for the printer choice without a line, since choosing a line there is
    // the way out of that state.
    EXPECT_EQ(enabled(CPrintSetupDlg::IDC_DESTINATION), c.list);
    EXPECT_EQ(enabled(CPrintSetupDlg::IDC_PROPERTIES), c.properties);
    EXPECT_EQ(enabled(CPrintSetupDlg::IDC_BITMAP_SETUP), c.bitmapSetup);
    EXPECT_EQ(enabled(CPrintSetupDlg::IDC_DPI), c.dpi);
    // The id is added to the message because the loop checks several items on one source line.
    for (const int id : {CPrintSetupDlg::IDC_PAPER_DEFAULT, CPrintSetupDlg::IDC_PAPER_BEST, CPrintSetupDlg::IDC_PAPER_CUT,
                         CPrintSetupDlg::IDC_TO_FILE, CPrintSetupDlg::IDC_FILE_PER_PAGE})
        EXPECT_EQ(enabled(id), c.paper) << id;
    // These hold for the bitmap, the PDF and both kinds of printer, but not for the job file,
    // which offers just the alignment.
    for (const int id : {CPrintSetupDlg::IDC_CUT_MARKS, CPrintSetupDlg::IDC_FORMAT_TEXT, CPrintSetupDlg::IDC_MIRROR})
        EXPECT_EQ(enabled(id), c.cutMarks) << id;
    EXPECT_EQ(enabled(CPrintSetupDlg::IDC_ALIGN), c.placement);
    EXPECT_EQ(enabled(CPrintSetupDlg::IDC_COPY_FILES), c.copyFiles);
    for (const int id : {CPrintSetupDlg::IDC_PREFIX, CPrintSetupDlg::IDC_NUMBER_KIND})
        EXPECT_EQ(enabled(id), c.names) << id;
    // Every PDF file ends in ".pdf": the box shows it and takes no other.
    EXPECT_EQ(enabled(CPrintSetupDlg::IDC_EXTENSION), c.names && c.radio != CPrintSetupDlg::IDC_PDF);
    // Of all the rows only the real printer has this on. OneFileAndAFilePerPageExcludeEachOther
    // covers how it then goes off with printing to one file.
    EXPECT_EQ(enabled(CPrintSetupDlg::IDC_SEPARATE_PAGES), c.separate);

    // Paper sizes of one's own only where the best of the defined sizes is picked, on a printer.
    Item<QRadioButton>(dialog, CPrintSetupDlg::IDC_PAPER_BEST)->click();
    // Qt's click() does nothing on a disabled button. In the rows without paper the radio
    // therefore does not change, and the box must be off already; in the printer's row the click
    // picks the best size and the box goes on.
    EXPECT_EQ(enabled(CPrintSetupDlg::IDC_CUSTOM_ONLY), c.paper);
    Item<QRadioButton>(dialog, CPrintSetupDlg::IDC_PAPER_CUT)->click();
    EXPECT_FALSE(enabled(CPrintSetupDlg::IDC_CUSTOM_ONLY));
}

// name, radio, line: list, properties, bitmap setup, dpi, paper, cut marks, placement, copy files, names, separate
INSTANTIATE_TEST_SUITE_P(
    PrintSetup, EnablingRules,
    ::testing::Values(
        EnablingCase{"Printer", CPrintSetupDlg::IDC_PRINTER, "queue", true, true, false, false, true, true, true, true, false, true},
        EnablingCase{"JobFile", CPrintSetupDlg::IDC_JOB_FILE, nullptr, false, false, false, false, false, false, true, false, false, false},
        EnablingCase{"Bitmap", CPrintSetupDlg::IDC_BITMAP, nullptr, false, false, true, false, false, true, false, true, true, false},
        EnablingCase{"PlugIn", CPrintSetupDlg::IDC_PRINTER, "plugin", true, true, false, false, false, true, true, true, false, false},
        EnablingCase{"Pdf", CPrintSetupDlg::IDC_PDF, nullptr, false, false, false, true, false, true, false, true, true, false},
        EnablingCase{"PrinterWithoutALine", CPrintSetupDlg::IDC_PRINTER, nullptr, true, false, false, false, false, true, false, true, false, false}),
    [](const ::testing::TestParamInfo<EnablingCase>& info) { return info.param.name; });

// The two boxes act as a pair of which at most one is ticked, though both may be off, and each
// tick also moves what depends on them. The clicks run through one file, a file per page, one
// file, neither.
TEST_F(PrintSetup, OneFileAndAFilePerPageExcludeEachOther)
{
    BREVANTO_REQUIRE_CUPS_SERVER(server);
    CPrintSetupDlg dialog(nullptr);
    ChooseOutput(dialog, CPrintSetupDlg::IDC_PRINTER);
    ASSERT_TRUE(ChooseLine(dialog, server.queue));
    auto* toFile = Item<QCheckBox>(dialog, CPrintSetupDlg::IDC_TO_FILE);
    auto* perPage = Item<QCheckBox>(dialog, CPrintSetupDlg::IDC_FILE_PER_PAGE);
    toFile->click();
    // One file for the whole job leaves no choice of separate pages.
    EXPECT_FALSE(Item(dialog, CPrintSetupDlg::IDC_SEPARATE_PAGES)->isEnabled());
    perPage->click();
    EXPECT_FALSE(toFile->isChecked());
    // A file per page needs names, so the prefix comes on although the output is a printer, for
    // which the enabling table has the names off.
    EXPECT_TRUE(Item(dialog, CPrintSetupDlg::IDC_PREFIX)->isEnabled());
    toFile->click();
    EXPECT_FALSE(perPage->isChecked());
    EXPECT_FALSE(Item(dialog, CPrintSetupDlg::IDC_PREFIX)->isEnabled());
    // Unticking the box goes back to neither; the separate pages must return without another
    // output being chosen.
    toFile->click();
    EXPECT_TRUE(Item(dialog, CPrintSetupDlg::IDC_SEPARATE_PAGES)->isEnabled());
}

// The two boxes are stored in one number: 1 for one file, 2 for a file per page, 0 for neither.
// Both ticked is no case, as they exclude each other.
struct ToFileCase {
    const char* name;
    bool toFile;
    bool perPage;
    int stored;
};

class StoredToFile : public PrintSetup, public ::testing::WithParamInterface<ToFileCase> {};

TEST_P(StoredToFile, IsOneTwoOrNone)
{
    CPrintSetupDlg dialog(nullptr);
    ChooseOutput(dialog, CPrintSetupDlg::IDC_JOB_FILE);
    // The boxes are disabled for a job file, where click() would do nothing, while setChecked
    // still works. The job file is used because it needs no printer line for OK, and the number is
    // stored for it all the same.
    Item<QCheckBox>(dialog, CPrintSetupDlg::IDC_TO_FILE)->setChecked(GetParam().toFile);
    Item<QCheckBox>(dialog, CPrintSetupDlg::IDC_FILE_PER_PAGE)->setChecked(GetParam().perPage);
    dialog.accept();
    EXPECT_EQ(GetPrintSettings().toFile, GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(PrintSetup, StoredToFile,
                         ::testing::Values(ToFileCase{"OneFile", true, false, 1}, ToFileCase{"FilePerPage", false, true, 2},
                                           ToFileCase{"None", false, false, 0}),
                         [](const ::testing::TestParamInfo<ToFileCase>& info) { return info.param.name; });

TEST_F(PrintSetup, ThePrinterChoiceWithoutALineIsRefused)
{
    // A kind other than the one chosen is stored first, so that a refused OK that had already
    // written something would show up at the end.
    GetPrintSettings().outputKind = PrintOutputKind::BitmapFile;
    CapturedMessages messages;
    CPrintSetupDlg dialog(nullptr);
    ChooseOutput(dialog, CPrintSetupDlg::IDC_PRINTER);
    // Clears the selection outright, so the test does not depend on which line the dialog started
    // with.
    Item<QComboBox>(dialog, CPrintSetupDlg::IDC_DESTINATION)->setCurrentIndex(-1);
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(messages.texts, QStringList{QStringLiteral("Please choose a printer.")});
    EXPECT_EQ(GetPrintSettings().outputKind, PrintOutputKind::BitmapFile);
}

// The copies box shows no copies of the file while copies are rendered again; the stored
// choice only follows the box when the user changes it.
struct CopyFilesCase {
    const char* name;
    // The first two are the stored settings, "click" is whether the user touches the box, and
    // "stored" is what copyFiles must be after OK.
    bool copyFiles, rerenderCopies, click, stored;
};

class StoredCopyFiles : public PrintSetup, public ::testing::WithParamInterface<CopyFilesCase> {};

// The box starts ticked only for copyFiles without rerenderCopies. With both true it starts empty:
// left alone, OK must keep true and not store the empty box, and one click ticks it, which stores
// true again. With copyFiles alone it starts ticked, and one click stores false.
TEST_P(StoredCopyFiles, FollowsTheBoxOnlyWhenChanged)
{
    const CopyFilesCase& c = GetParam();
    GetPrintSettings().copyFiles = c.copyFiles;
    GetPrintSettings().rerenderCopies = c.rerenderCopies;
    CPrintSetupDlg dialog(nullptr);
    // The copies box is enabled for bitmaps and this output needs no line, so both the click and
    // OK get through.
    ChooseOutput(dialog, CPrintSetupDlg::IDC_BITMAP);
    if (c.click)
        Item<QCheckBox>(dialog, CPrintSetupDlg::IDC_COPY_FILES)->click();
    dialog.accept();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(GetPrintSettings().copyFiles, c.stored);
}

INSTANTIATE_TEST_SUITE_P(PrintSetup, StoredCopyFiles,
                         ::testing::Values(CopyFilesCase{"HiddenByRenderingAgainAndUntouched", true, true, false, true},
                                           CopyFilesCase{"HiddenByRenderingAgainAndTicked", true, true, true, true},
                                           CopyFilesCase{"ShownAndUnticked", true, false, true, false},
                                           CopyFilesCase{"OffAndUntouched", false, true, false, false}),
                         [](const ::testing::TestParamInfo<CopyFilesCase>& info) { return info.param.name; });

TEST_F(PrintSetup, OkStoresEveryField)
{
    CPrintSettings& settings = GetPrintSettings();
    settings.copyFiles = true;
    settings.rerenderCopies = true;
    CPrintSetupDlg dialog(nullptr);
    // Copies that are rendered again are no copies of the file.
    EXPECT_FALSE(Item<QCheckBox>(dialog, CPrintSetupDlg::IDC_COPY_FILES)->isChecked());
    ChooseOutput(dialog, CPrintSetupDlg::IDC_BITMAP);
    // The extension is typed while bitmaps are chosen. Choosing PDF then shows "pdf" in the same
    // edit, and the dialog has to remember "png" apart from it, as that is what OK stores.
    Item<QLineEdit>(dialog, CPrintSetupDlg::IDC_EXTENSION)->setText(QStringLiteral("png"));
    ChooseOutput(dialog, CPrintSetupDlg::IDC_PDF);
    EXPECT_EQ(Item<QLineEdit>(dialog, CPrintSetupDlg::IDC_EXTENSION)->text(), QStringLiteral("pdf"));
    // Several of these items are disabled for PDF, among them the paper choice, the separate pages
    // and the alignment. They are set by setChecked and setCurrentIndex, which work on disabled
    // items, and OK is expected to store them too.
    Item<QRadioButton>(dialog, CPrintSetupDlg::IDC_PAPER_CUT)->setChecked(true);
    Item<QCheckBox>(dialog, CPrintSetupDlg::IDC_CUSTOM_ONLY)->setChecked(true);
    Item<QCheckBox>(dialog, CPrintSetupDlg::IDC_SEPARATE_PAGES)->setChecked(true);
    Item<QComboBox>(dialog, CPrintSetupDlg::IDC_ALIGN)->setCurrentIndex(8);
    Item<QCheckBox>(dialog, CPrintSetupDlg::IDC_CUT_MARKS)->setChecked(false);
    Item<QCheckBox>(dialog, CPrintSetupDlg::IDC_COPY_FILES)->setChecked(true);
    Item<QLineEdit>(dialog, CPrintSetupDlg::IDC_PREFIX)->setText(QStringLiteral("class-"));
    Item<CMenuList>(dialog, CPrintSetupDlg::IDC_NUMBER_KIND)->SetValue(3);
    Item<QCheckBox>(dialog, CPrintSetupDlg::IDC_MIRROR)->setChecked(true);
    Item<QLineEdit>(dialog, CPrintSetupDlg::IDC_BACKPRINT)->setText(QStringLiteral("@name"));
    // The resolution goes in as typed text, not as a line of the list, so OK has to read the edit.
    Item<QComboBox>(dialog, CPrintSetupDlg::IDC_DPI)->setEditText(QStringLiteral("600"));
    Item<QCheckBox>(dialog, CPrintSetupDlg::IDC_CUTTER_INFO)->setChecked(true);
    dialog.accept();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);

    // The same checks run twice, on the settings after OK and on a fresh object loaded after
    // Save(). A field that OK stores but Save() or Load() leaves out fails in the second run.
    const auto expectChosen = [](const CPrintSettings& stored) {
        EXPECT_EQ(stored.outputKind, PrintOutputKind::PdfFile);
        // Paper cut is the third of the three paper choices, counted from 0.
        EXPECT_EQ(stored.paperChoice, 2);
        EXPECT_TRUE(stored.customSizesOnly);
        EXPECT_TRUE(stored.separatePages);
        EXPECT_EQ(stored.align, 9);
        EXPECT_FALSE(stored.cutMarksOn);
        EXPECT_TRUE(stored.copyFiles);
        EXPECT_EQ(stored.filenamePrefix, QStringLiteral("class-"));
        // The extension of the bitmap files, kept while the PDF's showed.
        EXPECT_EQ(stored.filenameExt, QStringLiteral("png"));
        EXPECT_EQ(stored.filenameUse, 3);
        EXPECT_TRUE(stored.mirror);
        EXPECT_EQ(stored.backprintText, QStringLiteral("@name"));
        EXPECT_EQ(stored.pdfDpi, 600);
        EXPECT_TRUE(stored.printCutter);
    };
    expectChosen(settings);

    // The same values come back at the next start.
    settings.Save();
    CPrintSettings loaded;
    loaded.Load();
    expectChosen(loaded);
}

// A text for the resolution box and the message it must give. A null message stands for a refusal
// without a message box; the test then expects an empty list and does not check the beep itself.
struct PdfResolutionCase {
    const char* name;
    const char* text;
    const char* message; // none for a beep
};

class RefusedPdfResolution : public PrintSetup, public ::testing::WithParamInterface<PdfResolutionCase> {};

TEST_P(RefusedPdfResolution, KeepsTheDialogOpenAndTheStoredOne)
{
    // A valid value is stored beforehand, so that the last check can tell a kept value from one
    // overwritten by the refused text.
    GetPrintSettings().pdfDpi = 300;
    CapturedMessages messages;
    CPrintSetupDlg dialog(nullptr);
    ChooseOutput(dialog, CPrintSetupDlg::IDC_PDF);
    Item<QComboBox>(dialog, CPrintSetupDlg::IDC_DPI)->setEditText(QString::fromLatin1(GetParam().text));
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(messages.texts, GetParam().message ? QStringList{QString::fromLatin1(GetParam().message)} : QStringList());
    EXPECT_EQ(GetPrintSettings().pdfDpi, 300);
}

// "0" does read as an integer, so it is turned down by its value and gets no text.
INSTANTIATE_TEST_SUITE_P(PrintSetup, RefusedPdfResolution,
                         ::testing::Values(PdfResolutionCase{"NonNumeric", "", "Please enter an integer."},
                                           PdfResolutionCase{"Zero", "0", nullptr}),
                         [](const ::testing::TestParamInfo<PdfResolutionCase>& info) { return info.param.name; });

TEST_F(PrintSetup, TheResolutionOfAnotherOutputThanPdfIsNotRead)
{
    GetPrintSettings().pdfDpi = 300;
    CPrintSetupDlg dialog(nullptr);
    ChooseOutput(dialog, CPrintSetupDlg::IDC_JOB_FILE);
    // The very text that holds the dialog open for PDF. With a job file chosen, OK has to pass
    // without reading it and without storing it.
    Item<QComboBox>(dialog, CPrintSetupDlg::IDC_DPI)->setEditText(QStringLiteral("0"));
    dialog.accept();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(GetPrintSettings().pdfDpi, 300);
}

// Answers the plug-in's own properties dialog, which it runs itself, as the user would: the
// name edit takes the text, and an empty text cancels. It lives for one test's scope only.
class PlugInDialogUser {
public:
    PlugInDialogUser()
    {
        // The plug-in's dialog runs its own event loop inside the button's click, so the test
        // cannot go on until that dialog closes. A timer of zero milliseconds fires within that
        // loop and answers from there. The user must therefore exist before the click.
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            // The timer keeps firing, also while no dialog is open; those rounds find no modal
            // dialog and leave without counting.
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            ++shown;
            title = dialog->windowTitle();
            parent = dialog->parentWidget();
            if (auto* name = dialog->findChild<QLineEdit*>(QString::fromLatin1(kTestPlugInNameEdit)))
                name->setText(answer);
            // Either way the dialog closes, which ends the plug-in's loop and lets the click
            // return. One dialog is thus counted once.
            if (answer.isEmpty())
                dialog->reject();
            else
                dialog->accept();
        });
        m_timer.start(0);
    }

    // Read again at each round, so a test can change it between two clicks.
    QString answer;
    int shown = 0;
    QString title;
    // Noted for comparison only; the user does not own the window.
    QWidget* parent = nullptr;

private:
    // The connection captures this object and ends with the timer. As a member the timer goes
    // together with the object, so no round can run on a user that is gone.
    QTimer m_timer;
};

TEST_F(PrintSetup, ThePlugInsPropertiesShowItsDialogAndAChangeIsSavedInItsBag)
{
    const QString bagKey = ObjectSettingsKey(GetBmpDumpSection(), kTestPrinterPlugInClass);
    // Opens the key anew at each call, so it sees what is stored at that moment. A bag that does
    // not exist yet gives an empty name instead of failing.
    const auto storedName = [&] {
        RegKey key;
        QString name;
        if (key.Open(HKEY_CURRENT_USER, bagKey) == ERROR_SUCCESS)
            key.QueryString(QStringLiteral("OutputName"), name);
        return name;
    };
    CPrintSetupDlg dialog(nullptr);
    ChooseOutput(dialog, CPrintSetupDlg::IDC_PRINTER);
    ASSERT_TRUE(ChooseLine(dialog, kPlugInName));
    PlugInDialogUser user;
    user.answer = QStringLiteral("Gym prints");
    Item<QPushButton>(dialog, CPrintSetupDlg::IDC_PROPERTIES)->click();
    EXPECT_EQ(user.shown, 1);
    EXPECT_EQ(user.title, QString::fromLatin1(kTestPlugInDialogTitle));
    // The plug-in gets the print setup as the parent of its dialog, so it opens over that window.
    EXPECT_EQ(user.parent, &dialog);
    // The change is stored as soon as the plug-in's dialog is accepted; the print setup itself is
    // still open and its OK is not needed.
    EXPECT_EQ(storedName(), QStringLiteral("Gym prints"));

    // A cancelled dialog answers S_FALSE: nothing is saved.
    user.answer.clear();
    Item<QPushButton>(dialog, CPrintSetupDlg::IDC_PROPERTIES)->click();
    EXPECT_EQ(user.shown, 2);
    EXPECT_EQ(storedName(), QStringLiteral("Gym prints"));
}

TEST_F(PrintSetup, APlugInThatCannotBeMadeSaysSo)
{
    CPrintSetupDlg dialog(nullptr);
    ChooseOutput(dialog, CPrintSetupDlg::IDC_PRINTER);
    ASSERT_TRUE(ChooseLine(dialog, kPlugInName));
    // The factory goes after the line has been chosen: the list still offers the plug-in, but
    // making it now fails. The messages are captured from here on, so the one expected belongs to
    // the button.
    RevokeClassFactory(kTestPrinterPlugInClass);
    CapturedMessages messages;
    const CategoryLog log("brevanto.printsetup");
    Item<QPushButton>(dialog, CPrintSetupDlg::IDC_PROPERTIES)->click();
    EXPECT_EQ(messages.texts, QStringList{QStringLiteral("Cannot create printer plug-in.")});
    EXPECT_EQ(log.Kept().size(), 1);
}

// A plug-in that prints but has no settings of its own, or fails when asked for them.
HRESULT g_settingsAnswer = E_NOINTERFACE;

// Keeps the printing side of the silent plug-in and answers requests for the settings interface
// with g_settingsAnswer. The tests can thus tell "has no settings" (E_NOINTERFACE) from "failed
// when asked" (E_FAIL), which the dialog treats differently.
class BarePlugIn final : public MultiInterfaceObject<SilentBmpDumpPlugIn> {
public:
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        // This has to come before the table below, which could not return a chosen error. The
        // pointer is set to null as COM asks of a QueryInterface that fails.
        if (riid == IID_IBmpDumpSettings) {
            *ppv = nullptr;
            return g_settingsAnswer;
        }
        return FindInterface({{IID_IUnknown, static_cast<IBmpDumpPlugIn*>(this)}, {IID_IBmpDumpPlugIn, static_cast<IBmpDumpPlugIn*>(this)}},
                             riid, ppv);
    }

private:
    // Private, as the object lives by its reference count: it goes with the last Release and
    // cannot be deleted or put on the stack.
    ~BarePlugIn() override = default;
};

HRESULT CreateBarePlugIn(REFIID riid, void** ppv)
{
    // The new object starts with a reference held here. QueryInterface adds the caller's, and the
    // Release gives up this one. If the interface is refused, that Release is the last and the
    // object goes, so nothing leaks.
    auto* plugIn = new BarePlugIn;
    const HRESULT hr = plugIn->QueryInterface(riid, ppv);
    plugIn->Release();
    return hr;
}

TEST_F(PrintSetup, APlugInWithoutSettingsHasNoPropertiesAndNoProfile)
{
    GetColorManagementSettings().Enabled = true;
    // Takes the place of the test plug-in's factory under the same class, so the list still shows
    // the same line but the bare plug-in is made for it.
    RegisterClassFactory(kTestPrinterPlugInClass, &CreateBarePlugIn);
    // Set here although it is also the starting value, as the variable is shared by the tests and
    // another one may have changed it.
    g_settingsAnswer = E_NOINTERFACE;
    CPrintSetupDlg dialog(nullptr);
    ChooseOutput(dialog, CPrintSetupDlg::IDC_PRINTER);
    ASSERT_TRUE(ChooseLine(dialog, kPlugInName));
    EXPECT_TRUE(Item<QLineEdit>(dialog, CPrintSetupDlg::IDC_PROFILE)->text().isEmpty());
    PlugInDialogUser user;
    CapturedMessages messages;
    Item<QPushButton>(dialog, CPrintSetupDlg::IDC_PROPERTIES)->click();
    // Gives the user's timer a round after the click as well, so a dialog shown without waiting
    // for its answer would be counted too.
    QCoreApplication::processEvents();
    EXPECT_EQ(user.shown, 0);
    // A plug-in without settings is an ordinary case: the button does nothing and says nothing.
    EXPECT_TRUE(messages.texts.isEmpty());
}

TEST_F(PrintSetup, APlugInThatFailsWhenAskedForItsSettingsIsReportedAndTheDialogGoesOn)
{
    GetColorManagementSettings().Enabled = true;
    RegisterClassFactory(kTestPrinterPlugInClass, &CreateBarePlugIn);
    g_settingsAnswer = E_FAIL;
    // Captured before the dialog is built, because the first message already comes on choosing the
    // line, when the dialog asks the plug-in for its profile under colour management. The
    // properties button asks again and gives the second.
    CapturedMessages messages;
    CPrintSetupDlg dialog(nullptr);
    ChooseOutput(dialog, CPrintSetupDlg::IDC_PRINTER);
    ASSERT_TRUE(ChooseLine(dialog, kPlugInName));
    EXPECT_EQ(messages.texts.size(), 1);
    Item<QPushButton>(dialog, CPrintSetupDlg::IDC_PROPERTIES)->click();
    EXPECT_EQ(messages.texts.size(), 2);
    // The answer is global and would otherwise carry over into later tests.
    g_settingsAnswer = E_NOINTERFACE;
    dialog.reject();
}

// The colour profile button asks the printer profile page for the destination chosen and keeps
// its answer where that destination keeps its profile.
class ProfileButton : public PrintSetup {
protected:
    // The base fixture goes first, so that colour management is switched on over the settings it
    // prepares. The chooser put in place of the profile page notes each request with its parent
    // and answers with m_answer.
    void SetUp() override
    {
        PrintSetup::SetUp();
        GetColorManagementSettings().Enabled = true;
        m_previous = SetPrinterProfileChooser([this](const PrinterProfileRequest& request, QWidget* parent) {
            m_requests.push_back(request);
            m_parents.push_back(parent);
            return m_answer;
        });
    }
    void TearDown() override
    {
        // The chooser holds a pointer to this fixture, so the former one has to be back before the
        // fixture goes.
        SetPrinterProfileChooser(m_previous);
        PrintSetup::TearDown();
    }

    PrinterProfileChooser m_previous;
    std::vector<PrinterProfileRequest> m_requests;
    std::vector<QWidget*> m_parents;
    // What the page answers: a name for a profile chosen, empty for a cancelled page.
    std::optional<QString> m_answer = QStringLiteral("chosen.icc");
};

TEST_F(ProfileButton, AFileKindKeepsTheChoiceForOk)
{
    GetPrintSettings().profileBitmap = QStringLiteral("old.icc");
    CPrintSetupDlg dialog(nullptr);
    ChooseOutput(dialog, CPrintSetupDlg::IDC_BITMAP);
    Item<QPushButton>(dialog, CPrintSetupDlg::IDC_PROFILE_CHOOSE)->click();
    ASSERT_EQ(m_requests.size(), 1u);
    EXPECT_EQ(m_requests[0].outputKind, PrintOutputKind::BitmapFile);
    EXPECT_TRUE(m_requests[0].deviceName.isEmpty());
    // The page is opened with the profile in force, so the user starts from the present choice.
    EXPECT_EQ(m_requests[0].profile, QStringLiteral("old.icc"));
    EXPECT_EQ(m_parents[0], &dialog);
    EXPECT_EQ(Item<QLineEdit>(dialog, CPrintSetupDlg::IDC_PROFILE)->text(), QStringLiteral("chosen.icc"));
    // The edit already shows the new name while the settings keep the old one; a cancelled print
    // setup must leave no trace for a file kind.
    EXPECT_EQ(GetPrintSettings().profileBitmap, QStringLiteral("old.icc"));

    // A cancelled page changes nothing.
    m_answer.reset();
    // The cancelled page is tried on another kind. That kind must stay without a profile, and
    // going back to the bitmap must show the choice made before: the dialog holds one pending name
    // for each kind, not one for the edit.
    ChooseOutput(dialog, CPrintSetupDlg::IDC_JOB_FILE);
    Item<QPushButton>(dialog, CPrintSetupDlg::IDC_PROFILE_CHOOSE)->click();
    EXPECT_EQ(m_requests.back().outputKind, PrintOutputKind::PrintJobFile);
    EXPECT_TRUE(Item<QLineEdit>(dialog, CPrintSetupDlg::IDC_PROFILE)->text().isEmpty());
    ChooseOutput(dialog, CPrintSetupDlg::IDC_BITMAP);
    EXPECT_EQ(Item<QLineEdit>(dialog, CPrintSetupDlg::IDC_PROFILE)->text(), QStringLiteral("chosen.icc"));
    dialog.accept();
    EXPECT_EQ(GetPrintSettings().profileBitmap, QStringLiteral("chosen.icc"));
}

TEST_F(ProfileButton, APlugInKeepsTheChoiceAtOnce)
{
    CPrintSetupDlg dialog(nullptr);
    ChooseOutput(dialog, CPrintSetupDlg::IDC_PRINTER);
    ASSERT_TRUE(ChooseLine(dialog, kPlugInName));
    Item<QPushButton>(dialog, CPrintSetupDlg::IDC_PROFILE_CHOOSE)->click();
    ASSERT_EQ(m_requests.size(), 1u);
    EXPECT_EQ(m_requests[0].outputKind, PrintOutputKind::PrinterPlugIn);
    EXPECT_EQ(m_requests[0].deviceName, kPlugInName);
    // There is no accept() before this: the profile is kept with the plug-in itself, at once,
    // unlike that of the file kinds.
    EXPECT_EQ(GetPlugInProfileName(ComClassInfo(kTestPrinterPlugInClass)), QStringLiteral("chosen.icc"));
    EXPECT_EQ(Item<QLineEdit>(dialog, CPrintSetupDlg::IDC_PROFILE)->text(), QStringLiteral("chosen.icc"));
}

TEST_F(ProfileButton, APrinterKeepsTheChoiceInItsRecord)
{
    BREVANTO_REQUIRE_CUPS_SERVER(server);
    CPrintSetupDlg dialog(nullptr);
    ChooseOutput(dialog, CPrintSetupDlg::IDC_PRINTER);
    ASSERT_TRUE(ChooseLine(dialog, server.queue));
    Item<QPushButton>(dialog, CPrintSetupDlg::IDC_PROFILE_CHOOSE)->click();
    ASSERT_EQ(m_requests.size(), 1u);
    EXPECT_EQ(m_requests[0].outputKind, PrintOutputKind::Printer);
    EXPECT_EQ(m_requests[0].deviceName, server.queue);
    // The choice is held in the printer of the selected line, and OK copies that printer into the
    // settings, profile included.
    dialog.accept();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(GetPrintSettings().printer.GetChosenProfileName(), QStringLiteral("chosen.icc"));
}

TEST_F(ProfileButton, ThePrinterChoiceWithoutALineAsksNothing)
{
    CPrintSetupDlg dialog(nullptr);
    ChooseOutput(dialog, CPrintSetupDlg::IDC_PRINTER);
    Item<QComboBox>(dialog, CPrintSetupDlg::IDC_DESTINATION)->setCurrentIndex(-1);
    // Calls the handler directly, since a click would do nothing if the button were disabled. The
    // handler itself has to cope with having no destination.
    dialog.OnChooseProfile();
    EXPECT_TRUE(m_requests.empty());
}

// Counts how often the plug-in is made; set to zero by the test, as it is global.
int g_madePlugIns = 0;

HRESULT CreateCountedPlugIn(REFIID riid, void** ppv)
{
    ++g_madePlugIns;
    return CreateBarePlugIn(riid, ppv);
}

// Making a plug-in can be costly, so its profile is read once and then remembered. Choosing the
// line makes the first; going to PDF and back must make no other. The profile button makes the
// second to set the choice, and another round trip must leave the count at 2 and still show the
// new name.
TEST_F(ProfileButton, ThePlugInIsMadeOnceToReadItsProfileAndOnceToSetIt)
{
    RegisterClassFactory(kTestPrinterPlugInClass, &CreateCountedPlugIn);
    g_settingsAnswer = E_NOINTERFACE;
    g_madePlugIns = 0;
    CPrintSetupDlg dialog(nullptr);
    ChooseOutput(dialog, CPrintSetupDlg::IDC_PRINTER);
    ASSERT_TRUE(ChooseLine(dialog, kPlugInName));
    ChooseOutput(dialog, CPrintSetupDlg::IDC_PDF);
    ChooseOutput(dialog, CPrintSetupDlg::IDC_PRINTER);
    EXPECT_EQ(g_madePlugIns, 1);
    Item<QPushButton>(dialog, CPrintSetupDlg::IDC_PROFILE_CHOOSE)->click();
    ChooseOutput(dialog, CPrintSetupDlg::IDC_PDF);
    ChooseOutput(dialog, CPrintSetupDlg::IDC_PRINTER);
    EXPECT_EQ(g_madePlugIns, 2);
    EXPECT_EQ(Item<QLineEdit>(dialog, CPrintSetupDlg::IDC_PROFILE)->text(), QStringLiteral("chosen.icc"));
}

TEST_F(PrintSetup, NewPrinterPropertiesLetTheChosenProfileGo)
{
    BREVANTO_REQUIRE_CUPS_SERVER(server);
    GetPrintSettings().printer = PrinterSettings(server.queue);
    // The printer has a chosen profile from the start, so the dialog's line for this queue must
    // take over the stored record, not a blank one of the same name.
    GetPrintSettings().printer.SetProfileName(QStringLiteral("chosen.icc"));
    CPrintSetupDlg dialog(nullptr);
    ChooseOutput(dialog, CPrintSetupDlg::IDC_PRINTER);
    ASSERT_TRUE(ChooseLine(dialog, server.queue));
    int answer = QDialog::Rejected;
    // Answers the modal dialog without showing it. The answer is captured by reference, so
    // changing the variable between the clicks changes the outcome.
    const ScopedModalRunner user([&](QDialog&) { return answer; });
    Item<QPushButton>(dialog, CPrintSetupDlg::IDC_PROPERTIES)->click();
    EXPECT_EQ(dialog.SelectedEntry()->printer.GetChosenProfileName(), QStringLiteral("chosen.icc"));
    answer = QDialog::Accepted;
    Item<QPushButton>(dialog, CPrintSetupDlg::IDC_PROPERTIES)->click();
    // Accepted properties may change paper or quality, for which the former profile need not fit,
    // so it is dropped. A cancelled dialog keeps it, as checked above.
    EXPECT_TRUE(dialog.SelectedEntry()->printer.GetChosenProfileName().isEmpty());
    EXPECT_TRUE(dialog.SelectedEntry()->printer.GetDevMode());
}

struct ExtensionCase {
    const char* name;
    int format;
    const char* extension;
};

class BitmapSetupButton : public PrintSetup, public ::testing::WithParamInterface<ExtensionCase> {};

TEST_P(BitmapSetupButton, AChangedFormatSetsTheExtension)
{
    const ExtensionCase& c = GetParam();
    // The starting format must differ from the one under test, or no change would take place. For
    // 10 it starts at 75, for the other formats at 10.
    GetPrintSettings().bitmapFormat = c.format == 10 ? 75 : 10;
    GetPrintSettings().filenameExt = QStringLiteral("old");
    CPrintSetupDlg dialog(nullptr);
    ChooseOutput(dialog, CPrintSetupDlg::IDC_BITMAP);
    bool accepted = false;
    const ScopedModalRunner user([&](QDialog& shown) {
        auto* setup = qobject_cast<CPrintBitmapSetupDlg*>(&shown);
        EXPECT_NE(setup, nullptr);
        // The check before is an EXPECT, as the function must return a value, so a wrong dialog
        // has to be turned away here. The cast to int gives both returns the same type, which a
        // lambda without a stated return type needs.
        if (!setup)
            return int(QDialog::Rejected);
        setup->FormatList()->SetValue(c.format);
        setup->accept();
        // Noted outside the function, so that the test also fails if the button showed no dialog
        // at all.
        accepted = setup->result() == QDialog::Accepted;
        return setup->result();
    });
    Item<QPushButton>(dialog, CPrintSetupDlg::IDC_BITMAP_SETUP)->click();
    ASSERT_TRUE(accepted);
    // The bitmap setup stores the format by its own OK, while the print setup is still open. The
    // extension changes just in the edit: from "old" to "tif" for format 3, for example.
    EXPECT_EQ(GetPrintSettings().bitmapFormat, c.format);
    EXPECT_EQ(Item<QLineEdit>(dialog, CPrintSetupDlg::IDC_EXTENSION)->text(), QString::fromLatin1(c.extension));
}

INSTANTIATE_TEST_SUITE_P(PrintSetup, BitmapSetupButton,
                         ::testing::Values(ExtensionCase{"Tiff", 3, "tif"}, ExtensionCase{"Targa", 4, "tga"},
                                           ExtensionCase{"Bmp", 6, "bmp"}, ExtensionCase{"Jpeg", 10, "jpg"},
                                           ExtensionCase{"Png", 75, "png"}),
                         [](const ::testing::TestParamInfo<ExtensionCase>& info) { return info.param.name; });

TEST_F(PrintSetup, AnUnchangedOrCancelledBitmapSetupKeepsTheExtension)
{
    GetPrintSettings().filenameExt = QStringLiteral("old");
    CPrintSetupDlg dialog(nullptr);
    ChooseOutput(dialog, CPrintSetupDlg::IDC_BITMAP);
    for (const int answer : {int(QDialog::Accepted), int(QDialog::Rejected)}) {
        // Answers without touching the dialog. The accepted round shows that OK alone does not
        // reset an extension the user typed: the format has to change as well.
        const ScopedModalRunner user([&](QDialog&) { return answer; });
        Item<QPushButton>(dialog, CPrintSetupDlg::IDC_BITMAP_SETUP)->click();
        EXPECT_EQ(Item<QLineEdit>(dialog, CPrintSetupDlg::IDC_EXTENSION)->text(), QStringLiteral("old"));
    }
}

} // namespace
