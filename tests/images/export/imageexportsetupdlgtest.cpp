// The export's setup dialog: what it shows of the settings, its example file name, and what
// OK stores.
#include "images/export/imageexportsetupdlg.h"
#include "images/export/imageexportsettings.h"
#include "../../shell/qstringprinter.h"
#include "../../render/luts/lutseditoranswer.h"

#include "foundation/errors/messagepresenter.h"
#include "shell/controls/colourpicker.h"
#include "shell/controls/menulist.h"
#include "shell/modalrunner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Drives the export's setup dialog through its controls, without showing it, and compares the
// settings record before and after OK. The dialog is built on the fixture's record, fills its
// controls from it and writes back when accepted; a refused or cancelled dialog leaves the edited
// values out. The fixture also catches user messages in a list, so tests can tell a refusal with a
// message from a silent one. The table editor is the exception to writing on OK, as it changes the
// record's list at once.
constexpr int kOriginal = 0;
// The radio positions are not the stored modes: Original is radio 0 but stored as 1, Format is
// radio 1 but stored as 0, and only Text is 2 in both.
constexpr int kFormat = 1;
constexpr int kText = 2;

class ImageExportSetup : public ::testing::Test {
protected:
    // Replaces the presenter for the whole process and keeps the earlier one. The replacement
    // answers OK at once, so a message cannot hold up the test waiting for a click.
    ImageExportSetup()
        : m_previous(SetMessagePresenter([this](const UserMessage& message) {
            messages.push_back(message.text);
            return QMessageBox::Ok;
        }))
    {
    }
    // The presenter in place holds a pointer to this fixture, so the earlier one has to be put
    // back before the fixture is gone.
    ~ImageExportSetup() override { SetMessagePresenter(m_previous); }

    CImageExportSettings settings;
    std::vector<QString> messages;

private:
    // Declared after the message list, so the list already exists when this member's initializer
    // installs the presenter that fills it.
    MessagePresenter m_previous;
};

// Positions of radios and stored modes are kept in separate members because their numbers differ.
struct ModeCase {
    const char* name;
    std::int32_t stored;
    int shown;
    int chosen;
    std::int32_t storedAfter;
};

class ImageExportSetupModes : public ImageExportSetup, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ImageExportSetupModes, OpenOnTheRadioOfTheStoredModeAndStoreTheChosenOne)
{
    const ModeCase& c = GetParam();
    settings.OriginalFilename[kImageExportNamingKey] = c.stored;
    CImagesExportSetupDlg setup(settings, nullptr);
    EXPECT_TRUE(setup.NameModeRadio(c.shown)->isChecked());
    // A real click is used so that the dialog's own handlers run. In the last case the radio is
    // already checked, and OK still has to turn the unknown mode into a known one.
    setup.NameModeRadio(c.chosen)->click();
    setup.accept();
    EXPECT_EQ(setup.result(), QDialog::Accepted);
    EXPECT_EQ(settings.GetOriginalFilename(kImageExportNamingKey), c.storedAfter);
}

