// The index line dialog: the five settings it shows and stores, the code popup and the
// undoable insert of a code.
#include "shell/indexlinesetupdlg.h"

#include "platform/registry/temporarysettings.h"
#include "registry/profile.h"
#include "shell/indexlinesettings.h"
#include "shell/modalrunner.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "shell/qstringprinter.h"

#include <gtest/gtest.h>

namespace {

// Builds the settings from a plain literal; the values go in by position, so the parameters must
// keep the order of the struct's fields.
IndexLineSettings Settings(int height, int gap, int position, int alignment, const char* text)
{
    return IndexLineSettings{height, gap, position, alignment, QString::fromLatin1(text)};
}

// Each value differs from the defaults, so a dialog that ignored the stored settings would not
// pass by chance.
IndexLineSettings Stored()
{
    return Settings(9, 30, 2, 1, "@n @t");
}

class IndexLineSetupDlgTest : public testing::Test {
protected:
    void SetUp() override { TheIndexLineSettings() = Stored(); }
    // The settings object is shared and outlives the test, so the defaults are put back for
    // whatever runs next.
    void TearDown() override { TheIndexLineSettings() = IndexLineSettings{}; }

    // Presses the code button and hands the popup to answer once it is up.
    static void WithPopup(CIndexLineSetupDlg& dialog, std::function<void(QMenu&)> answer)
    {
        // The timer has to be set before the click: the click does not come back until the popup
        // has closed, and the timer fires in the popup's own event loop. Set afterwards, it would
        // leave the popup waiting for an answer.
        QTimer::singleShot(0, [answer] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            // A failed ASSERT leaves just this lambda, which is enough to keep answer from being
            // called with a null menu.
            ASSERT_NE(menu, nullptr);
            answer(*menu);
        });
        dialog.InsertCodeButton()->click();
    }

    // Picks the popup's entry at index with the keyboard.
    static void Choose(CIndexLineSetupDlg& dialog, int index)
    {
        WithPopup(dialog, [index](QMenu& menu) {
            // No entry is active when the menu opens, so the first Down reaches entry 0 and index
            // + 1 presses are needed. Index 2 takes three presses and lands on the date.
            for (int step = 0; step <= index; ++step)
                QTest::keyClick(&menu, Qt::Key_Down);
            QTest::keyClick(&menu, Qt::Key_Return);
        });
    }
};

TEST_F(IndexLineSetupDlgTest, ShowsTheFiveSettings)
{
    CIndexLineSetupDlg dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Index Line"));
    EXPECT_EQ(dialog.HeightEdit()->text(), QStringLiteral("9"));
    EXPECT_EQ(dialog.GapEdit()->text(), QStringLiteral("30"));
    EXPECT_EQ(dialog.PositionBox()->currentText(), QStringLiteral("below or above"));
    EXPECT_EQ(dialog.AlignBox()->currentText(), QStringLiteral("right"));
    EXPECT_EQ(dialog.TextEdit()->text(), QStringLiteral("@n @t"));
}

TEST_F(IndexLineSetupDlgTest, OkStoresTheControlsAndCancelDoesNot)
{
    const IndexLineSettings edited = Settings(14, 0, 1, 2, "@F");
    // Cancel goes first, while the shared settings still equal Stored(); after the OK pass they
    // hold the edited values and a cancelled pass could no longer be compared with Stored().
    for (const bool ok : {false, true}) {
        ScopedModalRunner user([&edited, ok](QDialog& shown) {
            // The cast to a reference throws std::bad_cast if some other dialog is being run, so a
            // wrong dialog cannot go unnoticed.
            auto& dialog = dynamic_cast<CIndexLineSetupDlg&>(shown);
            dialog.HeightEdit()->setText(QString::number(edited.height));
            dialog.GapEdit()->setText(QString::number(edited.gap));
            dialog.PositionBox()->setCurrentIndex(edited.position);
            dialog.AlignBox()->setCurrentIndex(edited.alignment);
            dialog.TextEdit()->setText(edited.text);
            if (ok)
                dialog.OkButton()->click();
            else
                dialog.reject();
            // Hands DoModal the result that the click or the rejection has just set.
            return dialog.result();
        });
        CIndexLineSetupDlg dialog(nullptr);
        EXPECT_EQ(dialog.DoModal(), ok ? QDialog::Accepted : QDialog::Rejected);
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        EXPECT_TRUE(TheIndexLineSettings() == (ok ? edited : Stored()));
    }
}

