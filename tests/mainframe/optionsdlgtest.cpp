// The options sheet, its pages, and the options command that runs it.

#include "frametestsupport.h"

#include "mainframe/optionsdefaultppg.h"
#include "mainframe/optionsdlg.h"
#include "mainframe/optionsdocumenttypesppg.h"
#include "mainframe/optionsgeneralppg.h"
#include "mainframe/optionsgrouprowsppg.h"
#include "mainframe/optionsimagecorrectppg.h"
#include "mainframe/optionspathsppg.h"
#include "mainframe/showoptionsdialog.h"

#include "document/defaultdetailfields.h"
#include "document/detailfieldset.h"
#include "document/documentsettings.h"
#include "document/images/aspectratios.h"
#include "document/settings/options.h"
#include "document/settings/optionsvariables.h"
#include "foundation/files/imagepaths.h"
#include "registry/profile.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/controls/dialogitem.h"
#include "shell/modalrunner.h"
#include "shell/templatefolderrescan.h"
#include "shell/textlisteditor.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <functional>
#include <vector>

#include "../document/images/aspectratiosuser.h"

namespace {

// The dialog item id of the sheet's OK button; RunCommand clicks the item with this id.
constexpr int kOkButton = 1;

// The lists of image paths are global to the process, so the fixture empties all three before a
// test and again after it; otherwise the folders one test sets would show up in the next one's
// grids. m_messages and m_jobs come from FrameTest.
class OptionsSheet : public FrameTest {
protected:
    OptionsSheet()
    {
        for (ImagePathKind kind : {ImagePathKind::Images, ImagePathKind::Graphics, ImagePathKind::Designs})
            SetImagePaths(kind, kApplicationPaths, {});
    }
    ~OptionsSheet() override
    {
        for (ImagePathKind kind : {ImagePathKind::Images, ImagePathKind::Graphics, ImagePathKind::Designs})
            SetImagePaths(kind, kApplicationPaths, {});
    }

    // Finds a control by its dialog item id and casts it to the wanted class. An item that is
    // missing or of another class fails the test with its id and gives null; the expectation does
    // not stop the test.
    template <typename Widget>
    static Widget* Item(const QWidget& parent, int id)
    {
        auto* item = qobject_cast<Widget*>(FindDialogItem(&parent, id));
        EXPECT_NE(item, nullptr) << "item " << id;
        return item;
    }