// Stored mode 7 matches none of the three, so the dialog opens on Original and stores 1 in its
// place.
INSTANTIATE_TEST_SUITE_P(Cases, ImageExportSetupModes,
    ::testing::Values(ModeCase{"NumberedOpensFormatAndOriginalStoresOne", kExportNameNumbered, kFormat, kOriginal, 1},
                      ModeCase{"TextStoresTwo", kExportNameNumbered, kFormat, kText, 2},
                      ModeCase{"FormatStoresZero", kExportNameText, kText, kFormat, 0},
                      ModeCase{"AnUnknownModeOpensOriginal", 7, kOriginal, kOriginal, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The width is text because it is typed into an edit; the stored width is a number and can differ
// from it, as the range is applied on the way.
struct ExampleCase {
    const char* name;
    int mode;
    const char* prefix;
    const char* width;
    const char* postfix;
    const char* extension;
    const char* text;
    const char* example;
    std::int32_t storedWidth;
};

class ImageExportSetupExamples : public ImageExportSetup, public ::testing::WithParamInterface<ExampleCase> {};

TEST_P(ImageExportSetupExamples, FollowTheEditsAndOkStoresTheWidthInRange)
{
    const ExampleCase& c = GetParam();
    CImagesExportSetupDlg setup(settings, nullptr);
    // The mode is chosen first and the edits follow, so the example has to be kept up to date on
    // each change and not only when a radio is clicked.
    setup.NameModeRadio(c.mode)->click();
    setup.PrefixEdit()->setText(QString::fromUtf8(c.prefix));
    setup.WidthEdit()->setText(QString::fromUtf8(c.width));
    setup.PostfixEdit()->setText(QString::fromUtf8(c.postfix));
    setup.ExtensionEdit()->setText(QString::fromUtf8(c.extension));
    setup.TemplateEdit()->setText(QString::fromUtf8(c.text));
    // Read before OK, so it proves that the label follows the edits by themselves.
    EXPECT_EQ(setup.ExampleLabel()->text(), QString::fromUtf8(c.example));
    setup.accept();
    EXPECT_EQ(settings.FilenameWidth, c.storedWidth);
    EXPECT_EQ(settings.GetFilenamePre(kImageExportNamingKey), QString::fromUtf8(c.prefix));
    EXPECT_EQ(settings.FilenameExt, QString::fromUtf8(c.extension));
}

// The example uses the number 3. Typed width 0 counts as 1 and 12 as 9, in the label as in the
// record, so 12 shows eight zeros before the 3. With an empty extension the point stays, giving
// "IMG_3.". The original mode has no image to take a title from and shows the number instead,
// "x03y.tif" at width 2.
INSTANTIATE_TEST_SUITE_P(Cases, ImageExportSetupExamples,
    ::testing::Values(ExampleCase{"WidthZeroShowsOneDigitAndStoresOne", kFormat, "", "0", "", "jpg", "", "3.jpg", 1},
                      ExampleCase{"WidthTwelveShowsNineDigitsAndStoresNine", kFormat, "", "12", "", "jpg", "", "000000003.jpg", 9},
                      ExampleCase{"PrefixWidthPostfixExtension", kFormat, "IMG_", "4", "_a", "png", "", "IMG_0003_a.png", 4},
                      ExampleCase{"TheTemplateShowsUnexpanded", kText, "A_", "1", "", "jpg", "@imagefilename", "A_@imagefilename.jpg", 1},
                      ExampleCase{"AnEmptyExtensionEndsInAPoint", kFormat, "IMG_", "1", "", "", "", "IMG_3.", 1},
                      ExampleCase{"OriginalShowsTheNumberedForm", kOriginal, "x", "2", "y", "tif", "t", "x03y.tif", 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImageExportSetup, ShowsTheStoredOutputValuesAndOkStoresTheChangedOnes)
{
    settings.Type = 75;
    settings.Bits = 8;
    settings.SameSize = true;
    settings.SizeX = 800;
    settings.SizeY = 600;
    settings.DPI = 300;
    // Sharpening is off but has its own kernel and strength, so the test can see that switched-off
    // values are still shown and kept.
    settings.Sharpen = SharpenValues{false, 5, 70};
    settings.TransparencyUse = true;
    settings.TransparencyColor = 0x00112233;
    settings.LUTs.Add(LutEntry{CObjectID(QStringLiteral("L1")), QStringLiteral("Warm"), false, QByteArray()});
    settings.LUTs.Add(LutEntry{CObjectID(QStringLiteral("L2")), QStringLiteral("Cool"), false, QByteArray()});
    settings.LUT = QStringLiteral("L2");

    CImagesExportSetupDlg setup(settings, nullptr);
    EXPECT_EQ(setup.TypeBox()->currentText(), "PNG (PNG)");
    ASSERT_EQ(setup.TypeBox()->count(), 7);
    EXPECT_TRUE(setup.Bits8Radio()->isChecked());
    EXPECT_FALSE(setup.ToSizeRadio()->isChecked());
    // The size edits are disabled while the size stays the same, yet they show the stored 800,
    // which is ready once the other radio is chosen.
    EXPECT_FALSE(setup.SizeXEdit()->isEnabled());
    EXPECT_EQ(setup.SizeXEdit()->text(), "800");
    EXPECT_EQ(setup.DpiEdit()->text(), "300");
    EXPECT_FALSE(setup.KernelList()->isEnabled());
    EXPECT_EQ(setup.KernelList()->GetValueInt(), 5);
    EXPECT_TRUE(setup.TransparencyColourButton()->isEnabled());
    EXPECT_EQ(setup.TransparencyColourButton()->GetColour(), 0x00112233u);
    // Two tables and the "[none]" entry in front make three, so a table's position in the box is
    // one higher than in the list.
    ASSERT_EQ(setup.LutBox()->count(), 3);
    EXPECT_EQ(setup.LutBox()->itemText(0), "[none]");
    EXPECT_EQ(setup.LutBox()->currentText(), "Cool");

    setup.ToSizeRadio()->click();
    EXPECT_TRUE(setup.SizeXEdit()->isEnabled());
    setup.SizeXEdit()->setText(QStringLiteral("640"));
    setup.SharpenBox()->click();
    EXPECT_TRUE(setup.KernelList()->isEnabled());
    setup.TransparencyBox()->click();
    EXPECT_FALSE(setup.TransparencyColourButton()->isEnabled());
    // Index 3 of the type list is code 4, and index 1 of the table box is the first table, "L1".
    setup.TypeBox()->setCurrentIndex(3);
    setup.LutBox()->setCurrentIndex(1);
    setup.accept();
    EXPECT_EQ(settings.Type, 4);
    // The depth, the height and the strength were not touched in the dialog, so they must come
    // back exactly as they were shown.
    EXPECT_EQ(settings.Bits, 8);
    EXPECT_FALSE(settings.SameSize);
    EXPECT_EQ(settings.SizeX, 640);
    EXPECT_EQ(settings.SizeY, 600);
    EXPECT_TRUE(settings.Sharpen.on);
    EXPECT_EQ(settings.Sharpen.kernel, 5);
    EXPECT_EQ(settings.Sharpen.strength, 70);
    EXPECT_FALSE(settings.TransparencyUse);
    EXPECT_EQ(settings.LUT, "L1");
    EXPECT_TRUE(messages.empty());
}

TEST_F(ImageExportSetup, AVanishedTableOpensNoneAndOkStoresNone)
{
    settings.LUTs.Add(LutEntry{CObjectID(QStringLiteral("L1")), QStringLiteral("Warm"), false, QByteArray()});
    // The id belongs to no table in the list, as happens when a chosen table has since been
    // deleted.
    settings.LUT = QStringLiteral("gone");
    CImagesExportSetupDlg setup(settings, nullptr);
    EXPECT_EQ(setup.LutBox()->currentIndex(), 0);
    setup.accept();
    // OK clears the dead id from the record, so it does not linger behind a box that shows
    // "[none]".
    EXPECT_TRUE(settings.LUT.isEmpty());
}

TEST_F(ImageExportSetup, TheEditorButtonEditsTheExportsListInOutputModeAndChoosesWhatItReturns)
{
    settings.LUTs.Add(LutEntry{CObjectID(QStringLiteral("L1")), QStringLiteral("Warm"), false, QByteArray()});
    settings.LUT = QStringLiteral("L1");
    CImagesExportSetupDlg setup(settings, nullptr);
    ASSERT_TRUE(setup.EditLutsButton()->isEnabled());
    {
        // Answers the modal editor in place of a user. The block limits it to this one click, so
        // the dialog's later steps run without it.
        const ScopedModalRunner add(&AddTableAndAccept);
        setup.EditLutsButton()->click();
    }
    // The list has grown before OK is pressed, because the editor works on the record's own list.
    ASSERT_EQ(settings.LUTs.GetCount(), 2u);
    const LutEntry made = settings.LUTs.GetAt(1);
    // The new table carries the output mark, which shows that the editor was opened in output
    // mode; the table added by hand above does not have it.
    EXPECT_TRUE(made.output);
    // The box now selects the new table by its id, not the "L1" chosen before. The choice itself
    // reaches the record only with OK.
    EXPECT_EQ(setup.LutBox()->currentData().toString(), QString(made.id));
    setup.accept();
    EXPECT_EQ(settings.LUT, made.id);
}

// The strength is typed as text, so a case can hold a number too large for the 16-bit member it is
// stored in.
struct StrengthCase {
    const char* name;
    bool sharpen;
    const char* typed;
    bool accepted;
    std::int16_t stored;
};

class ImageExportSetupStrengths : public ImageExportSetup, public ::testing::WithParamInterface<StrengthCase> {};

// The engine sharpens with strengths up to 500 only: a stronger one would end the export at
// its first image, so the setup keeps it from being stored.
TEST_P(ImageExportSetupStrengths, OkTakesOnlyAStrengthTheEngineTakesWhileSharpening)
{
    const StrengthCase& c = GetParam();
    settings.Sharpen = SharpenValues{c.sharpen, 3, 70};
    CImagesExportSetupDlg setup(settings, nullptr);
    setup.StrengthEdit()->setText(QString::fromLatin1(c.typed));
    setup.accept();
    // Comparing the result with the expected answer lets one line cover both the accepted and the
    // refused cases.
    EXPECT_EQ(setup.result() == QDialog::Accepted, c.accepted);
    // A refused case must leave the 70 set above, which no accepted case uses, so a stray write
    // would be seen.
    EXPECT_EQ(settings.Sharpen.strength, c.stored);
    // The refusal does not go through the message presenter, unlike the one for text that is no
    // integer.
    EXPECT_TRUE(messages.empty());
}

// The limit of 500 is taken and 501 is not. 70000 would not fit into 16 bits, so the check has to
// be made on the typed number before it is narrowed. With sharpening off the limit does not apply,
// and 900 is stored.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImageExportSetupStrengths,
    ::testing::Values(StrengthCase{"TheHighestIsStored", true, "500", true, 500},
                      StrengthCase{"OneAboveIsRefused", true, "501", false, 70},
                      StrengthCase{"FarAboveIsRefused", true, "70000", false, 70},
                      StrengthCase{"ZeroIsStored", true, "0", true, 0},
                      StrengthCase{"WithoutSharpeningAnyIsKeptAsTyped", false, "900", true, 900}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImageExportSetup, ANumberThatIsNoIntegerKeepsTheDialogOpenAndTheRecordUnchanged)
{
    settings.DPI = 75;
    settings.FilenameExt = QStringLiteral("jpg");
    CImagesExportSetupDlg setup(settings, nullptr);
    // A valid change is made beside the bad one, to show that OK stores either everything or
    // nothing: the extension must still be "jpg" afterwards.
    setup.ExtensionEdit()->setText(QStringLiteral("png"));
    setup.DpiEdit()->setText(QStringLiteral("abc"));
    setup.accept();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.front(), "Please enter an integer.");
    // The dialog was never accepted, so the user can correct the number and press OK again.
    EXPECT_NE(setup.result(), QDialog::Accepted);
    EXPECT_EQ(settings.DPI, 75);
    EXPECT_EQ(settings.FilenameExt, "jpg");

    // Cancelled, nothing the dialog showed is stored either.
    setup.DpiEdit()->setText(QStringLiteral("150"));
    // The resolution is valid by now, so only cancelling keeps 150 out of the record.
    setup.reject();
    EXPECT_EQ(settings.DPI, 75);
}

} // namespace