TEST_F(IndexLineSetupDlgTest, AnEmptyNumberBoxKeepsItsSetting)
{
    CIndexLineSetupDlg dialog(nullptr);
    // The empty height box keeps the stored 9, and it does not stop the gap typed beside it from
    // being stored.
    dialog.HeightEdit()->clear();
    dialog.GapEdit()->setText(QStringLiteral("75"));
    dialog.OkButton()->click();
    EXPECT_EQ(TheIndexLineSettings().height, 9);
    EXPECT_EQ(TheIndexLineSettings().gap, 75);
}

TEST_F(IndexLineSetupDlgTest, AStoredPositionOutOfRangeShowsAnywhere)
{
    // This test reads the profile, which the fixture does not redirect, so it needs a temporary
    // folder of its own. The load turns the stored 5 into 0, and 0 is the entry the box then shows
    // and OK stores.
    TemporarySettingsFolder profile;
    WriteProfileInt(QStringLiteral("Index Line"), QStringLiteral("Position"), 5);
    LoadIndexLineSettings();
    CIndexLineSetupDlg dialog(nullptr);
    EXPECT_EQ(dialog.PositionBox()->currentText(), QStringLiteral("anywhere"));
    dialog.OkButton()->click();
    EXPECT_EQ(TheIndexLineSettings().position, 0);
}

TEST_F(IndexLineSetupDlgTest, ThePopupListsTheNineCodes)
{
    CIndexLineSetupDlg dialog(nullptr);
    dialog.show();
    QStringList texts;
    WithPopup(dialog, [&texts](QMenu& menu) {
        for (const QAction* action : menu.actions())
            texts.append(action->text());
        // Closing the menu without a choice ends the popup, so the click in WithPopup returns and
        // texts can be read.
        menu.close();
    });
    // The action texts carry the & of the access key and, after a tab, the code itself, which the
    // menu shows in its shortcut column.
    EXPECT_EQ(texts, (QStringList{QStringLiteral("&Path+Filename\t@F"), QStringLiteral("&Filename\t@f"),
                                  QStringLiteral("&Date\t@D"), QStringLiteral("&Time\t@T"),
                                  QStringLiteral("Image &number\t@n"), QStringLiteral("Image ta&g\t@t"),
                                  QStringLiteral("Image &corrections\t@c"), QStringLiteral("Pac&k\t@p"),
                                  QStringLiteral("&Queue\t@q")}));
    EXPECT_EQ(dialog.TextEdit()->text(), QStringLiteral("@n @t")) << "a dismissed popup inserts nothing";
}

TEST_F(IndexLineSetupDlgTest, DateGoesInAtTheCaretAndUndoTakesItOut)
{
    CIndexLineSetupDlg dialog(nullptr);
    dialog.show();
    QLineEdit* text = dialog.TextEdit();
    // Position 3 in "@n @t" lies after the space and before the second code, so the insert gives
    // "@n @D@t".
    text->setCursorPosition(3);
    Choose(dialog, 2);
    EXPECT_EQ(text->text(), QStringLiteral("@n @D@t"));
    // A single undo removes both characters, so the code must go in as one edit and not character
    // by character.
    text->undo();
    EXPECT_EQ(text->text(), QStringLiteral("@n @t"));
}

TEST_F(IndexLineSetupDlgTest, DateReplacesTheSelection)
{
    CIndexLineSetupDlg dialog(nullptr);
    dialog.show();
    QLineEdit* text = dialog.TextEdit();
    // As the user has it: the text focused and its last code selected when the popup opens.
    QApplication::setActiveWindow(&dialog);
    text->setFocus();
    // Two characters from position 3, which is "@t". Opening the popup must not lose this
    // selection, or the date would be added beside it.
    text->setSelection(3, 2);
    Choose(dialog, 2);
    EXPECT_EQ(text->text(), QStringLiteral("@n @D"));
    // One undo brings the replaced code back, so removing the selection and inserting the new code
    // count as one step.
    text->undo();
    EXPECT_EQ(text->text(), QStringLiteral("@n @t"));
}

} // namespace
