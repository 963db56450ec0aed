// The bitmap output setup: its choices, the look-up table it selects, the resolution it
// refuses, what OK stores and leaves alone, and the LUT editor it opens.

#include "print/setup/printbitmapsetupdlg.h"

#include "printsetupfixture.h"
#include "../../render/luts/lutseditoranswer.h"

#include "document/printsettings/printsettings.h"
#include "render/luts/lutsdlg.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/controls/menulist.h"
#include "shell/modalrunner.h"
#include "support/capturedmessages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The tests work on the program's shared print settings. They set these before building a dialog,
// because its boxes are filled and selected from them by the time the constructor returns.
class BitmapSetup : public PrintSetupFixture {
protected:
    // Takes pairs of id and name. The pairs become the whole table list, in the given order, and
    // tables from an earlier call are gone. Ids may repeat, which one of the cases uses.
    static void SetLuts(const std::vector<std::pair<const char*, const char*>>& idsAndNames)
    {
        std::vector<LutEntry> entries;
        for (const auto& [id, name] : idsAndNames) {
            LutEntry entry;
            entry.id = CObjectID(QString::fromLatin1(id));
            entry.name = QString::fromLatin1(name);
            entries.push_back(entry);
        }
        GetPrintSettings().luts.Replace(std::move(entries));
    }
};

// Flattens a menu list to pairs of code and text, so that a single comparison covers order, codes
// and wording.
std::vector<std::pair<int, QString>> Choices(const CMenuList& list)
{
    std::vector<std::pair<int, QString>> choices;
    for (const CMenuList::Item& item : list.Items())
        choices.emplace_back(item.value.get().lVal, item.text);
    return choices;
}

TEST_F(BitmapSetup, OffersTheFormatsAndKernelsByTheirCodes)
{
    CPrintBitmapSetupDlg dialog(nullptr);
    // The order is that of the lines on screen, not of the codes, and the vector comparison checks
    // it too.
    const std::vector<std::pair<int, QString>> formats = {{10, QStringLiteral("JPEG")}, {3, QStringLiteral("TIFF")},
                                                          {4, QStringLiteral("TARGA")}, {75, QStringLiteral("PNG")},
                                                          {6, QStringLiteral("Windows bitmap (BMP)")}};
    EXPECT_EQ(Choices(*dialog.FormatList()), formats);
    const std::vector<std::pair<int, QString>> kernels = {{3, QStringLiteral("3")}, {5, QStringLiteral("5")}, {7, QStringLiteral("7")}};
    EXPECT_EQ(Choices(*dialog.KernelList()), kernels);
}

struct LutCase {
    const char* name;
    std::vector<std::pair<const char*, const char*>> luts;
    const char* storedId;
    int selectedLine;
    const char* idAfterOk;
};

class LutChoice : public BitmapSetup, public ::testing::WithParamInterface<LutCase> {};

TEST_P(LutChoice, SelectsTheLastTableOfTheIdOrNone)
{
    const LutCase& c = GetParam();
    SetLuts(c.luts);
    GetPrintSettings().lutId = QString::fromLatin1(c.storedId);
    CPrintBitmapSetupDlg dialog(nullptr);
    EXPECT_EQ(dialog.LutBox()->count(), int(c.luts.size()) + 1);
    EXPECT_EQ(dialog.LutBox()->itemText(0), LoadStringResource(IDS_NONE));
    EXPECT_EQ(dialog.LutBox()->currentIndex(), c.selectedLine);
    // Nothing is touched before OK, so the stored id can change only through what the dialog
    // selected when it opened.
    dialog.accept();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(GetPrintSettings().lutId, QString::fromLatin1(c.idAfterOk));
}

INSTANTIATE_TEST_SUITE_P(
    BitmapSetup, LutChoice,
    ::testing::Values(LutCase{"Listed", {{"a", "Warm"}, {"b", "Cool"}}, "b", 2, "b"},
                      LutCase{"NoLongerListed", {{"a", "Warm"}}, "gone", 0, ""},
                      LutCase{"TwoOfOneId", {{"a", "Warm"}, {"b", "Cool"}, {"a", "Warm again"}}, "a", 3, "a"},
                      LutCase{"IdsDifferingInCase", {{"a", "Warm"}}, "A", 0, ""},
                      LutCase{"None", {{"a", "Warm"}}, "", 0, ""}),
    [](const ::testing::TestParamInfo<LutCase>& info) { return info.param.name; });

