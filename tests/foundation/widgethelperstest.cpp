/*
 * Tests the helpers that deal with widgets: the exchange of an integer with an edit box and the
 * folder pickers. Widgets need a QApplication, which the fixture makes anew for each of its tests,
 * while the plain conversions run without one. The pickers block until their dialog closes, so the
 * closing has to be scheduled before the call.
 */
#include "foundation/files/browseforfolder.h"
#include "foundation/text/ddxtextint.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

#include <gtest/gtest.h>

namespace {

// An application object for the widgets of one test.
class WidgetTest : public ::testing::Test {
protected:
    void SetUp() override { m_application = std::make_unique<QApplication>(m_argc, m_argv); }
    void TearDown() override { m_application.reset(); }

private:
    // QApplication keeps referring to argc and argv for as long as it lives, so they are members
    // and not locals of SetUp. The name takes 24 characters and the terminating zero.
    int m_argc = 1;
    char m_name[25] = "foundation_helpers_tests";
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QApplication> m_application;
};

// Closes the modal dialog as soon as it is up, as a user leaving it would.
void CloseTheDialogWhenShown()
{
    // The timer fires inside the dialog's own event loop. If no modal dialog is active yet, it
    // schedules itself again.
    QTimer::singleShot(0, [] {
        if (QWidget* dialog = QApplication::activeModalWidget())
            dialog->close();
        else
            CloseTheDialogWhenShown();
    });
}

// Blank text gives the default 7, but text without a number, such as px, gives 0. Digits are read
// up to the first other character, and too large a number stops at the largest int.
TEST(TextInt, MovesBetweenTextAndNumber)
{
    EXPECT_EQ(TextIntFromText("  ", 7), 7);
    EXPECT_EQ(TextIntFromText(" 42px ", 7), 42);
    EXPECT_EQ(TextIntFromText("-3", 7), -3);
    EXPECT_EQ(TextIntFromText("px", 7), 0);
    EXPECT_EQ(TextIntFromText("99999999999", 7), 2147483647);
    EXPECT_EQ(TextIntToText(0, 0, true), "");
    EXPECT_EQ(TextIntToText(0, 0, false), "0");
    EXPECT_EQ(TextIntToText(5, 0, true), "5");
}

TEST_F(WidgetTest, ExchangesAnIntegerWithAnEditBox)
{
    QLineEdit edit;
    int value = 0;
    DDX_TextInt(false, &edit, value, 0, true);
    EXPECT_TRUE(edit.text().isEmpty());
    // The box is empty, so the default 0 comes back. The first argument sets the direction: true
    // reads the box, false fills it.
    DDX_TextInt(true, &edit, value, 0, true);
    EXPECT_EQ(value, 0);
    edit.setText(" 12 ");
    DDX_TextInt(true, &edit, value, 0, true);
    EXPECT_EQ(value, 12);
    DDX_TextInt(false, &edit, value, 0, true);
    EXPECT_EQ(edit.text(), "12");
}

TEST_F(WidgetTest, AFolderPickerLeftWithoutAChoiceGivesTheStartFolder)
{
    QTemporaryDir start;
    ASSERT_TRUE(start.isValid());
    CloseTheDialogWhenShown();
    EXPECT_EQ(BrowseForFolder(nullptr, start.path(), "Folder"), start.path());
    QString output = "untouched";
    CloseTheDialogWhenShown();
    // The false return is what tells leaving the dialog from choosing the start folder.
    // BrowseForFolder returns the same path for both.
    EXPECT_FALSE(BrowseForFolderEx(nullptr, output, start.path(), "Folder"));
    EXPECT_EQ(output, "untouched");
}

} // namespace
