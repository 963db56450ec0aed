// The version dialog over a job file's template catalogue, and the copies and details
// dialogs of one group page.
#include "document/groups/pagedefaults.h"
#include "formjobs.h"

#include "document/settings/optionsvariables.h"
#include "foundation/errors/messagepresenter.h"
#include "groups/form/groupcopiesdlg.h"
#include "groups/form/groupdetailsdlg.h"
#include "groups/form/groupversiondlg.h"
#include "support/grouppages/grouppagesupport.h"
#include "imaging/units.h"
#include "shell/controls/dialogitem.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

namespace {

// A job file whose catalogue holds group templates at the root ("Root"), in "a" ("InA"), in
// "a/b" ("InB") and in "c" ("InC"), and two with pages: "Class" (8 × 10 inches) and "Flat"
// (no width).
class VersionDialogTest : public CatalogueJobTest {
protected:
    // Writes the templates first and calls ReadTemplates last, so that the catalogue is pointed at
    // a folder that is already complete. With the two group templates the catalogue has six
    // entries, the number that the test of the whole scope counts on.
    void SetUp() override
    {
        CatalogueJobTest::SetUp();
        const QDir root(templates.path());
        // mkpath also makes missing parents, so this one call gives both "a" and "a/b".
        root.mkpath(QStringLiteral("a/b"));
        root.mkpath(QStringLiteral("c"));
        SaveDesignFile(root.filePath(QStringLiteral("Root.qxw")), QStringLiteral("Root page"));
        SaveDesignFile(root.filePath(QStringLiteral("a/InA.qxw")), QStringLiteral("A page"));
        SaveDesignFile(root.filePath(QStringLiteral("a/b/InB.qxw")), QStringLiteral("B page"));
        SaveDesignFile(root.filePath(QStringLiteral("c/InC.qxw")), QStringLiteral("C page"));
        ASSERT_TRUE(SaveGroupTemplate(root.filePath(QStringLiteral("Class.qxw")), qyvImage::kUnitInches, 8.0, 10.0));
        ASSERT_TRUE(SaveGroupTemplate(root.filePath(QStringLiteral("Flat.qxw")), qyvImage::kUnitInches, 0.0, 10.0));
        ReadTemplates();
        // The filter is a shared setting that outlasts a dialog. Tests start with it off, and
        // those about the folder scope turn it on before they build a dialog; TearDown turns it
        // off again.
        GetOptionsVariables().FilterTemplates = false;
    }
    void TearDown() override
    {
        CatalogueJobTest::TearDown();
        GetOptionsVariables().FilterTemplates = false;
    }

    // Collects the template key held as the data of each listed row, sorted so that the tests do
    // not depend on the list's own order. A row without a string adds an empty key instead of
    // being left out, so the number of keys equals the number of rows.
    QStringList Keys(CGroupVersionDlg& dialog)
    {
        QStringList keys;
        CButtonListCtl& list = *dialog.GetTemplateList();
        for (int row = 0; row < list.GetRowCount(false); ++row)
            keys.append(list.GetRowData(row).get().bstrVal ? QString::fromUtf16(list.GetRowData(row).get().bstrVal)
                                                           : QString());
        keys.sort();
        return keys;
    }