class RefusedResolution : public BitmapSetup, public ::testing::WithParamInterface<const char*> {};

TEST_P(RefusedResolution, KeepsTheDialogAndTheSettings)
{
    // A value unlike either input, so that a store made in spite of the refusal would show.
    GetPrintSettings().bitmapDpi = 300;
    testsupport::CapturedMessages messages;
    CPrintBitmapSetupDlg dialog(nullptr);
    dialog.DpiBox()->setEditText(QString::fromLatin1(GetParam()));
    dialog.accept();
    // A QDialog's result starts as Rejected, and a refused accept leaves it so. The dialog has to
    // stay open for the user to correct the entry.
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    // The refusal is silent: no message is shown.
    EXPECT_TRUE(messages.texts.isEmpty());
    EXPECT_EQ(GetPrintSettings().bitmapDpi, 300);
}

INSTANTIATE_TEST_SUITE_P(BitmapSetup, RefusedResolution, ::testing::Values("", "0"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // The first character picks the name. In "0" it is the digit, which
                             // is not a null character, so the case is called Zero; a text that
                             // ends at once gives Empty. The parameter cannot serve as the name
                             // itself, since gtest does not accept empty names.
                             return std::string(*info.param ? "Zero" : "Empty");
                         });

class RefusedStrength : public BitmapSetup, public ::testing::WithParamInterface<const char*> {};

TEST_P(RefusedStrength, KeepsTheDialogAndTheSettings)
{
    // The fields are on, kernel and strength. The old strength of 80 is what must remain after the
    // refusal.
    GetPrintSettings().sharpen = SharpenValues{true, 5, 80};
    testsupport::CapturedMessages messages;
    CPrintBitmapSetupDlg dialog(nullptr);
    dialog.StrengthEdit()->setText(QString::fromLatin1(GetParam()));
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(messages.texts.isEmpty());
    EXPECT_EQ(GetPrintSettings().sharpen.strength, 80);
}

// Beyond the imaging engine's range, and beyond what the stored field holds.
INSTANTIATE_TEST_SUITE_P(BitmapSetup, RefusedStrength, ::testing::Values("501", "70000"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string("Strength") + info.param; });

// Values a list has no line for must not be overwritten by whatever it shows instead. Format 99 is
// not among the offered codes, and kernel 9 is not among 3, 5 and 7.
TEST_F(BitmapSetup, StoredChoicesTheDialogDoesNotOfferAreKept)
{
    CPrintSettings& settings = GetPrintSettings();
    settings.bitmapFormat = 99;
    settings.sharpen = SharpenValues{true, 9, 80};
    settings.bitmapRotation = 7;
    CPrintBitmapSetupDlg dialog(nullptr);
    // Accepted without touching a control, so each value has to pass through the dialog unchanged.
    dialog.accept();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(settings.bitmapFormat, 99);
    EXPECT_EQ(settings.sharpen.kernel, 9);
    EXPECT_EQ(settings.bitmapRotation, 7);
}

