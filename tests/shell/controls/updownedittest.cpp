/*
 * Checks a number field that steps, wraps, clamps and formats its value. Most behaviour runs
 * through a table: Apply turns short strings into key, wheel, focus and text input, and the test
 * compares only the final text. The other tests call ApplyValue, ShowValue, ParseValue and
 * FormatValue directly for results the table cannot show, such as a refusal or the caret position.
 * The range must be set before any text, because it decides both what is accepted and whether a
 * plus sign is shown.
 */
#include "shell/controls/updownedit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

// Sends the focus event directly, so the field need not be shown or have had the focus.
void LeaveField(QWidget* widget)
{
    QFocusEvent event(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(widget, &event);
}

// Passes delta as the vertical angle, where 120 is one notch. QWidget's own handler ignores wheel
// events, so true means the field took this one.
bool Wheel(QWidget* widget, int delta)
{
    QWheelEvent event(QPointF(5, 5), widget->mapToGlobal(QPoint(5, 5)), QPoint(), QPoint(0, delta), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
    return event.isAccepted();
}

// One input: "key:Up", "key:Down", "key:Enter", "type:<chars>", "set:<text>", "wheel:<delta>",
// "leave".
void Apply(CUpDownEdit& edit, const std::string& input)
{
    const auto colon = input.find(':');
    const std::string kind = input.substr(0, colon);
    // Without the test for npos, "leave" would become its own argument, since npos + 1 is 0.
    // "set:" gives an empty argument and so empties the field.
    const QString argument = colon == std::string::npos ? QString() : QString::fromStdString(input.substr(colon + 1));
    if (kind == "key")
        QTest::keyClick(&edit, argument == "Up" ? Qt::Key_Up : argument == "Down" ? Qt::Key_Down : Qt::Key_Return);
    else if (kind == "type")
        QTest::keyClicks(&edit, argument);
    else if (kind == "set")
        edit.SetWindowText(argument);
    else if (kind == "wheel")
        Wheel(&edit, argument.toInt());
    else if (kind == "leave")
        LeaveField(&edit);
    else
        FAIL() << "unknown input " << input;
}

// One field set-up, the inputs applied to it in order, and the text it must end with.
struct EditCase {
    const char* name;
    int minimum;
    int maximum;
    int step;
    bool wrap;
    std::vector<std::string> inputs;
    const char* expected;
};

class UpDownEditInput : public testing::TestWithParam<EditCase> {};

TEST_P(UpDownEditInput, EndsWithTheCanonicalText)
{
    CUpDownEdit edit;
    edit.SetRange(GetParam().minimum, GetParam().maximum, GetParam().step);
    edit.SetWrap(GetParam().wrap);
    for (const std::string& input : GetParam().inputs)
        Apply(edit, input);
    EXPECT_EQ(edit.text().toStdString(), GetParam().expected);
}

// Typed text is checked on Enter or on leaving, while text set from code is reformatted at once if
// in range and otherwise kept until then. Wrapping takes 725 to 725 - 2 * 360 = 5. A step past the
// end is refused and not clamped: 98 + 5 leaves 98. A sign the range allows starts a new number,
// and one it does not allow is dropped. Star steps up and slash down, so two stars and a slash
// take 10 to 11.
INSTANTIATE_TEST_SUITE_P(Cases, UpDownEditInput,
    testing::Values(EditCase{"UpAtTopStays", -10, 10, 1, false, {"set:10", "key:Up"}, "+10"},
        EditCase{"UpSteps", -10, 10, 1, false, {"set:-3", "key:Up"}, "-2"},
        EditCase{"TypedAboveRangeClampedOnLeaving", -10, 10, 1, false, {"set:", "type:15", "leave"}, "+10"},
        EditCase{"TextFromCodeOutOfRangeKept", -10, 10, 1, false, {"set:15"}, "15"},
        EditCase{"TextFromCodeOutOfRangeClampedOnLeaving", -10, 10, 1, false, {"set:15", "leave"}, "+10"},
        EditCase{"TextFromCodeInRangeMadeCanonical", -10, 10, 1, false, {"set:5"}, "+5"},
        EditCase{"NoPlusWithoutNegatives", 0, 10, 1, false, {"set:5"}, "5"},
        EditCase{"WrapDownFromBottom", 0, 359, 1, true, {"set:0", "key:Down"}, "359"},
        EditCase{"WrapTypedOnEnter", 0, 359, 1, true, {"set:", "type:725", "key:Enter"}, "5"},
        EditCase{"MinusIgnoredWithoutNegatives", 0, 100, 1, false, {"set:42", "type:-"}, "42"},
        EditCase{"PlusIgnoredWithoutPositives", -100, 0, 1, false, {"set:-5", "type:+"}, "-5"},
        EditCase{"MinusStartsANewNumber", -10, 10, 1, false, {"set:7", "type:-3"}, "-3"},
        EditCase{"PlusStartsANewNumber", -10, 10, 1, false, {"set:-7", "type:+"}, "+"},
        EditCase{"PointEmpties", 0, 100, 1, false, {"set:42", "type:."}, ""},
        EditCase{"LettersSwallowed", 0, 100, 1, false, {"set:42", "type:ab"}, "42"},
        EditCase{"StarAndSlashStep", 0, 100, 1, false, {"set:10", "type:**/"}, "11"},
        EditCase{"WheelNotchOf240StepsTwice", 0, 100, 1, false, {"set:10", "wheel:240"}, "12"},
        EditCase{"WheelDownSteps", 0, 100, 1, false, {"set:10", "wheel:-120"}, "9"},
        EditCase{"StepOfFive", 0, 100, 5, false, {"set:10", "key:Up"}, "15"},
        EditCase{"StepPastEndRefused", 0, 100, 5, false, {"set:98", "key:Up"}, "98"},
        EditCase{"UnitSignParsed", 0, 100, 1, false, {"set:45\u00B0", "key:Up"}, "46"}),
    [](const testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

TEST(UpDownEdit, WrapBelowBottomGoesToTheTop)
{
    CUpDownEdit edit;
    edit.SetRange(0, 359, 1);
    edit.SetWrap(true);
    EXPECT_TRUE(edit.ApplyValue(-1, false));
    EXPECT_EQ(edit.text(), "359");
    // -361 + 2 * 360 is 359. The remainder operator alone would give -1 here, so values more than
    // one turn below the bottom need their own check.
    EXPECT_TRUE(edit.ApplyValue(-361, false));
    EXPECT_EQ(edit.text(), "359");
    EXPECT_TRUE(edit.ApplyValue(720, false));
    EXPECT_EQ(edit.text(), "0");
}

TEST(UpDownEdit, OutOfRangeRefusedUnlessForced)
{
    CUpDownEdit edit;
    edit.SetRange(1, 100, 1);
    edit.SetWindowText("50");
    // Unforced, a value outside the range returns false and leaves the text alone; forced, it goes
    // to the nearer end.
    EXPECT_FALSE(edit.ApplyValue(0, false));
    EXPECT_EQ(edit.text(), "50");
    EXPECT_TRUE(edit.ApplyValue(0, true));
    EXPECT_EQ(edit.text(), "1");
    EXPECT_TRUE(edit.ApplyValue(INT_MAX, true));
    EXPECT_EQ(edit.text(), "100");
}

TEST(UpDownEdit, EndsTheWrongWayRoundDoNotWrap)
{
    CUpDownEdit edit;
    // 9 - 10 + 1 makes a span of 0, which wrapping would have to divide by. The value is clamped
    // instead and ends at 9.
    edit.SetRange(10, 9, 1);
    edit.SetWrap(true);
    EXPECT_TRUE(edit.ApplyValue(20, true));
    EXPECT_EQ(edit.text(), "9");
}

TEST(UpDownEdit, WithoutRangeEveryValueStands)
{
    CUpDownEdit edit;
    // The argument is the step: Up takes 500 to 510.
    edit.SetNoRange(10);
    edit.SetWindowText("500");
    QTest::keyClick(&edit, Qt::Key_Up);
    EXPECT_EQ(edit.text(), "510");
    // Another step of 10 would overflow an int, so the value has to stay where it is.
    edit.SetWindowText(QString::number(INT_MAX));
    QTest::keyClick(&edit, Qt::Key_Up);
    EXPECT_EQ(edit.ReadValue(), INT_MAX);
}

TEST(UpDownEdit, SignReplacesASelectionAndLeavesTheCaretAfterIt)
{
    CUpDownEdit edit;
    edit.SetRange(-10, 10, 1);
    edit.SetWindowText("7");
    edit.selectAll();
    QTest::keyClick(&edit, '-');
    EXPECT_EQ(edit.text(), "-");
    // With the caret behind the sign and nothing selected, the next digit is appended and does not
    // overwrite the sign.
    EXPECT_EQ(edit.cursorPosition(), 1);
    EXPECT_FALSE(edit.hasSelectedText());
}

TEST(UpDownEdit, ShowValueIsNotChecked)
{
    CUpDownEdit edit;
    edit.SetRange(-10, 10, 1);
    // The value goes past the upper end of 10 unclamped but is still formatted by the range, which
    // allows negatives and so adds the plus.
    edit.ShowValue(500);
    EXPECT_EQ(edit.text(), "+500");
    EXPECT_EQ(edit.ReadValue(), 500);
}

TEST(UpDownEdit, WheelIsHandled)
{
    CUpDownEdit edit;
    EXPECT_TRUE(Wheel(&edit, 120));
}

struct ParseCase {
    const char* name;
    const char16_t* text;
    int expected;
};

class UpDownEditParse : public testing::TestWithParam<ParseCase> {};

TEST_P(UpDownEditParse, ReadsTheLeadingInteger)
{
    CUpDownEdit edit;
    EXPECT_EQ(edit.ParseValue(QString::fromUtf16(GetParam().text)), GetParam().expected);
}

// Reading stops at the first character that is not part of the number, so unit signs do no harm.
// Text without digits gives 0, the same as a real 0, and numbers too large for an int stop at
// INT_MAX or INT_MIN.
INSTANTIATE_TEST_SUITE_P(Cases, UpDownEditParse,
    testing::Values(ParseCase{"Plain", u"42", 42}, ParseCase{"DegreeSign", u"45\u00B0", 45},
        ParseCase{"PercentSign", u"-12%", -12}, ParseCase{"LeadingSpace", u"  +7", 7}, ParseCase{"Letters", u"abc", 0},
        ParseCase{"Empty", u"", 0}, ParseCase{"LoneSign", u"-", 0},
        ParseCase{"TooLarge", u"99999999999", INT_MAX}, ParseCase{"TooSmall", u"-99999999999", INT_MIN}),
    [](const testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

TEST(UpDownEdit, FormatsWithPlusOnlyWhenNegativesAreAllowed)
{
    CUpDownEdit edit;
    edit.SetRange(-5, 5, 1);
    EXPECT_EQ(edit.FormatValue(5), "+5");
    // Zero takes no plus, even where negatives are allowed.
    EXPECT_EQ(edit.FormatValue(0), "0");
    EXPECT_EQ(edit.FormatValue(-3), "-3");
    // FormatValue goes by the range in force at the call, so the same 5 now loses its plus.
    edit.SetRange(0, 5, 1);
    EXPECT_EQ(edit.FormatValue(5), "5");
}

} // namespace
