// The pages of the colour-management sheet on their own: the lists with their separators and
// "Load...", the notes and status texts, "Set Default", the intents, and the printer page's
// headings and candidates.
#include "colormanagementtesting.h"

#include "render/colormanagement/colormanagementbasicsppg.h"
#include "render/colormanagement/colormanagementbitmapsppg.h"
#include "render/colormanagement/colormanagementprinterppg.h"
#include "render/colormanagement/colorpagesheet.h"
#include "render/colormanagement/profilelinecombo.h"
#include "render/colormanagement/printerprofilesheet.h"

#include "foundation/graphics/colorprofilepath.h"
#include "resources/stringids.h"
#include "shell/modalrunner.h"
#include "support/cupstestserver.h"
#include "support/temporarydatafolders.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using colortest::Text;

// Profiles in the user's colour folder: two that both pages list, one each that only one of
// them takes, and files that are no profile.
class ColourPages : public ::testing::Test {
protected:
    // The descriptions given here are the texts that the lists show. Display and colour-space
    // profiles appear on both pages, the scanner's only in the bitmaps list, the press's only in
    // the printer list, and the abstract one in neither.
    void SetUp() override
    {
        m_folders.Put(QStringLiteral("user/color/icc/display.icc"), colortest::ProfileBytes("Studio display", cmsSigDisplayClass, cmsSigRgbData));
        m_folders.Put(QStringLiteral("user/color/icc/space.icc"), colortest::ProfileBytes("Working space", cmsSigColorSpaceClass, cmsSigRgbData));
        m_folders.Put(QStringLiteral("user/color/icc/scanner.icc"), colortest::ProfileBytes("Flatbed", cmsSigInputClass, cmsSigRgbData));
        m_folders.Put(QStringLiteral("user/color/icc/press.icc"), colortest::ProfileBytes("Press", cmsSigOutputClass, cmsSigCmykData));
        m_folders.Put(QStringLiteral("user/color/icc/abstract.icc"), colortest::ProfileBytes("Look", cmsSigAbstractClass, cmsSigLabData));
        // Files put here lie outside the colour folder, so the lists do not offer them until the
        // user picks them.
        QDir().mkpath(m_folders.filePath(QStringLiteral("elsewhere")));
    }

    QString Put(const char* name, const QByteArray& bytes) { return m_folders.Put(QStringLiteral("elsewhere/") + name, bytes); }
    // Only builds the path. A test can therefore name a file that does not exist.
    QString Elsewhere(const char* name) const { return m_folders.filePath(QStringLiteral("elsewhere/") + name); }

    // The texts of the lines, "-" for a separator.
    static QStringList Shown(const ProfileLineCombo& list)
    {
        // Separators count as lines, so the positions in this list are the combo's own indexes.
        QStringList texts;
        for (int line = 0; line < list.count(); ++line)
            texts.append(list.IsSeparator(line) ? QStringLiteral("-") : list.itemText(line));
        return texts;
    }

    // The user picks the file in the profile browser (none: a cancel).
    static ScopedModalRunner Browse(std::optional<QString> file)
    {
        // The lambda keeps its own copy of the file, because it runs after Browse has returned.
        // The caller must hold the returned runner in a variable for as long as the dialog may
        // open.
        return ScopedModalRunner([file](QDialog& dialog) {
            if (!file)
                return int(QDialog::Rejected);
            // The cast is unchecked: while this runner is installed, the only dialog that may open
            // is the file browser.
            static_cast<QFileDialog&>(dialog).selectFile(*file);
            return int(QDialog::Accepted);
        });
    }

    colortest::KeptSettings kept;
    colortest::RecordedMessages messages;

private:
    TemporaryDataFolders m_folders;
};

// The built-in lines and the installed RGB input, colour-space and display profiles.
const QStringList kBitmapLines = {"None", "sRGB", "Adobe RGB (1998)", "Apple RGB", "CIE RGB", "ColorMatch RGB",
    "NTSC (1953)", "EBU (PAL/SECAM)", "SMPTE-C", "Wide Gamut RGB", "-", "Studio display", "Flatbed", "Working space", "-", "Load..."};