    // A version with these two fields set and the others at their defaults, to serve as the
    // dialog's starting value.
    static CGroupVersion WithLayout(const char* layout, const char* code = "")
    {
        CGroupVersion version;
        version.PageLayout = QString::fromUtf8(layout);
        version.Code = QString::fromUtf8(code);
        return version;
    }

};

TEST_F(VersionDialogTest, CaptionsNameTheKind)
{
    // After the document come the starting version, the description and the sub type, all empty
    // here, and then the kind, which decides the caption.
    CGroupVersionDlg added(&document, {}, {}, {}, CGroupVersionDlg::kNewVersion);
    CGroupVersionDlg details(&document, {}, {}, {}, CGroupVersionDlg::kVersionDetails);
    EXPECT_EQ(added.windowTitle(), "Group New Version");
    EXPECT_EQ(details.windowTitle(), "Group Set Details");
}

// OK follows the code as it is typed: it is refused while the edit is empty and allowed once a
// code stands there. The changed flag stays set although the text is back at its empty start, so
// it tells that the field was edited, not that its value differs.
TEST_F(VersionDialogTest, NewVersionNeedsACode)
{
    CGroupVersionDlg dialog(&document, {}, {}, {}, CGroupVersionDlg::kNewVersion);
    EXPECT_FALSE(dialog.GetOkButton()->isEnabled());
    Type(dialog, CGroupVersionDlg::kCodeEdit, QStringLiteral("Poster"));
    EXPECT_TRUE(dialog.GetOkButton()->isEnabled());
    Type(dialog, CGroupVersionDlg::kCodeEdit, QString());
    EXPECT_FALSE(dialog.GetOkButton()->isEnabled());
    EXPECT_EQ(dialog.GetChanged(), CGroupVersionDlg::kChangedCode);
}

// A version found by its code must keep one: clearing the code of versions' details refuses
// OK, while a code left empty because the versions differ does not.
TEST_F(VersionDialogTest, VersionDetailsRefuseAClearedCode)
{
    CGroupVersionDlg mixed(&document, {}, {}, {}, CGroupVersionDlg::kVersionDetails);
    EXPECT_TRUE(mixed.GetOkButton()->isEnabled());

    CGroupVersionDlg dialog(&document, WithLayout("", "Large"), {}, {}, CGroupVersionDlg::kVersionDetails);
    EXPECT_TRUE(dialog.GetOkButton()->isEnabled());
    Type(dialog, CGroupVersionDlg::kCodeEdit, QString());
    EXPECT_FALSE(dialog.GetOkButton()->isEnabled());
    Type(dialog, CGroupVersionDlg::kCodeEdit, QStringLiteral("Small"));
    EXPECT_TRUE(dialog.GetOkButton()->isEnabled());
}

TEST_F(VersionDialogTest, PageDetailsEditOnlyTheSubType)
{
    CGroupVersionDlg dialog(&document, WithLayout("Class"), QStringLiteral("Class 4"), QStringLiteral("Winter"),
        CGroupVersionDlg::kPageDetails);
    // isHidden tells whether the item itself was hidden, so it works on a dialog that is not
    // shown; isVisible would be false for the items that are offered too.
    for (const int hidden : {CGroupVersionDlg::kCodeLabel, CGroupVersionDlg::kCodeEdit,
             CGroupVersionDlg::kDescriptionLabel, CGroupVersionDlg::kDescriptionEdit})
        EXPECT_TRUE(FindDialogItem(&dialog, hidden)->isHidden()) << hidden;
    // focusWidget names the child that last asked for the focus, which can be checked without
    // showing the dialog.
    EXPECT_EQ(dialog.focusWidget(), FindDialogItem(&dialog, CGroupVersionDlg::kSubTypeEdit));
    Type(dialog, CGroupVersionDlg::kSubTypeEdit, QStringLiteral("Spring"));
    EXPECT_EQ(dialog.GetChanged(), CGroupVersionDlg::kChangedSubType);
    EXPECT_EQ(dialog.GetSubType(), "Spring");
    // The description has no visible edit in this kind of dialog, yet it must come back as it was
    // passed in.
    EXPECT_EQ(dialog.GetDescription(), "Class 4");
}

TEST_F(VersionDialogTest, PickingATemplateSetsItAndItsPreview)
{
    CGroupVersionDlg dialog(&document, {}, {}, {}, CGroupVersionDlg::kVersionDetails);
    EXPECT_EQ(dialog.GetPreview()->GetPage(), nullptr);
    // The handler is called directly with the key, so the test needs no row to be found and
    // clicked.
    dialog.OnButtonListSelChanged(*dialog.GetTemplateList(), QStringLiteral("Class"));
    EXPECT_EQ(dialog.GetVersion().PageLayout, "Class");
    EXPECT_EQ(dialog.GetChanged(), CGroupVersionDlg::kChangedPageLayout);
    ASSERT_NE(dialog.GetPreview()->GetPage(), nullptr);

    // In a preview of 200 by 100 a page of 8 by 10 scaled to the full height is 80 wide and runs
    // from about x 60 to 140. The middle column therefore meets the page, and x 2 lies well
    // outside it.
    dialog.GetPreview()->resize(200, 100);
    const QImage shown = dialog.GetPreview()->grab().toImage();
    // The page, 8 wide for 10 high, fills the height in the middle; its top margin is white
    // and the sides beside it are the background.
    EXPECT_EQ(shown.pixelColor(shown.width() / 2, 2), QColor(Qt::white));
    EXPECT_EQ(shown.pixelColor(2, shown.height() / 2), dialog.GetPreview()->palette().color(QPalette::Button));
}

// The filter is off from the start here, and OK must leave the document's folder at "a" even
// though the picked template lies at the root. The folder is cleared when the scope is switched to
// all inside the dialog, as the test of the whole scope shows.
TEST_F(VersionDialogTest, DoubleClickClosesWithOkKeepingTheFolder)
{
    document.SetTemplateFolder(QStringLiteral("a"));
    CGroupVersionDlg dialog(&document, {}, {}, {}, CGroupVersionDlg::kVersionDetails);
    dialog.OnButtonListSelChanged(*dialog.GetTemplateList(), QStringLiteral("Root"));
    dialog.OnButtonListDblClk(*dialog.GetTemplateList());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(document.GetTemplateFolder(), "a");
    EXPECT_EQ(dialog.GetVersion().PageLayout, "Root");
}

// With the filter on, the list holds the templates of the folder and of those on the way up to the
// root. For "a/b" that is InB, then InA, then Class, Flat and Root; InC is left out because "c" is
// not on that way.
TEST_F(VersionDialogTest, FolderScopeListsTheFolderAndThoseAboveIt)
{
    GetOptionsVariables().FilterTemplates = true;
    // The filter and the folder are set before the dialog is built, because the list is read
    // straight after construction.
    document.SetTemplateFolder(QStringLiteral("a/b"));
    CGroupVersionDlg deep(&document, {}, {}, {}, CGroupVersionDlg::kVersionDetails);
    EXPECT_EQ(Keys(deep), (QStringList{"Class", "Flat", "InA", "InB", "Root"}));
    QComboBox& folders = *deep.GetFolderCombo();
    EXPECT_EQ(folders.currentText(), "a/b");
    QStringList entries;
    for (int i = 0; i < folders.count(); ++i)
        entries.append(folders.itemText(i));
    // The combo offers all the folders whatever the scope lists, "c" included; the empty entry is
    // the root.
    EXPECT_EQ(entries, (QStringList{"", "a", "a/b", "c"}));

    document.SetTemplateFolder(QString());
    CGroupVersionDlg top(&document, {}, {}, {}, CGroupVersionDlg::kVersionDetails);
    // Nothing lies above the root, and templates in the folders below it are not listed.
    EXPECT_EQ(Keys(top), (QStringList{"Class", "Flat", "Root"}));
}

TEST_F(VersionDialogTest, AllScopeClearsTheFolderOnOkOnly)
{
    GetOptionsVariables().FilterTemplates = true;
    // The same steps run twice, ended by Cancel in the first round and by OK in the second.
    for (const bool confirm : {false, true}) {
        document.SetTemplateFolder(QStringLiteral("a/b"));
        CGroupVersionDlg dialog(&document, {}, {}, {}, CGroupVersionDlg::kVersionDetails);
        // The click switches the shared filter off at once, before the dialog is closed, and the
        // list grows from the five templates seen from "a/b" to all six. The document's folder, by
        // contrast, waits for OK.
        qobject_cast<QAbstractButton*>(FindDialogItem(&dialog, CGroupVersionDlg::kScopeAll))->click();
        EXPECT_FALSE(GetOptionsVariables().FilterTemplates);
        EXPECT_EQ(Keys(dialog).size(), 6);
        if (confirm)
            dialog.accept();
        else
            dialog.reject();
        EXPECT_EQ(document.GetTemplateFolder(), confirm ? QString() : QStringLiteral("a/b")) << confirm;
        // The click left the filter off, so it is turned on again for the second round to begin
        // like the first.
        GetOptionsVariables().FilterTemplates = true;
    }
}

TEST_F(VersionDialogTest, StartingTemplateShowsSelectedOnlyWhenTheCatalogueHasIt)
{
    CGroupVersionDlg known(&document, WithLayout("InC"), {}, {}, CGroupVersionDlg::kVersionDetails);
    const int row = known.GetTemplateList()->GetNextSelectedRow(-1);
    ASSERT_GE(row, 0);
    // The first column shows the text saved with the template, "C page", not its key "InC".
    EXPECT_EQ(known.GetTemplateList()->GetItemText(row, 0), "C page");

    CGroupVersionDlg unknown(&document, WithLayout("Gone"), {}, {}, CGroupVersionDlg::kVersionDetails);
    EXPECT_EQ(unknown.GetPreview()->GetPage(), nullptr);
    EXPECT_LT(unknown.GetTemplateList()->GetNextSelectedRow(-1), 0);
    // A starting template that is not in the catalogue does not count as an edit: the dialog has
    // no page and no selected row to show, but reports nothing as changed.
    EXPECT_EQ(unknown.GetChanged(), 0u);
}

TEST_F(VersionDialogTest, APageWithoutWidthShowsOnlyTheBackground)
{
    CGroupVersionDlg dialog(&document, WithLayout("Flat"), {}, {}, CGroupVersionDlg::kVersionDetails);
    // The template itself is found and its page loaded, so the check below is about drawing a page
    // of zero width and not about a missing one.
    ASSERT_NE(dialog.GetPreview()->GetPage(), nullptr);
    dialog.GetPreview()->resize(60, 60);
    const QImage shown = dialog.GetPreview()->grab().toImage();
    const QColor face = dialog.GetPreview()->palette().color(QPalette::Button);
    // Samples every fifth pixel both ways, 12 by 12 points on an image of 60 by 60, and stops at
    // the first one that differs.
    for (int y = 0; y < shown.height(); y += 5)
        for (int x = 0; x < shown.width(); x += 5)
            ASSERT_EQ(shown.pixelColor(x, y), face) << x << "," << y;
}

// --- The copies and details dialogs ------------------------------------------------------------

class CopiesDialogTest : public ::testing::Test {
protected:
    // PageDefaults hands out a reference to a shared value, and tests assign to it. It is copied
    // before each test and put back afterwards, so that no test sees the defaults of another.
    void SetUp() override { m_saved = PageDefaults(); }
    void TearDown() override { PageDefaults() = m_saved; }

