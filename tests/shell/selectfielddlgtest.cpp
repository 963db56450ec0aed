// The select-field dialog: what it preselects, the type it shows for a choice, when OK is
// possible and the name it hands back.
#include "shell/controls/menulist.h"
#include "shell/modalrunner.h"
#include "shell/selectfielddlg.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "shell/qstringprinter.h"

#include <gtest/gtest.h>

namespace {

// The list puts "[undefined]" in front, so a field's entry is its position here plus one: Teacher
// is 1, Room Name is 3. The second value is the type: 0 shows as text, 1 as an integer, 5 as
// yes/no, and 9 has no text at all.
std::vector<SelectFieldChoice> Fields()
{
    return {{QStringLiteral("Teacher"), 0}, {QStringLiteral("Grade"), 1}, {QStringLiteral("Room Name"), 0},
            {QStringLiteral("Paid"), 5},    {QStringLiteral("Odd"), 9}};
}

// Clicks the field list and picks the menu entry at index with the keyboard, as a user would.
void ChooseEntry(CMenuList& list, int index)
{
    // Queued before the click, because the click opens the menu and waits for it to close; the
    // lambda runs inside that wait.
    QTimer::singleShot(0, [index] {
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_NE(qobject_cast<QMenu*>(popup), nullptr);
        // The menu opens without an active entry, so entry 0 takes one Down and entry 5 takes six.
        for (int step = 0; step <= index; ++step)
            QTest::keyClick(popup, Qt::Key_Down);
        QTest::keyClick(popup, Qt::Key_Return);
    });
    QTest::mouseClick(&list, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
}

TEST(SelectFieldDlg, UnknownNameLeavesUndefinedCurrentAndOkDisabled)
{
    CSelectFieldDlg dlg(Fields(), QString(), QString(), QStringLiteral("Nowhere"));
    // A name that is not among the fields is not an error: the list stays on entry 0, whose value
    // is 0 and which has no type.
    EXPECT_EQ(dlg.FieldList()->GetValueInt(), 0);
    EXPECT_EQ(dlg.FieldList()->CurrentText(), QStringLiteral("[undefined]"));
    EXPECT_TRUE(dlg.TypeLabel()->text().isEmpty());
    EXPECT_FALSE(dlg.OkButton()->isEnabled());
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Select field"));
}

TEST(SelectFieldDlg, NamePreselectsIgnoringCaseAndEnablesOkForText)
{
    CSelectFieldDlg dlg(Fields(), QStringLiteral("Set from field"), QStringLiteral("Field for names"),
                        QStringLiteral("room name"));
    // "room name" matches the third field, Room Name, despite the different case, which gives
    // value 3.
    EXPECT_EQ(dlg.FieldList()->GetValueInt(), 3);
    EXPECT_EQ(dlg.TypeLabel()->text(), QStringLiteral("text"));
    EXPECT_TRUE(dlg.OkButton()->isEnabled());
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Set from field"));
}

struct TypeCase {
    const char* name;
    // The position in the menu, where 0 is "[undefined]" and the fields start at 1.
    int entry;
    const char* typeText;
    bool okEnabled;
};

class SelectFieldChoiceTypes : public ::testing::TestWithParam<TypeCase> {};

TEST_P(SelectFieldChoiceTypes, ChoiceShowsItsTypeAndOnlyTextAllowsOk)
{
    // With no name to preselect, the dialog starts on "[undefined]", so the type and the button
    // state seen later come from the choice.
    CSelectFieldDlg dlg(Fields(), QString(), QString(), QString());
    dlg.show();
    ChooseEntry(*dlg.FieldList(), GetParam().entry);
    EXPECT_EQ(dlg.TypeLabel()->text(), QString::fromUtf8(GetParam().typeText));
    EXPECT_EQ(dlg.OkButton()->isEnabled(), GetParam().okEnabled);
}

// The last case picks the entry that is already current and must leave OK disabled. The unknown
// type 9 shows an empty label and also keeps OK disabled.
INSTANTIATE_TEST_SUITE_P(Fields, SelectFieldChoiceTypes,
                         ::testing::Values(TypeCase{"Text", 1, "text", true},
                                           TypeCase{"Integer", 2, "integer no.", false},
                                           TypeCase{"YesNo", 4, "yes/no", false},
                                           TypeCase{"UnknownType", 5, "", false},
                                           TypeCase{"Undefined", 0, "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SelectFieldDlg, OkHandsBackTheNameInUpperCase)
{
    // One runner answers both DoModal calls below, so it must live to the end of the test. The
    // static_cast is not checked, so no other kind of dialog may run meanwhile.
    ScopedModalRunner answer([](QDialog& dialog) {
        auto& dlg = static_cast<CSelectFieldDlg&>(dialog);
        dlg.OkButton()->click();
        return dlg.result();
    });
    CSelectFieldDlg dlg(Fields(), QString(), QString(), QStringLiteral("ROOM NAME"));
    ASSERT_EQ(dlg.DoModal(), QDialog::Accepted);
    EXPECT_EQ(dlg.FieldName(), QStringLiteral("ROOM NAME"));

    // The first name was in capitals already; this one is given in lower case for the field
    // Teacher, so the capitals must come from the dialog.
    CSelectFieldDlg mixed(Fields(), QString(), QString(), QStringLiteral("teacher"));
    ASSERT_EQ(mixed.DoModal(), QDialog::Accepted);
    EXPECT_EQ(mixed.FieldName(), QStringLiteral("TEACHER"));
}

TEST(SelectFieldDlg, EmptyListOffersOnlyUndefined)
{
    CSelectFieldDlg dlg({}, QString(), QString(), QStringLiteral("Teacher"));
    ASSERT_EQ(dlg.FieldList()->Items().size(), 1u);
    EXPECT_EQ(dlg.FieldList()->Items().front().text, QStringLiteral("[undefined]"));
    EXPECT_FALSE(dlg.OkButton()->isEnabled());
}

} // namespace