    // Runs the options command with the user's steps on the sheet in place of the user; the
    // steps' answer ends the sheet, OK (when the sheet lets it end) or Cancel.
    static bool RunCommand(int pageSet, const std::function<void(COptionsDlg&)>& steps, bool ok = true)
    {
        // The runner takes the place of the modal loop for as long as it lives: the sheet that
        // ShowOptionsDialog runs arrives here, and the number returned is taken as the dialog's
        // answer.
        const ScopedModalRunner user([&](QDialog& shown) {
            auto* sheet = qobject_cast<COptionsDlg*>(&shown);
            EXPECT_NE(sheet, nullptr);
            if (!sheet)
                return int(QDialog::Rejected);
            steps(*sheet);
            if (!ok)
                return int(QDialog::Rejected);
            // OK is clicked, not assumed, so the sheet's own checks run. If the sheet refuses to
            // end, its result is still 0, which is QDialog::Rejected, and the command reports that
            // nothing was accepted.
            Item<QPushButton>(*sheet, kOkButton)->click();
            return sheet->result();
        });
        return ShowOptionsDialog(GetOptions(), nullptr, pageSet);
    }
};

using General = COptionsGeneralPpg;

// 11 inches are 279.4 mm, shown as 279. The sheet ends with OK, so the stored 11.0 also proves
// that the way there and back leaves no trace: 279 mm taken literally would have been stored as
// 10.98.
TEST_F(OptionsSheet, MetricShowsElevenInchesAs279AndBackAsElevenPointZero)
{
    RunCommand(COptionsDlg::kGeneralPage, [](COptionsDlg& sheet) {
        auto* width = Item<QLineEdit>(sheet, General::IDC_WIDTH);
        EXPECT_EQ(width->text(), "11.0");
        Item<QRadioButton>(sheet, General::IDC_METRIC)->click();
        EXPECT_EQ(width->text(), "279");
        EXPECT_EQ(Item<QLineEdit>(sheet, General::IDC_HEIGHT)->text(), "279");
        Item<QRadioButton>(sheet, General::IDC_IMPERIAL)->click();
        EXPECT_EQ(width->text(), "11.0");
    });
    EXPECT_FALSE(GetOptions().UseMetricUnits);
    EXPECT_FLOAT_EQ(GetOptions().ViewWidth, 11.0f);
}

// The edits hold whole millimetres and the options hold inches: 210 / 25.4 = 8.2677 becomes 8.27.
// The height is not touched, yet it goes through its text as well, so 11 inches shown as 279 come
// back as 279 / 25.4 = 10.98.
TEST_F(OptionsSheet, MillimetresAreStoredAsInchesToTheHundredth)
{
    GetOptions().UseMetricUnits = true;
    EXPECT_TRUE(RunCommand(COptionsDlg::kGeneralPage, [](COptionsDlg& sheet) {
        Item<QLineEdit>(sheet, General::IDC_WIDTH)->setText(QStringLiteral("210"));
    }));
    EXPECT_TRUE(GetOptions().UseMetricUnits);
    EXPECT_FLOAT_EQ(GetOptions().ViewWidth, 8.27f);
    EXPECT_FLOAT_EQ(GetOptions().ViewHeight, 10.98f) << "279 mm";
}

// The sheet is driven directly here, because RunCommand would hide whether it stayed open. A
// refused accept leaves the result at 0 and the sheet's copy of the options at the old width.
TEST_F(OptionsSheet, AWidthOfZeroKeepsTheSheetOpenOnTheWidth)
{
    COptionsDlg sheet(GetOptions(), COptionsDlg::kAllPages);
    sheet.show();
    QApplication::setActiveWindow(&sheet);
    sheet.Page(COptionsDlg::kGeneralPage)->Activate();
    auto* width = Item<QLineEdit>(sheet, General::IDC_WIDTH);
    width->setText(QStringLiteral("0"));
    // The focus is first moved away from the width, so that finding it there after accept is the
    // sheet's doing.
    Item<QLineEdit>(sheet, General::IDC_HEIGHT)->setFocus();
    sheet.accept();
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_EQ(sheet.result(), 0);
    EXPECT_EQ(sheet.focusWidget(), width);
    EXPECT_FLOAT_EQ(sheet.Options.ViewWidth, 11.0f);
}

// A sheet can be made for one page or for all. A page outside the chosen set is not made, and Page
// answers null for it, so callers of Page have to know which set the sheet was built with.
TEST_F(OptionsSheet, PageSetSevenShowsOnlyTheJobTypes)
{
    const COptionsDlg sheet(GetOptions(), COptionsDlg::kDocumentTypesPage);
    ASSERT_EQ(sheet.Tabs().count(), 1);
    EXPECT_EQ(sheet.Tabs().tabText(0), "Job/file types");
    EXPECT_EQ(sheet.Page(COptionsDlg::kGeneralPage), nullptr);
    EXPECT_EQ(COptionsDlg(GetOptions(), COptionsDlg::kAllPages).Tabs().count(), 6);
}

// Changes are made on two pages, the general one and the image correction, so that the test covers
// more than the page shown first. The empty message list matters too: switching the correction
// buttons asks for a restart after an OK, but not after a cancel.
TEST_F(OptionsSheet, CancelChangesNothing)
{
    EXPECT_FALSE(RunCommand(
        COptionsDlg::kAllPages,
        [](COptionsDlg& sheet) {
            Item<QRadioButton>(sheet, General::IDC_METRIC)->click();
            sheet.Tabs().setCurrentIndex(4);
            Item<QCheckBox>(sheet, COptionsImageCorrectPpg::IDC_BUTTONS)->setChecked(true);
        },
        false));
    EXPECT_FALSE(GetOptions().UseMetricUnits);
    EXPECT_FALSE(GetOptions().ShowCorrectionButtons);
    EXPECT_TRUE(m_messages.isEmpty());
}

// The steps do nothing, so OK comes while most pages have never been brought up. Values such as
// the group rows would be lost if OK wrote back controls that were never filled.
TEST_F(OptionsSheet, APageNeverShownKeepsItsValues)
{
    GetOptions().GroupRows = QStringList{"Back", "Front"};
    GetOptions().KeypadCorrection[2] = kKeypadBlueUp;
    EXPECT_TRUE(RunCommand(COptionsDlg::kAllPages, [](COptionsDlg&) {}));
    EXPECT_EQ(GetOptions().GroupRows, (QStringList{"Back", "Front"}));
    EXPECT_EQ(GetOptions().KeypadCorrection[2], kKeypadBlueUp);
}

TEST_F(OptionsSheet, APathRowMovedToTheTopIsSavedFirst)
{
    SetImagePaths(ImagePathKind::Designs, kApplicationPaths, {QStringLiteral("/srv/a"), QStringLiteral("/srv/b")});
    SetImagePaths(ImagePathKind::Images, kApplicationPaths, {QStringLiteral("/srv/images")});
    int rescans = 0;
    // The lambda captures nothing, so it reaches the count through a static pointer, which is set
    // anew on every run before the lambda can be called.
    static int* counter = nullptr;
    counter = &rescans;
    const TemplateFolderRescan previous = SetTemplateFolderRescan([] { ++*counter; });
    EXPECT_TRUE(RunCommand(COptionsDlg::kPathsPage, [](COptionsDlg& sheet) {
        auto* page = static_cast<COptionsPathsPpg*>(sheet.Page(COptionsDlg::kPathsPage));
        ASSERT_EQ(page->Tabs().count(), 3);
        EXPECT_EQ(page->Tabs().tabText(0), "Image Files");
        EXPECT_EQ(page->Tabs().tabText(1), "Graphic Files");
        EXPECT_EQ(page->Tabs().tabText(2), "Template Files");
        EXPECT_EQ(page->TabPage(COptionsPathsPpg::kImagesTab).Editor().Texts(), QStringList{"/srv/images"});
        page->Tabs().setCurrentIndex(COptionsPathsPpg::kDesignsTab);
        CTextListEditor& editor = page->TabPage(COptionsPathsPpg::kDesignsTab).Editor();
        // New adds its row below "/srv/a" and "/srv/b", at index 2. The edit in the grid is ended
        // before the text is set directly in column 1, the path's column; two moves up then take
        // the row from 2 to 0.
        editor.Button(COptionsPathsPpgDlg::IDC_NEW)->click();
        editor.Grid().EndEditing();
        editor.Grid().SetItemText(2, 1, QStringLiteral("/srv/new"));
        editor.Button(COptionsPathsPpgDlg::IDC_UP)->click();
        editor.Button(COptionsPathsPpgDlg::IDC_UP)->click();
    }));
    // The earlier rescan is put back before the checks, since the installed one counts into a
    // local of this test.
    SetTemplateFolderRescan(previous);
    EXPECT_EQ(DesignTemplateFolders(), (QStringList{"/srv/new", "/srv/a", "/srv/b"}));
    EXPECT_EQ(GetImagePaths(ImagePathKind::Images, kApplicationPaths), QStringList{"/srv/images"});
    // A new row and two moves are one change of the folder list, so the templates are read again
    // once, when the sheet is accepted.
    EXPECT_EQ(rescans, 1);
    // Saving numbers the entries from Path1 in the order of the grid, so the row moved to the top
    // has to be found there.
    SaveImagePaths();
    EXPECT_EQ(GetProfileString(QStringLiteral("Paths\\Designs"), QStringLiteral("Path1")), "/srv/new");
}

// The keys are sent to the grid itself. A grid that kept Enter and Escape for its own editing
// would leave the sheet open, so both have to reach the sheet: Enter as OK, Escape as Cancel.
TEST_F(OptionsSheet, EnterAndEscapeInAPathGridEndTheSheet)
{
    for (const auto& [key, expected] : {std::pair{Qt::Key_Return, int(QDialog::Accepted)},
                                        std::pair{Qt::Key_Escape, int(QDialog::Rejected)}}) {
        COptionsDlg sheet(GetOptions(), COptionsDlg::kPathsPage);
        sheet.show();
        auto* page = static_cast<COptionsPathsPpg*>(sheet.Page(COptionsDlg::kPathsPage));
        page->Activate();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(&page->TabPage(COptionsPathsPpg::kGraphicsTab).Editor().Grid(), &press);
        EXPECT_FALSE(sheet.isVisible()) << key;
        EXPECT_EQ(sheet.result(), expected) << key;
    }
}

// The new spelling is stored, but "/srv/a" and "/SRV/A" count as the same folder when the sheet
// decides whether the templates have to be read again.
TEST_F(OptionsSheet, TemplateFoldersThatDifferOnlyInCaseAreNotReadAgain)
{
    SetImagePaths(ImagePathKind::Designs, kApplicationPaths, {QStringLiteral("/srv/a")});
    static int rescans = 0;
    // A static keeps its value when the test is repeated in one process, so the count is set to
    // zero here and not only by its initializer.
    rescans = 0;
    const TemplateFolderRescan previous = SetTemplateFolderRescan([] { ++rescans; });
    EXPECT_TRUE(RunCommand(COptionsDlg::kPathsPage, [](COptionsDlg& sheet) {
        auto* page = static_cast<COptionsPathsPpg*>(sheet.Page(COptionsDlg::kPathsPage));
        page->TabPage(COptionsPathsPpg::kDesignsTab).Editor().Grid().SetItemText(0, 1, QStringLiteral("/SRV/A"));
    }));
    SetTemplateFolderRescan(previous);
    EXPECT_EQ(DesignTemplateFolders(), QStringList{"/SRV/A"});
    EXPECT_EQ(rescans, 0);
}

// Traced: Back, Middle, Front; moving row 0 down gives Middle, Back, Front; removing row 2 takes
// Front away and leaves Middle, Back.
TEST_F(OptionsSheet, GroupRowsComeBackInTheirNewOrder)
{
    GetOptions().GroupRows = QStringList{"Back", "Middle", "Front"};
    EXPECT_TRUE(RunCommand(COptionsDlg::kGroupRowsPage, [](COptionsDlg& sheet) {
        CTextListEditor& editor = static_cast<COptionsGroupRowsPpg*>(sheet.Page(COptionsDlg::kGroupRowsPage))->Editor();
        EXPECT_EQ(editor.Button(0), nullptr) << "no folder picker for rows";
        editor.Grid().SelectRow(0, true);
        editor.Button(COptionsGroupRowsPpg::IDC_DOWN)->click();
        editor.Grid().SelectRow(2, true);
        editor.Button(COptionsGroupRowsPpg::IDC_REMOVE)->click();
    }));
    EXPECT_EQ(GetOptions().GroupRows, (QStringList{"Middle", "Back"}));
}

using Correct = COptionsImageCorrectPpg;

// A greyed box must still show its stored choice and give it back at OK. The check box is clicked
// twice, which proves that the boxes follow it at once and ends with the keyboard off, as it
// began.
TEST_F(OptionsSheet, KeypadChoicesGreyedWithoutTheNumericKeyboardKeepTheirValues)
{
    GetOptions().UseNumericKeyboard = false;
    GetOptions().KeypadCorrection[3] = kKeypadContrastUp;
    GetOptions().KeypadCorrection[14] = kKeypadNothing;
    EXPECT_TRUE(RunCommand(COptionsDlg::kImageCorrectPage, [](COptionsDlg& sheet) {
        auto* keyThree = Item<QComboBox>(sheet, Correct::IDC_KEY_0 + 3);
        auto* dot = Item<QComboBox>(sheet, Correct::IDC_KEY_DOT);
        EXPECT_FALSE(keyThree->isEnabled());
        EXPECT_FALSE(Item<QComboBox>(sheet, Correct::IDC_KEY_DIVIDE)->isEnabled());
        EXPECT_EQ(keyThree->currentText(), "+Con.");
        EXPECT_EQ(dot->currentText(), "--");
        EXPECT_EQ(keyThree->count(), 13);
        auto* keyboard = Item<QCheckBox>(sheet, Correct::IDC_USE_KEYBOARD);
        keyboard->click();
        EXPECT_TRUE(keyThree->isEnabled());
        keyboard->click();
        EXPECT_FALSE(keyThree->isEnabled());
        EXPECT_EQ(Item<QCheckBox>(sheet, Correct::IDC_CAPTURE_DEVICE)->text(), "Use &capture device");
        // The faces toolbar box is hidden, yet its option has to survive the OK: the check after
        // the run finds ShowFacesToolbar still on.
        EXPECT_TRUE(Item<QCheckBox>(sheet, Correct::IDC_FACES_TOOLBAR)->isHidden());
    }));
    EXPECT_EQ(GetOptions().KeypadCorrection[3], kKeypadContrastUp);
    EXPECT_EQ(GetOptions().KeypadCorrection[14], kKeypadNothing);
    EXPECT_TRUE(GetOptions().ShowFacesToolbar);
}

TEST_F(OptionsSheet, ChangingTheCorrectionButtonsAsksForARestart)
{
    EXPECT_TRUE(RunCommand(COptionsDlg::kImageCorrectPage, [](COptionsDlg& sheet) {
        Item<QCheckBox>(sheet, Correct::IDC_BUTTONS)->setChecked(true);
    }));
    EXPECT_TRUE(GetOptions().ShowCorrectionButtons);
    EXPECT_EQ(m_messages, QStringList{LoadStringResource(IDS_RESTART_TO_TAKE_EFFECT)});
}

using Types = COptionsDocumentTypesPpg;

// The value 1 stands for mainly job files and 3 for only job files. These choices do not travel in
// the options given to the sheet: the page writes them to the document settings and the options
// variables, so the test reads them there.
TEST_F(OptionsSheet, TheJobTypesAreWrittenDirectlyAndAskForARestart)
{
    GetDocumentSettings().JobTypes = 1;
    EXPECT_TRUE(RunCommand(COptionsDlg::kDocumentTypesPage, [](COptionsDlg& sheet) {
        EXPECT_TRUE(Item<QRadioButton>(sheet, Types::IDC_MAINLY_JOB_FILES)->isChecked());
        Item<QRadioButton>(sheet, Types::IDC_ONLY_JOB_FILES)->click();
        Item<QCheckBox>(sheet, Types::IDC_SENT_TO_SQL)->setChecked(true);
    }));
    EXPECT_EQ(GetDocumentSettings().JobTypes, 3);
    EXPECT_TRUE(GetOptionsVariables().JobSentToSQL);
    EXPECT_EQ(m_messages, QStringList{LoadStringResource(IDS_RESTART_TO_TAKE_EFFECT)});
}

// Going through every tab brings every page up and fills its controls. OK then writes back values
// equal to the old ones, which must not count as a change, or each visit to the sheet would ask
// for a restart.
TEST_F(OptionsSheet, UnchangedJobTypesNeedNoRestart)
{
    EXPECT_TRUE(RunCommand(COptionsDlg::kAllPages, [](COptionsDlg& sheet) {
        for (int index = 0; index < sheet.Tabs().count(); ++index)
            sheet.Tabs().setCurrentIndex(index);
    }));
    EXPECT_TRUE(m_messages.isEmpty());
}

TEST_F(OptionsSheet, AFailingImportFromFileShowsTheStandardBox)
{
    const QString path = m_jobs.filePath(QStringLiteral("broken.qzh"));
    QFile broken(path);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a job file at all");
    broken.close();
    // A copy, not a reference: it is compared with the live field set after the import, to prove
    // that a failed import leaves no field half changed.
    const DetailFields before = GetJobFileDefaultDetailFieldSet().ItemFields;

    std::vector<UserMessage> shown;
    // Stands in for the user: a message that asks for a file is answered with the broken one, and
    // anything else is recorded and answered with OK.
    const MessagePresenter previous = SetMessagePresenter([&](const UserMessage& message) {
        if (message.fileDialog)
            return AnswerFileChoice(message, QStringList{path});
        shown.push_back(message);
        return QMessageBox::Ok;
    });
    COptionsDlg sheet(GetOptions(), COptionsDlg::kDefaultPage);
    sheet.Page(COptionsDlg::kDefaultPage)->Activate();
    Item<QPushButton>(sheet, COptionsDefaultPpg::IDC_IMPORT_DETAIL_FIELDS)->click();
    // The presenter refers to locals of this test, so the earlier one is put back before the first
    // assertion that could leave the test early.
    SetMessagePresenter(previous);

    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown.front().onTop) << "the standard error box: " << shown.front().text.toStdString();
    EXPECT_EQ(shown.front().icon, QMessageBox::Critical);
    EXPECT_TRUE(GetJobFileDefaultDetailFieldSet().ItemFields == before);
}

