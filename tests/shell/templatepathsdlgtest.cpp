// The template paths dialog and the list editor it shares with the options pages.

#include "shell/controls/dialogitem.h"
#include "shell/modalrunner.h"
#include "shell/templatepathsdlg.h"
#include "shell/textlisteditor.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QPushButton>
#include <QTemporaryDir>

#include <functional>
#include <string>

namespace {

using Ids = CTemplatePathsDlg::ItemId;

// Runs the dialog over the text with the user's steps in place of the user (their answer ends
// the dialog); the folder picker, when the steps open it, is answered by picker.
QString Edited(QString text, const std::function<int(CTemplatePathsDlg&)>& steps,
               const std::function<int(QFileDialog&)>& picker = {})
{
    // The dialog works on this function's own copy of the text and writes its result back there on
    // OK, so the caller's string stays untouched and the outcome is the return value.
    CTemplatePathsDlg dialog(text);
    // The runner is called for each modal dialog, including one opened while the steps are still
    // running. Comparing addresses tells the dialog under test from a folder picker opened by its
    // Browse button.
    const ScopedModalRunner user([&](QDialog& shown) {
        if (&shown == &dialog)
            return steps(dialog);
        auto* files = qobject_cast<QFileDialog*>(&shown);
        EXPECT_TRUE(files && picker) << "an unexpected dialog";
        // An unexpected dialog is rejected after the failure is recorded, so the test goes on to
        // its end instead of calling an empty picker.
        return files && picker ? picker(*files) : int(QDialog::Rejected);
    });
    dialog.DoModal();
    return text;
}

// The editor exists only while Edited runs, so the rows are copied out from within the steps.
// Rejecting then leaves the text out of the matter.
QStringList RowsOf(const QString& text)
{
    QStringList rows;
    Edited(text, [&](CTemplatePathsDlg& dialog) {
        rows = dialog.Editor().Texts();
        return int(QDialog::Rejected);
    });
    return rows;
}

struct OpeningCase {
    const char* name;
    const char* text;
    QStringList rows;
};

void PrintTo(const OpeningCase& c, std::ostream* os)
{
    *os << c.name;
}

class TemplatePathsOpening : public ::testing::TestWithParam<OpeningCase> {};

TEST_P(TemplatePathsOpening, GivesOneRowPerField)
{
    EXPECT_EQ(RowsOf(QString::fromUtf8(GetParam().text)), GetParam().rows);
}

// Tabs separate fields, and blanks around a field are dropped while those inside it stay. In a
// quoted field the outer quotes go, a tab is plain text and a doubled quote stands for one:
// "/srv/a<tab>b ""x""" becomes the single row /srv/a<tab>b "x". An empty field counts between two
// tabs but not after the last one.
INSTANTIATE_TEST_SUITE_P(
    Texts, TemplatePathsOpening,
    ::testing::Values(OpeningCase{"EmptyTextNoRows", "", {}},
                      OpeningCase{"FieldsTrimmed", "  /srv/a \t /srv/b", {"/srv/a", "/srv/b"}},
                      OpeningCase{"InnerSpacesKept", "/srv/my designs", {"/srv/my designs"}},
                      OpeningCase{"QuotedFieldReadAsQuoted", "\"/srv/a\tb \"\"x\"\"\"\t/z", {"/srv/a\tb \"x\"", "/z"}},
                      OpeningCase{"EmptyFieldInsideKept", "/a\t\t/b", {"/a", "", "/b"}},
                      OpeningCase{"TrailingTabLosesItsEmptyField", "/a\t", {"/a"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TemplatePathsDlg, OkWritesTheRowsJoinedWithTabs)
{
    // No row is edited, yet the blanks around /a disappear: OK writes the text anew from the rows,
    // not from what was passed in.
    EXPECT_EQ(Edited(QStringLiteral(" /a \t/b"),
                     [](CTemplatePathsDlg& dialog) {
                         // The OK button is looked up by its item number, 1, and really clicked,
                         // so result() reports what the dialog's own handling of the button
                         // decided.
                         auto* ok = qobject_cast<QPushButton*>(FindDialogItem(&dialog, 1));
                         EXPECT_NE(ok, nullptr);
                         if (ok)
                             ok->click();
                         return dialog.result();
                     }),
              QStringLiteral("/a\t/b"));
}

TEST(TemplatePathsDlg, CancelLeavesTheTextAsItWas)
{
    EXPECT_EQ(Edited(QStringLiteral(" /a \t/b"),
                     [](CTemplatePathsDlg& dialog) {
                         // A row is added first so that there is a change to throw away. The stray
                         // blanks in the expected text show that cancelling does not even tidy it.
                         dialog.Editor().OnAdd();
                         return int(QDialog::Rejected);
                     }),
              QStringLiteral(" /a \t/b"));
}

TEST(TemplatePathsDlg, ANewRowLeftEmptyIsAnEmptyField)
{
    EXPECT_EQ(Edited(QStringLiteral("/a"),
                     [](CTemplatePathsDlg& dialog) {
                         // The in-place editor opens only over a grid that is on the screen.
                         dialog.show();
                         // Qt gives keyboard focus only inside the active window, and the in-place
                         // editor needs that focus.
                         QApplication::setActiveWindow(&dialog);
                         dialog.Editor().Button(Ids::IDC_NEW)->click();
                         EXPECT_EQ(dialog.Editor().Grid().GetFocusCell().row, 1);
                         EXPECT_TRUE(dialog.Editor().Grid().IsEditorActive());
                         // The dialog is accepted with the in-place editor still open and nothing
                         // typed. Rows "/a" and "" join to "/a" plus a tab, which would read back
                         // as one row, since a trailing tab loses its empty field.
                         return int(QDialog::Accepted);
                     }),
              QStringLiteral("/a\t"));
}

TEST(TemplatePathsDlg, NoRowsGiveAnEmptyText)
{
    EXPECT_EQ(Edited(QStringLiteral("/a"),
                     [](CTemplatePathsDlg& dialog) {
                         // Remove acts on the current row, so the row is selected before the
                         // click.
                         dialog.Editor().Grid().SelectRow(0, true);
                         dialog.Editor().Button(Ids::IDC_REMOVE)->click();
                         return int(QDialog::Accepted);
                     }),
              QString());
}

// The row /c starts at index 2. Two moves up give /c, /a, /b and one move down gives /a, /c, /b.
// No row is selected again between the clicks, so each move works only if the selection travels
// with the row.
TEST(TemplatePathsDlg, TheMovedRowStaysCurrentAndTheButtonsFollowIt)
{
    EXPECT_EQ(Edited(QStringLiteral("/a\t/b\t/c"),
                     [](CTemplatePathsDlg& dialog) {
                         CTextListEditor& editor = dialog.Editor();
                         // A freshly opened list has rows but no current one, so the buttons that
                         // act on a row start disabled.
                         EXPECT_FALSE(editor.Button(Ids::IDC_REMOVE)->isEnabled()) << "no current row";
                         EXPECT_FALSE(editor.Button(Ids::IDC_BROWSE)->isEnabled());
                         editor.Grid().SelectRow(2, true);
                         EXPECT_TRUE(editor.Button(Ids::IDC_UP)->isEnabled());
                         EXPECT_FALSE(editor.Button(Ids::IDC_DOWN)->isEnabled()) << "the last row";
                         editor.Button(Ids::IDC_UP)->click();
                         editor.Button(Ids::IDC_UP)->click();
                         EXPECT_EQ(editor.Grid().GetFocusCell().row, 0);
                         EXPECT_TRUE(editor.Grid().IsRowSelected(0));
                         EXPECT_FALSE(editor.Button(Ids::IDC_UP)->isEnabled()) << "the first row";
                         EXPECT_TRUE(editor.Button(Ids::IDC_DOWN)->isEnabled());
                         editor.Button(Ids::IDC_DOWN)->click();
                         return int(QDialog::Accepted);
                     }),
              QStringLiteral("/a\t/c\t/b"));
}

TEST(TemplatePathsDlg, TheFolderPickerStartsAtTheRowAndItsChoiceReplacesIt)
{
    // Both folders really exist, so the picker can open in the one and select the other.
    QTemporaryDir start;
    QTemporaryDir chosen;
    ASSERT_TRUE(start.isValid() && chosen.isValid());
    QString shownFolder;
    const QString text = Edited(
        start.path(),
        [](CTemplatePathsDlg& dialog) {
            dialog.Editor().Grid().SelectRow(0, true);
            dialog.Editor().Button(Ids::IDC_BROWSE)->click();
            return int(QDialog::Accepted);
        },
        [&](QFileDialog& files) {
            // The picker's folder is noted before the choice is made, because selecting a file can
            // change the directory it shows.
            shownFolder = files.directory().absolutePath();
            files.selectFile(chosen.path());
            return int(QDialog::Accepted);
        });
    EXPECT_EQ(shownFolder, start.path());
    EXPECT_EQ(text, chosen.path());
}

// The row's folder need not exist here, as the picker is turned down without being looked at.
TEST(TemplatePathsDlg, ACancelledFolderPickerKeepsTheRow)
{
    EXPECT_EQ(Edited(
                  QStringLiteral("/srv/kept"),
                  [](CTemplatePathsDlg& dialog) {
                      dialog.Editor().Grid().SelectRow(0, true);
                      dialog.Editor().Button(Ids::IDC_BROWSE)->click();
                      return int(QDialog::Accepted);
                  },
                  [](QFileDialog&) { return int(QDialog::Rejected); }),
              QStringLiteral("/srv/kept"));
}

} // namespace