    // The ids of the choices follow one another from kFromPhoto, so the offset is the number that
    // the copies store: 3 is the choice that uses the explicit count.
    static QAbstractButton* Choice(QWidget& dialog, int from)
    {
        return qobject_cast<QAbstractButton*>(FindDialogItem(&dialog, CGroupCopiesDlg::kFromPhoto + from));
    }

private:
    CGroupCopies m_saved;
};

TEST_F(CopiesDialogTest, TheCountFollowsTheExplicitChoice)
{
    // The values are the choice, the explicit count, the extra copies and the reserved value.
    // Choice 3 is the starting one here, so the count's edit is enabled at first.
    CGroupCopiesDlg dialog(CGroupCopies{3, 5, 1, 0});
    EXPECT_TRUE(dialog.GetExplicitEdit()->isEnabled());
    Choice(dialog, 1)->click();
    EXPECT_FALSE(dialog.GetExplicitEdit()->isEnabled());
    Choice(dialog, 3)->click();
    EXPECT_TRUE(dialog.GetExplicitEdit()->isEnabled());
}

TEST_F(CopiesDialogTest, SaveAsDefaultHoldsEvenAfterCancel)
{
    // Clears the defaults first, so that the comparison at the end cannot be met by values that
    // were there before.
    PageDefaults() = CGroupCopies{};
    CGroupCopiesDlg dialog(CGroupCopies{2, 0, 0, 77});
    Type(dialog, CGroupCopiesDlg::kExtraEdit, QStringLiteral("4"));
    qobject_cast<QAbstractButton*>(FindDialogItem(&dialog, CGroupCopiesDlg::kSaveAsDefault))->click();
    dialog.reject();
    // The button stores what the edits hold when it is clicked, and a later Cancel does not take
    // that back. The reserved 77 is not carried into the defaults, which get 0 there.
    EXPECT_EQ(PageDefaults(), (CGroupCopies{2, 0, 4, 0}));
}

TEST_F(CopiesDialogTest, OkKeepsTheReservedValue)
{
    CGroupCopiesDlg dialog(CGroupCopies{0, 0, 0, 77});
    Choice(dialog, 3)->click();
    Type(dialog, CGroupCopiesDlg::kExplicitEdit, QStringLiteral("12"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Unlike the saved defaults, the result of OK still has the 77 that the dialog was given.
    EXPECT_EQ(dialog.GetCopies(), (CGroupCopies{3, 12, 0, 77}));
}

// A count the stored 16 bits cannot hold would come back as another number: 70000 as 4464.
TEST_F(CopiesDialogTest, CountsBeyondTheStoredRangeAreRefused)
{
    PageDefaults() = CGroupCopies{};
    QStringList refusals;
    // Takes the place of the usual message display for this test: it notes the text and answers at
    // once.
    const MessagePresenter previous = SetMessagePresenter([&refusals](const UserMessage& message) {
        refusals.append(message.text);
        return QMessageBox::Ok;
    });
    for (const int id : {CGroupCopiesDlg::kExplicitEdit, CGroupCopiesDlg::kExtraEdit}) {
        CGroupCopiesDlg dialog(CGroupCopies{3, 5, 1, 0});
        Type(dialog, id, QStringLiteral("70000"));
        // Both ways of taking over the values are tried on the same bad text, first OK and then
        // the button that saves the defaults.
        dialog.accept();
        qobject_cast<QAbstractButton*>(FindDialogItem(&dialog, CGroupCopiesDlg::kSaveAsDefault))->click();
        EXPECT_NE(dialog.result(), QDialog::Accepted) << id;
        // A refused count leaves the copies as they were passed in, including the field that was
        // typed into.
        EXPECT_EQ(dialog.GetCopies(), (CGroupCopies{3, 5, 1, 0})) << id;
    }
    // The presenter holds a reference to the local list, so the former one is put back before the
    // test ends.
    SetMessagePresenter(previous);
    const QString range = QStringLiteral("Please enter an integer between 0 and 32767.");
    // Two edits, each refused once by OK and once by the save button, make four messages.
    EXPECT_EQ(refusals, (QStringList{range, range, range, range}));
    EXPECT_EQ(PageDefaults(), CGroupCopies{});
}

TEST(GroupDetailsDialog, OkReturnsTheEditedTexts)
{
    CGroupDetailsDlg dialog(QStringLiteral("Class 4"), QStringLiteral("Winter"));
    EXPECT_EQ(qobject_cast<QLineEdit*>(FindDialogItem(&dialog, CGroupDetailsDlg::kDescriptionEdit))->text(), "Class 4");
    Type(dialog, CGroupDetailsDlg::kSubTypeEdit, QStringLiteral("Spring"));
    dialog.accept();
    // This edit was not typed into, so its starting text has to come through OK as it was.
    EXPECT_EQ(dialog.GetDescription(), "Class 4");
    EXPECT_EQ(dialog.GetSubType(), "Spring");
}

} // namespace