TEST_F(BitmapSetup, OkStoresItsFieldsAndLeavesQualityAndExtension)
{
    SetLuts({{"a", "Warm"}});
    CPrintSettings& settings = GetPrintSettings();
    settings.bitmapQuality = 7;
    settings.filenameExt = QStringLiteral("jpg");
    // The default has sharpening off, which is why the kernel list starts out disabled.
    settings.sharpen = SharpenValues{};
    CPrintBitmapSetupDlg dialog(nullptr);
    EXPECT_FALSE(dialog.KernelList()->isEnabled());
    // click() acts as the user would and sends the signals, so it also tests that the box enables
    // the two sharpening fields.
    dialog.SharpenBox()->click();
    EXPECT_TRUE(dialog.KernelList()->isEnabled());
    EXPECT_TRUE(dialog.StrengthEdit()->isEnabled());
    dialog.DpiBox()->setEditText(QStringLiteral("150"));
    // Chosen by code, not by line: 3 is TIFF, the second entry. The LUT box below goes by line,
    // where 1 is the first table after "none".
    dialog.FormatList()->SetValue(3);
    dialog.LutBox()->setCurrentIndex(1);
    dialog.KernelList()->SetValue(7);
    dialog.StrengthEdit()->setText(QStringLiteral("80"));
    dialog.RotationButton(3)->click();
    dialog.accept();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);

    // Run on the live settings and again on the reloaded ones, so both are held to the same
    // values. The extension is among them although the dialog must not touch it: choosing TIFF
    // leaves "jpg" in place.
    const auto expectChosen = [](const CPrintSettings& stored) {
        EXPECT_EQ(stored.bitmapDpi, 150);
        EXPECT_EQ(stored.bitmapFormat, 3);
        EXPECT_EQ(stored.bitmapRotation, 3);
        EXPECT_EQ(stored.lutId, QStringLiteral("a"));
        EXPECT_TRUE(stored.sharpen.on);
        EXPECT_EQ(stored.sharpen.kernel, 7);
        EXPECT_EQ(stored.sharpen.strength, 80);
        EXPECT_EQ(stored.filenameExt, QStringLiteral("jpg"));
    };
    expectChosen(settings);
    EXPECT_EQ(settings.bitmapQuality, 7);

    // The same values come back at the next start.
    settings.Save();
    // A separate object, so the values can come only from what Save stored and not from the
    // settings in memory.
    CPrintSettings loaded;
    loaded.Load();
    expectChosen(loaded);
    EXPECT_EQ(loaded.luts.GetCount(), 1u);
}

TEST_F(BitmapSetup, TheLutEditorWorksOnThePrintTablesAndItsAnswerFillsTheList)
{
    SetLuts({{"a", "Warm"}});
    GetPrintSettings().lutId = QStringLiteral("a");
    CPrintBitmapSetupDlg dialog(nullptr);
    // The runner below captures both variables by reference. Changing answer later changes how the
    // next editor is closed, and shownOver brings out the parent it was opened with.
    int answer = QDialog::Rejected;
    QWidget* shownOver = nullptr;
    // While this object lives, modal dialogs come to the lambda instead of waiting for a user, so
    // click() returns with the given answer.
    const ScopedModalRunner user([&](QDialog& shown) {
        EXPECT_NE(qobject_cast<CLUTsDlg*>(&shown), nullptr);
        shownOver = shown.parentWidget();
        // The tables change while the editor is up, before it returns, so the dialog has to read
        // them again afterwards.
        if (answer == QDialog::Accepted)
            SetLuts({{"a", "Warm"}, {"c", "Sepia"}});
        return answer;
    });
    dialog.LutEditButton()->click();
    EXPECT_EQ(shownOver, &dialog);
    // After a cancelled editor the box is as before: "none" and Warm, with Warm still selected.
    EXPECT_EQ(dialog.LutBox()->count(), 2);
    EXPECT_EQ(dialog.LutBox()->currentIndex(), 1);

    answer = QDialog::Accepted;
    dialog.LutEditButton()->click();
    ASSERT_EQ(dialog.LutBox()->count(), 3);
    EXPECT_EQ(dialog.LutBox()->itemText(2), QStringLiteral("Sepia"));
    // The editor's chosen table is selected (none chosen here).
    EXPECT_EQ(dialog.LutBox()->currentIndex(), 0);
}

TEST_F(BitmapSetup, TheTableTheLutEditorEndsOnIsSelectedAndKeptByOk)
{
    SetLuts({{"a", "Warm"}});
    GetPrintSettings().lutId = QStringLiteral("a");
    CPrintBitmapSetupDlg dialog(nullptr);
    {
        // The block limits the runner to this one click.
        const ScopedModalRunner add(&AddTableAndAccept);
        dialog.LutEditButton()->click();
    }
    // Must hold before the next line, which reads the second entry.
    ASSERT_EQ(GetPrintSettings().luts.GetCount(), 2u);
    const LutEntry made = GetPrintSettings().luts.GetAt(1);
    // Bitmap printing keeps output tables.
    EXPECT_TRUE(made.output);
    EXPECT_EQ(dialog.LutBox()->currentIndex(), 2);
    dialog.accept();
    // The editor only moved the selection; it is OK that stores the id.
    EXPECT_EQ(GetPrintSettings().lutId, QString(made.id));
}

} // namespace