TEST_F(ColourPages, TheBitmapsListShowsTheBuiltInSpacesTheRgbSourceProfilesAndLoad)
{
    CColorManagementBitmapsPpg page;
    page.current = {2, {}, {}};
    page.show();
    EXPECT_EQ(Shown(page.List()), kBitmapLines);
    EXPECT_EQ(page.CurrentLine(), 2);
    EXPECT_EQ(page.NoteText(), Text(IDS_BUILT_IN_COLOR_SPACE_NOTE));

    // A job keeping a profile of its own has it after the built-in spaces, chosen.
    CColorManagementBitmapsPpg stored;
    stored.current = {-2, {}, {"Kept in the job", {}, {}, "Kept rights"}};
    stored.show();
    QStringList withStored = kBitmapLines;
    withStored.insert(11, QStringLiteral("Kept in the job"));
    withStored.insert(12, QStringLiteral("-"));
    EXPECT_EQ(Shown(stored.List()), withStored);
    EXPECT_EQ(stored.CurrentLine(), 11);
    EXPECT_EQ(stored.NoteText(), QStringLiteral("Kept rights"));
    EXPECT_EQ(stored.StatusText(), Text(IDS_PROFILE_STORED_IN_JOB));
    // A profile that exists only inside the job cannot be made the default.
    EXPECT_FALSE(stored.SetDefaultEnabled());
}

struct LoadCase {
    const char* name;
    const char* file;  // the file picked, under "elsewhere"; none: a cancel
    int kind;          // what it holds: 0 no file, 1 a CMYK profile, 2 text, 3 an RGB printer profile
    unsigned message;  // 0: none, the file is chosen
};

class LoadBitmapProfile : public ColourPages, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadBitmapProfile, ChoosesAnRgbFileOrSaysWhyNotAndGoesBack)
{
    const LoadCase& c = GetParam();
    QString file;
    if (c.file) {
        // For kind 0 none of the branches below writes anything, so the path leads to a missing
        // file.
        file = Elsewhere(c.file);
        if (c.kind == 1)
            Put(c.file, colortest::ProfileBytes("Press", cmsSigOutputClass, cmsSigCmykData));
        else if (c.kind == 2)
            Put(c.file, "this is a text file, not a profile");
        else if (c.kind == 3)
            Put(c.file, colortest::ProfileBytes("Proofer", cmsSigOutputClass, cmsSigRgbData, "Proof rights"));
    }
    CColorManagementBitmapsPpg page;
    page.current = {5, {}, {}};
    page.show();
    ASSERT_EQ(page.CurrentLine(), 5);
    // Has to be in place before the index changes, because choosing the last line opens the
    // browser at once. An empty optional plays the cancel.
    const ScopedModalRunner browse = Browse(c.file ? std::optional<QString>(file) : std::nullopt);
    // "Load..." is the last line of the list, so it is found by the count and not by a fixed
    // number.
    page.List().setCurrentIndex(page.List().count() - 1);
    if (c.message) {
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].first, Text(c.message));
        EXPECT_EQ(messages.shown[0].second, QMessageBox::Warning);
    } else {
        EXPECT_TRUE(messages.shown.empty());
    }
    // A refused file and a cancel end alike: the earlier line is chosen again and the list has
    // gained nothing. "Load..." itself must never remain as the choice.
    if (c.message || !c.file) {
        EXPECT_EQ(page.CurrentLine(), 5);
        EXPECT_EQ(page.List().currentIndex(), 5);
        EXPECT_EQ(Shown(page.List()), kBitmapLines);
        return;
    }
    // The class is not checked for a file the user picks: an RGB printer profile is taken.
    const int line = page.List().count() - 2;
    EXPECT_EQ(page.CurrentLine(), line);
    EXPECT_EQ(page.List().currentIndex(), line);
    EXPECT_EQ(page.List().itemText(line), QStringLiteral("Proofer"));
    EXPECT_EQ(page.NoteText(), QStringLiteral("Proof rights"));
    EXPECT_EQ(page.PathText(), file);
    EXPECT_EQ(page.StatusText(), Text(IDS_MAKE_DEFAULT_COLOR_SPACE));
    // The page's result fields are read after OnApply: -2 for a profile file, with its full path.
    ASSERT_TRUE(page.OnApply());
    EXPECT_TRUE(page.changed);
    EXPECT_EQ(page.chosenKind, -2);
    EXPECT_EQ(page.chosenPath, file);
}

