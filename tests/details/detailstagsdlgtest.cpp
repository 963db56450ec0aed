// The tags dialog: the identifying text it edits and the references it inserts.

#include "detailsdialogstestsupport.h"

#include "details/detailstagsdlg.h"
#include "shell/controls/dialogitem.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using detailstest::Field;
using detailstest::Fields;

// Both members start each test afresh: codes holds a two-line name text, and fields lists Home
// Room at index 0 and Grade at index 1, the indexes InsertField is called with.
class DetailsTagsDialog : public testing::Test {
protected:
    DetailTagCodes codes = detailstest::TagCodesWithName(QStringLiteral("@First\n@Last"));
    DetailFields fields = Fields({Field(DetailScopeJob, QStringLiteral("h1"), QStringLiteral("Home Room")),
                                  Field(DetailScopeJob, QStringLiteral("g1"), QStringLiteral("Grade"))});

    // InsertField acts on the text edit that has the focus, so a test that inserts calls this
    // first. The window is shown and made active before setFocus, and the events are processed so
    // that the focus has really moved.
    static void Focus(CDetailsTagsDlg& dialog)
    {
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        dialog.TextEdit().setFocus();
        QApplication::processEvents();
    }
};

TEST_F(DetailsTagsDialog, ShowsAndStoresTheIdentifyingTextAlone)
{
    // The dialog gets a pointer to codes and stores into it, so the comparison needs a copy taken
    // beforehand.
    const DetailTagCodes before = codes;
    CDetailsTagsDlg dialog(&codes, fields);
    EXPECT_EQ(dialog.TextEdit().toPlainText(), QStringLiteral("@First\n@Last"));
    dialog.TextEdit().setPlainText(QStringLiteral("@Grade\n@Home"));
    auto* ok = qobject_cast<QPushButton*>(FindDialogItem(&dialog, 1));
    ASSERT_NE(ok, nullptr);
    ok->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(codes.Entries[kTagCodeName].Text, QStringLiteral("@Grade\n@Home"));
    for (int entry = 0; entry < DetailTagCodes::kEntryCount; ++entry) {
        if (entry != kTagCodeName) {
            EXPECT_EQ(codes.Entries[static_cast<std::size_t>(entry)], before.Entries[static_cast<std::size_t>(entry)]);
        }
    }
}

TEST_F(DetailsTagsDialog, EmptyingTheTextKeepsItsFlag)
{
    CDetailsTagsDlg dialog(&codes, fields);
    dialog.TextEdit().clear();
    dialog.accept();
    // An emptied text is stored as empty text with IsNull false, which keeps it distinct from an
    // entry that is null.
    EXPECT_FALSE(codes.Entries[kTagCodeName].IsNull);
    EXPECT_EQ(codes.Entries[kTagCodeName].Text, QString());
}

TEST_F(DetailsTagsDialog, CancelStoresNothing)
{
    const DetailTagCodes before = codes;
    CDetailsTagsDlg dialog(&codes, fields);
    dialog.TextEdit().setPlainText(QStringLiteral("changed"));
    dialog.reject();
    EXPECT_EQ(codes, before);
}

TEST_F(DetailsTagsDialog, InsertingReplacesTheSelectionByABracketedReference)
{
    CDetailsTagsDlg dialog(&codes, fields);
    Focus(dialog);
    ASSERT_EQ(QApplication::focusWidget(), &dialog.TextEdit());
    QTextCursor cursor = dialog.TextEdit().textCursor();
    cursor.setPosition(1);
    // The anchor stays at 1 and the cursor goes to 6, so the @ at position 0 lies outside the
    // selection. It survives in front of the inserted @<Home Room>, which gives the doubled @@.
    cursor.setPosition(6, QTextCursor::KeepAnchor); // "First"
    dialog.TextEdit().setTextCursor(cursor);
    dialog.InsertField(0);
    EXPECT_EQ(dialog.TextEdit().toPlainText(), QStringLiteral("@@<Home Room>\n@Last"));
    // A single undo brings back the replaced word as well, so removal and insertion must form one
    // undo step.
    dialog.TextEdit().undo();
    EXPECT_EQ(dialog.TextEdit().toPlainText(), QStringLiteral("@First\n@Last"));
}

TEST_F(DetailsTagsDialog, NothingIsInsertedWhereTheTextHasNoFocus)
{
    CDetailsTagsDlg dialog(&codes, fields);
    // The dialog was never shown, so its text edit can't have the focus.
    dialog.InsertField(1);
    EXPECT_EQ(dialog.TextEdit().toPlainText(), QStringLiteral("@First\n@Last"));
}

TEST_F(DetailsTagsDialog, WithoutFieldsTheInsertButtonDoesNothing)
{
    CDetailsTagsDlg dialog(&codes, DetailFields());
    Focus(dialog);
    // A menu opened here would wait for a choice and hang the test.
    QTest::mouseClick(&dialog.InsertButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.TextEdit().toPlainText(), QStringLiteral("@First\n@Last"));
}

} // namespace