// The guides are stored at once; the line style is the sheet's and goes with its OK only.
TEST_F(OptionsSheet, TheDefaultGuidesAreEditedAtOnceAndTheLineStyleWithTheSheet)
{
    const AspectRatioSet before = GetDefaultAspectRatios();
    // The cancelled run comes first and adds one guide while the line style stays off; the
    // accepted run adds the second guide and turns the style on. Hence the count is one more than
    // before after the first pass and two more after the second.
    for (const bool ok : {false, true}) {
        GetOptions().SolidARLines = false;
        EXPECT_EQ(RunCommand(COptionsDlg::kDefaultPage, [](COptionsDlg& sheet) {
            sheet.Page(COptionsDlg::kDefaultPage)->Activate();
            // This runner is nested in the one of RunCommand: while it lives, it answers the guide
            // dialog that the button opens over the sheet.
            const ScopedModalRunner user(AddGuideInSolidLines);
            Item<QPushButton>(sheet, COptionsDefaultPpg::IDC_EDIT_ASPECT_RATIOS)->click();
        }, ok), ok);
        EXPECT_EQ(GetOptions().SolidARLines, ok);
        EXPECT_EQ(GetDefaultAspectRatios().Presets.size(), before.Presets.size() + (ok ? 2 : 1));
    }
    // The default guides are global to the process, so the two added ones are taken out again for
    // the tests that follow.
    SetDefaultAspectRatios(before);
    GetOptions().SolidARLines = false;
}

} // namespace