// The message tells the three failures apart: a real profile that is not RGB, a file that is no
// profile, and a file that cannot be opened.
INSTANTIATE_TEST_SUITE_P(Files, LoadBitmapProfile,
    ::testing::Values(LoadCase {"Cancelled", nullptr, 0, 0},
        LoadCase {"CmykProfile", "press.icc", 1, IDS_INVALID_SOURCE_PROFILE},
        LoadCase {"TextFile", "notes.icc", 2, IDS_NOT_AN_ICC_PROFILE},
        LoadCase {"UnreadableFile", "gone.icc", 0, IDS_PROFILE_NOT_ACCESSIBLE},
        LoadCase {"RgbPrinterProfile", "proofer.icc", 3, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColourPages, KeyboardMovesJumpOverSeparatorsAndStopAtTheEnds)
{
    CColorManagementBitmapsPpg page;
    page.current = {9, {}, {}};
    page.show();
    ProfileLineCombo& list = page.List();
    ASSERT_EQ(list.currentIndex(), 9);
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(page.CurrentLine(), 11) << "down over the separator after the built-in spaces";
    QTest::keyClick(&list, Qt::Key_Up);
    EXPECT_EQ(page.CurrentLine(), 9) << "up over it again";
    // Space -1 is "None", the top line. The Up key that follows has nowhere to go and must leave
    // the choice there.
    page.SelectLine(-1, {}, false, false);
    QTest::keyClick(&list, Qt::Key_Up);
    EXPECT_EQ(page.CurrentLine(), 0);
    EXPECT_EQ(list.currentIndex(), 0);
    // A move onto a separator with nothing beyond it in that direction keeps the line.
    EXPECT_EQ(list.LandingLine(9, 10), 11);
    // The direction follows from the two numbers: going from 11 to the separator at 10 is a move
    // up, so it lands on 9. In the same way 15 to 14 lands on 13.
    EXPECT_EQ(list.LandingLine(11, 10), 9);
    EXPECT_EQ(list.LandingLine(15, 14), 13);
}

// A job kind of -3 is this table's own marker; it never reaches the page as a space, but sets
// loadFailed instead.
struct StatusCase {
    const char* name;
    int jobKind;          // the job's space, 0 none; -3 its colour space could not be read
    int defaultKind;
    const char* defaultFile;
    const char* pick;     // a profile line picked by its file, else the job's line
    unsigned text;
    bool icon;
    bool setDefault;
};

class BitmapStatus : public ColourPages, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(BitmapStatus, FollowsTheLineAndTheDefault)
{
    const StatusCase& c = GetParam();
    // The default has to be set before the page is shown, because the status text compares the
    // chosen line with it.
    GetColorManagementSettings().BitmapSpace = c.defaultKind;
    GetColorManagementSettings().BitmapSpaceFile = QString::fromLatin1(c.defaultFile);
    CColorManagementBitmapsPpg page;
    page.loadFailed = c.jobKind == -3;
    if (c.jobKind != -3)
        page.current = {c.jobKind, {}, {"Kept in the job", {}, {}, {}}};
    page.show();
    if (c.pick) {
        // SelectLine returns the line it chose, so a negative result would mean that the profile
        // is not in the list and the checks below would judge the wrong line.
        ASSERT_GE(page.SelectLine(-2, QString::fromLatin1(c.pick), false, false), 0);
    }
    EXPECT_EQ(page.StatusText(), Text(c.text));
    EXPECT_EQ(page.StatusIconShown(), c.icon);
    // The widgets are asked as well as the page's own accessor. isVisible is true only within a
    // shown window, so this check relies on the show above.
    EXPECT_EQ(page.findChild<QLabel*>(QStringLiteral("statusIcon"))->isVisible(), c.icon);
    EXPECT_EQ(page.findChild<QPushButton*>(QStringLiteral("setDefault"))->isEnabled(), c.setDefault);
}

// File names are compared with regard to case: with "Display.icc" as the default, picking
// "display.icc" counts as another profile and leaves the button enabled. The icon appears only for
// a job whose space is missing or cannot be read.
INSTANTIATE_TEST_SUITE_P(Lines, BitmapStatus,
    ::testing::Values(StatusCase {"UnreadableJob", -3, 1, "", nullptr, IDS_COLOR_SPACE_LOAD_ERROR, true, false},
        StatusCase {"JobWithoutSpace", 0, 1, "", nullptr, IDS_COLOR_SPACE_NOT_SET, true, false},
        StatusCase {"StoredProfile", -2, -2, "", nullptr, IDS_PROFILE_STORED_IN_JOB, false, false},
        StatusCase {"DefaultProfileFile", 1, -2, "display.icc", "display.icc", IDS_DEFAULT_COLOR_SPACE, false, false},
        StatusCase {"DefaultFileOtherCase", 1, -2, "Display.icc", "display.icc", IDS_MAKE_DEFAULT_COLOR_SPACE, false, true},
        StatusCase {"OtherProfileFile", 1, 1, "", "space.icc", IDS_MAKE_DEFAULT_COLOR_SPACE, false, true},
        StatusCase {"DefaultBuiltIn", 3, 3, "", nullptr, IDS_DEFAULT_COLOR_SPACE, false, false},
        StatusCase {"OtherBuiltIn", 3, 1, "", nullptr, IDS_MAKE_DEFAULT_COLOR_SPACE, false, true},
        StatusCase {"NoneAsDefault", -1, -1, "", nullptr, IDS_DEFAULT_COLOR_SPACE, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColourPages, SetDefaultWritesTheSpaceAndFileAtOnce)
{
    GetColorManagementSettings().BitmapSpace = 1;
    GetColorManagementSettings().BitmapSpaceFile = QStringLiteral("old.icc");
    CColorManagementBitmapsPpg page;
    page.current = {4, {}, {}};
    page.show();
    auto* setDefault = page.findChild<QPushButton*>(QStringLiteral("setDefault"));
    // The click alone changes the settings, without OnApply. The button then goes grey, as the
    // chosen line is now the default.
    setDefault->click();
    EXPECT_EQ(GetColorManagementSettings().BitmapSpace, 4);
    EXPECT_EQ(GetColorManagementSettings().BitmapSpaceFile, QStringLiteral("old.icc")) << "a built-in space keeps the file";
    EXPECT_FALSE(setDefault->isEnabled());
    EXPECT_EQ(page.StatusText(), Text(IDS_DEFAULT_COLOR_SPACE));

    ASSERT_GE(page.SelectLine(-2, QStringLiteral("space.icc"), false, false), 0);
    setDefault->click();
    EXPECT_EQ(GetColorManagementSettings().BitmapSpace, -2);
    // An installed profile is kept by its bare file name, not by its full path, and this replaces
    // the old name that the built-in space had left alone.
    EXPECT_EQ(GetColorManagementSettings().BitmapSpaceFile, QStringLiteral("space.icc"));
}

// The value and the list position differ in the middle: saturation is 2 but stands at position 1,
// and relative is 1 but stands at position 2. Using one for the other would swap the two.
struct IntentCase {
    const char* name;
    std::int32_t intent;
    int position;
};

class Intents : public ::testing::TestWithParam<IntentCase> {};

TEST_P(Intents, RoundTripThroughTheListPosition)
{
    const IntentCase& c = GetParam();
    CColorManagementBasicsPpg page;
    page.enabled = 1;
    page.intent = c.intent;
    page.show();
    auto* list = page.findChild<QComboBox*>(QStringLiteral("intent"));
    EXPECT_EQ(list->currentIndex(), c.position);
    // Overwritten so that OnApply has to write the value back from the list; otherwise the number
    // set above would pass the check by itself.
    page.intent = 99;
    ASSERT_TRUE(page.OnApply());
    // An intent that the list does not know leaves it without a choice, and OnApply turns that
    // into -1: the 7 of the last case does not survive.
    EXPECT_EQ(page.intent, c.position < 0 ? -1 : c.intent);
}

INSTANTIATE_TEST_SUITE_P(ListOrder, Intents,
    ::testing::Values(IntentCase {"Perceptual", 0, 0}, IntentCase {"Saturation", 2, 1}, IntentCase {"Relative", 1, 2},
        IntentCase {"Absolute", 3, 3}, IntentCase {"Unknown", 7, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BasicsPage, TheChoicesFollowTheSwitch)
{
    CColorManagementBasicsPpg page;
    // Soft proofing is set while the switch is left off. The radio button must show the setting
    // even though it cannot be changed yet.
    page.softProofing = 1;
    page.intent = 0;
    page.show();
    auto* enable = page.findChild<QCheckBox*>(QStringLiteral("enable"));
    auto* proof = page.findChild<QRadioButton*>(QStringLiteral("proof"));
    EXPECT_TRUE(proof->isChecked());
    EXPECT_FALSE(proof->isEnabled());
    EXPECT_FALSE(page.findChild<QComboBox*>(QStringLiteral("intent"))->isEnabled());
    // The choices become available on the click itself, before anything is applied.
    enable->click();
    EXPECT_TRUE(proof->isEnabled());
    // Choosing the other radio button is what takes softProofing from 1 to 0 in OnApply.
    page.findChild<QRadioButton*>(QStringLiteral("faithful"))->click();
    ASSERT_TRUE(page.OnApply());
    EXPECT_EQ(page.enabled, 1);
    EXPECT_EQ(page.softProofing, 0);
}

// An information of 0 means that the page should show no text there; the PDF case has neither
// heading nor information.
struct HeadingCase {
    const char* name;
    PrintOutputKind kind;
    const char* heading;
    unsigned information;
};

class PrinterHeadings : public ::testing::TestWithParam<HeadingCase> {};

TEST_P(PrinterHeadings, NameTheOutput)
{
    const HeadingCase& c = GetParam();
    CColorManagementPrinterPpg page;
    // Each case passes the same printer name, but only the printer and plug-in headings may use
    // it. The page is not shown: SetPrinter alone fills both texts.
    page.SetPrinter(c.kind, QStringLiteral("Studio Lab"), {});
    EXPECT_EQ(page.HeadingText(), QString::fromUtf8(c.heading));
    EXPECT_EQ(page.InformationText(), c.information ? Text(c.information) : QString());
}

INSTANTIATE_TEST_SUITE_P(Kinds, PrinterHeadings,
    ::testing::Values(HeadingCase {"Printer", PrintOutputKind::Printer, "Printing to Studio Lab", IDS_SELECT_PRINTER_PROFILE},
        HeadingCase {"PrintJobFile", PrintOutputKind::PrintJobFile, "Printing to a Vellacord Print Job file", IDS_JOB_FILE_PROFILE_NOTE},
        HeadingCase {"BitmapFile", PrintOutputKind::BitmapFile, "Printing to bitmap file", IDS_SELECT_BITMAP_PROFILE},
        HeadingCase {"PlugIn", PrintOutputKind::PrinterPlugIn, "Printing to Studio Lab", IDS_SELECT_PRINTER_PROFILE},
        HeadingCase {"Pdf", PrintOutputKind::PdfFile, "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColourPages, FileOutputOffersThePrinterDisplayAndSpaceProfiles)
{
    CColorManagementPrinterPpg page;
    page.SetPrinter(PrintOutputKind::BitmapFile, {}, QStringLiteral("space.icc"));
    page.show();
    // The CMYK press profile is offered here although the bitmaps list leaves it out. The scanner
    // and abstract profiles are missing because of their class.
    EXPECT_EQ(Shown(page.List()), (QStringList {"Studio display", "Press", "Working space", "-", "Load..."}));
    EXPECT_EQ(page.CurrentLine(), 2);
    EXPECT_EQ(page.NoteText(), QStringLiteral("Rights of the test"));
    // The profile was given as a bare file name; the page completes it with the colour folder.
    EXPECT_EQ(page.PathText(), QDir(GetColorDirectoryPath()).filePath(QStringLiteral("space.icc")));
}

// The test server's queue names the profile "studio-glossy.icc" among the printing system's own.
TEST_F(ColourPages, APrinterOffersTheProfileItsQueueNames)
{
    BREVANTO_REQUIRE_CUPS_SERVER(server);
    // The variable belongs to the whole process, so its old value is kept for putting back.
    const QByteArray dataFolder = qgetenv("CUPS_DATADIR");
    // Has to point to the test's folder before the page is shown, since the queue's profile name
    // is looked up below it, in "cups/profiles".
    qputenv("CUPS_DATADIR", QFile::encodeName(Elsewhere("cups")));
    Put("cups/profiles/studio-glossy.icc", colortest::ProfileBytes("Studio glossy", cmsSigOutputClass, cmsSigRgbData));
    CColorManagementPrinterPpg page;
    page.SetPrinter(PrintOutputKind::Printer, server.queue, {});
    page.show();
    // Put back as soon as the page has built its list. If there was no value before, the variable
    // is removed instead of being set to an empty one.
    if (dataFolder.isNull())
        qunsetenv("CUPS_DATADIR");
    else
        qputenv("CUPS_DATADIR", dataFolder);
    EXPECT_EQ(page.HeadingText(), QStringLiteral("Printing to ") + server.queue);
    // Only the profile named by the queue is listed; the installed display, press and space
    // profiles that file output offers are not.
    EXPECT_EQ(Shown(page.List()), (QStringList {"Studio glossy", "-", "Load..."}));
    // No profile was passed in, and the page does not choose the only one by itself.
    EXPECT_EQ(page.CurrentLine(), -1);
}

TEST_F(ColourPages, APrinterWithoutProfilesOffersLoadAndAMissingCurrentProfileKeptByApply)
{
    CColorManagementPrinterPpg page;
    page.SetPrinter(PrintOutputKind::Printer, QStringLiteral("No such queue"), QStringLiteral("retired.icc"));
    page.show();
    // The missing file has no description to read, so its name stands in the list. There is no
    // separator, neither here nor in the empty list below.
    EXPECT_EQ(Shown(page.List()), (QStringList {"retired.icc", "Load..."}));
    EXPECT_EQ(page.CurrentLine(), 0);
    ASSERT_TRUE(page.OnApply());
    // Applying without a change must not lose the profile just because its file is gone.
    EXPECT_EQ(page.GetProfile(), QStringLiteral("retired.icc"));

    CColorManagementPrinterPpg none;
    none.SetPrinter(PrintOutputKind::Printer, QStringLiteral("No such queue"), {});
    none.show();
    EXPECT_EQ(Shown(none.List()), QStringList {"Load..."});
    EXPECT_EQ(none.CurrentLine(), -1);
}

TEST_F(ColourPages, ThePrinterPageLoadsAFileOfAnyClassButNoTextFile)
{
    // An input profile is left out of this page's list, so it can only be chosen by picking the
    // file.
    const QString scanner = Put("camera.icc", colortest::ProfileBytes("Camera", cmsSigInputClass, cmsSigRgbData));
    const QString text = Put("readme.icc", "not a profile");
    CColorManagementPrinterPpg page;
    page.SetPrinter(PrintOutputKind::PdfFile, {}, {});
    page.show();
    {
        // The inner block ends this runner's life before the next one is installed, so each pick
        // gets its own answer.
        const ScopedModalRunner browse = Browse(text);
        page.List().setCurrentIndex(page.List().count() - 1);
    }
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].first, Text(IDS_NOT_AN_ICC_PROFILE));
    // After the refusal the choice returns to what it was before, here no line at all, and does
    // not rest on "Load...".
    EXPECT_EQ(page.CurrentLine(), -1);
    EXPECT_EQ(page.List().currentIndex(), -1);
    {
        const ScopedModalRunner browse = Browse(scanner);
        page.List().setCurrentIndex(page.List().count() - 1);
    }
    // Still one message, the one from the text file: the scanner profile was taken without
    // complaint.
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(page.List().itemText(page.CurrentLine()), QStringLiteral("Camera"));
    ASSERT_TRUE(page.OnApply());
    // A file from outside the colour folder is returned with its full path.
    EXPECT_EQ(page.GetProfile(), scanner);
}

TEST_F(ColourPages, AloneInASheetTheEmptyChoiceIsRefused)
{
    // Counts the sheets opened. One runner serves both calls below and uses this number to act
    // differently the second time.
    int answered = 0;
    const ScopedModalRunner runner([&](QDialog& sheet) {
        // The printer page is the sheet's first tab, and both casts must succeed before the page
        // can be used.
        auto* page = dynamic_cast<CColorManagementPrinterPpg*>(dynamic_cast<ColorPageSheet&>(sheet).Tabs().widget(0));
        EXPECT_EQ(sheet.windowTitle(), Text(IDS_COLOR_MANAGEMENT));
        sheet.show();
        ++answered;
        if (answered == 1) {
            sheet.accept();
            // A dialog's result is Rejected until it is accepted, so this shows that accept was
            // turned down while no profile was chosen.
            EXPECT_EQ(sheet.result(), QDialog::Rejected) << "the sheet stays open";
            return int(QDialog::Rejected);
        }
        // With a profile chosen the same accept goes through, and its result becomes the runner's
        // answer.
        page->SelectProfile(QStringLiteral("display.icc"), false, false);
        sheet.accept();
        return sheet.result();
    });
    const PrinterProfileRequest request {PrintOutputKind::PdfFile, {}, {}};
    // The first sheet ends rejected, which the caller sees as no value and not as an empty name.
    // The second call returns the chosen file name.
    EXPECT_EQ(ChoosePrinterProfile(request, nullptr), std::nullopt);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].first, Text(IDS_PRINTER_PROFILE_REQUIRED));
    EXPECT_EQ(ChoosePrinterProfile(request, nullptr), QStringLiteral("display.icc"));
}

} // namespace
