/*
 * Exercises a number field with a drop-down slider: how the pop-up is placed, driven and closed,
 * and how text, value and signals stay in step. SliderButtonTest keeps the button in a shown
 * dialog and logs sliderChanged and sliderClosed as pairs of value and id. A press on the button
 * or Ctrl+Period creates the pop-up as a child of the button; further input goes to the pop-up,
 * which passes its values back until it closes. A closed pop-up is deleted later, so tests that
 * expect it gone call DeliverDeletes first. The remaining tests cover unit formats, CheckText and
 * the exchange of an edit box for the button.
 */
#include "shell/controls/sliderbutton.h"

#include "shell/controls/dialogitem.h"
#include "shell/controls/dialogunits.h"
#include "shell/controls/sliderpopup.h"

#include "foundation/errors/myexception.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QVBoxLayout>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using testing::ElementsAre;

namespace {

constexpr int kId = 1234;

// sendEvent skips Qt's own routing of mouse input to an open pop-up, so the caller names the
// widget that is to receive the event. point is relative to that widget and may lie outside it.
void SendMouse(QWidget* widget, QEvent::Type type, QPoint point, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, point, widget->mapToGlobal(point), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Runs the pending deleteLater() calls, which otherwise wait until control returns to an event
// loop. Pointers to a closed pop-up dangle after this.
void DeliverDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Counts the calls wcSliderButton makes to its virtual hook when typed text gives a number outside
// the range.
class CountingSliderButton : public wcSliderButton {
public:
    int outOfRange = 0;
    void OnValueOutOfRange() override { ++outOfRange; }
};

class SliderButtonTest : public testing::Test {
protected:
    // The recorders are connected after Create and SetRange, so anything those two send stays out
    // of the logs and each test starts with both empty.
    SliderButtonTest()
    {
        dialog.resize(300, 200);
        button.Create(wcSliderButton::kButtonRight, "0", QRect(10, 10, 120, 24), &dialog, kId);
        button.SetRange(0, 100, true);
        QObject::connect(&button, &wcSliderButton::sliderChanged, [this](int value, int id) { changes.push_back({value, id}); });
        QObject::connect(&button, &wcSliderButton::sliderClosed, [this](int value, int id) { closes.push_back({value, id}); });
        dialog.show();
    }

    // Null before the first opening; a closed pop-up is still found until its deferred delete has
    // run.
    wcSliderPopup* Popup() const { return button.findChild<wcSliderPopup*>(); }

    // Presses on the drop-down button and keeps the mouse button down; returns where, in
    // screen coordinates.
    QPoint PressOnButton()
    {
        const QPoint at = button.GetButtonRect().center();
        SendMouse(&button, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        return button.mapToGlobal(at);
    }

    // Opens the pop-up and lets go without moving: it stays open.
    wcSliderPopup* OpenAndRelease()
    {
        // The release goes to the pop-up, a different widget, so the point travels in screen
        // coordinates; it must land where the press did to count as no movement.
        const QPoint pressed = PressOnButton();
        wcSliderPopup* popup = Popup();
        if (popup)
            SendMouse(popup, QEvent::MouseButtonRelease, popup->mapFromGlobal(pressed), Qt::LeftButton, Qt::NoButton);
        return popup;
    }

    // Declared before button and so destroyed after it: a button parented to the dialog takes
    // itself out before the dialog deletes its children.
    QWidget dialog;
    CountingSliderButton button;
    std::vector<std::pair<int, int>> changes;
    std::vector<std::pair<int, int>> closes;
};

TEST_F(SliderButtonTest, PopupOpensWithTheThumbUnderThePointer)
{
    button.SetValue(30);
    const QPoint pressed = PressOnButton();
    wcSliderPopup* popup = Popup();
    ASSERT_NE(popup, nullptr);
    const wcSliderPopup::Geometry geometry = wcSliderPopup::SliderGeometry();
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->GetValue(), 30);
    EXPECT_EQ(popup->size(), QSize(geometry.width, geometry.height));
    // The window is placed to suit the value: its left edge, plus the start of the track, plus the
    // distance of 30 along the track, must add up to the pressed x.
    EXPECT_EQ(popup->x() + geometry.trackStart + popup->ValueToPos(30), pressed.x());
    const QRect buttonRect = button.GetButtonRect();
    // y() + height() is the first row below the button, where QRect::bottom() would give one less.
    // The gap under it is an eighth of the base unit height.
    EXPECT_EQ(popup->y(),
        button.mapToGlobal(QPoint(0, buttonRect.y() + buttonRect.height())).y() + DialogBaseUnits().height() / 8);
}

TEST_F(SliderButtonTest, PlainClickLeavesItOpenAndAClickInsideSetsTheValue)
{
    wcSliderPopup* popup = OpenAndRelease();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(closes.empty());
    const wcSliderPopup::Geometry geometry = wcSliderPopup::SliderGeometry();
    const QPoint inside(geometry.trackStart + geometry.trackLength / 2, geometry.height / 2);
    SendMouse(popup, QEvent::MouseButtonPress, inside, Qt::LeftButton, Qt::LeftButton);
    SendMouse(popup, QEvent::MouseButtonRelease, inside, Qt::LeftButton, Qt::NoButton);
    ASSERT_EQ(Popup(), popup);
    EXPECT_TRUE(closes.empty());
    const int value = popup->GetValue();
    // The middle of the track stands for about 50; the bounds leave room for rounding, as the
    // track length is not fixed here.
    EXPECT_GT(value, 40);
    EXPECT_LT(value, 60);
    EXPECT_THAT(changes, ElementsAre(std::make_pair(value, kId)));
    EXPECT_EQ(button.GetValue(), value);
    EXPECT_EQ(button.text(), QString::number(value));

    QTest::keyClick(popup, Qt::Key_Return);
    EXPECT_THAT(closes, ElementsAre(std::make_pair(value, kId)));
    DeliverDeletes();
    EXPECT_EQ(Popup(), nullptr);
}

TEST_F(SliderButtonTest, DraggingStraightFromTheButtonRunsThroughEveryValueAndClosesOnRelease)
{
    const QPoint pressed = PressOnButton();
    wcSliderPopup* popup = Popup();
    ASSERT_NE(popup, nullptr);
    const wcSliderPopup::Geometry geometry = wcSliderPopup::SliderGeometry();
    const int startX = popup->mapFromGlobal(pressed).x();
    // The button holds 0, so the thumb under the pointer stands at the very start of the track.
    ASSERT_EQ(startX, geometry.trackStart);
    // Moves one pixel at a time and three beyond the end, where the value must stay at 100 without
    // being reported again; the strictly rising check below would catch a repeat.
    for (int x = startX; x <= geometry.trackStart + geometry.trackLength + 3; ++x)
        SendMouse(popup, QEvent::MouseMove, QPoint(x, geometry.height / 2), Qt::NoButton, Qt::LeftButton);
    ASSERT_FALSE(changes.empty());
    for (std::size_t i = 1; i < changes.size(); ++i)
        EXPECT_GT(changes[i].first, changes[i - 1].first);
    EXPECT_EQ(changes.back().first, 100);
    // A track longer than the range reaches every value; a shorter one gives each pixel a value
    // of its own.
    if (geometry.trackLength >= 100) {
        // 100 reports and not 101: the drag starts on 0, which is no change, so they run from 1 to
        // 100.
        ASSERT_EQ(changes.size(), 100u);
        EXPECT_EQ(changes.front().first, 1);
    } else {
        // A track of 50 pixels, for example, gives 50 reports, because its pixel 0 holds the
        // starting value.
        EXPECT_EQ(changes.size(), static_cast<std::size_t>(geometry.trackLength));
    }
    EXPECT_TRUE(closes.empty());
    // Lets go far to the left of the last move. The close must still carry 100, so the position of
    // this release is not taken as a value.
    SendMouse(popup, QEvent::MouseButtonRelease, QPoint(startX + 10, 5), Qt::LeftButton, Qt::NoButton);
    EXPECT_THAT(closes, ElementsAre(std::make_pair(100, kId)));
}

TEST_F(SliderButtonTest, KeysMoveTheValueWithinTheRange)
{
    QTest::keyClick(&button, Qt::Key_Period, Qt::ControlModifier);
    wcSliderPopup* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(button.text(), "0");
    QTest::keyClick(popup, Qt::Key_End);
    QTest::keyClick(popup, Qt::Key_Home);
    QTest::keyClick(popup, Qt::Key_Right);
    QTest::keyClick(popup, Qt::Key_Left);
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Up);
    // Six keys give five changes. End gives 100, Home 0, Right 1 and Left 0; Down is already at
    // the bottom and reports nothing, and Up then gives 1.
    EXPECT_THAT(changes,
        ElementsAre(std::make_pair(100, kId), std::make_pair(0, kId), std::make_pair(1, kId), std::make_pair(0, kId),
            std::make_pair(1, kId)));
    EXPECT_EQ(button.text(), "1");
    // Opened from the keyboard it stays open after a release.
    SendMouse(popup, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::LeftButton, Qt::NoButton);
    EXPECT_TRUE(closes.empty());
}

TEST_F(SliderButtonTest, OpeningClampsTheTypedValueFirst)
{
    button.SetRange(0, 100, false);
    button.clear();
    QTest::keyClicks(&button, "250");
    EXPECT_EQ(button.text(), "250");
    // Typing left 250 in the field; opening brings it to 100 there as well, so field and pop-up
    // start from the same value.
    QTest::keyClick(&button, Qt::Key_Period, Qt::ControlModifier);
    EXPECT_EQ(button.text(), "100");
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(Popup()->GetValue(), 100);
}

TEST_F(SliderButtonTest, WithTheButtonHiddenNoPopupOpens)
{
    // Read while the button is still shown, because its rectangle is empty afterwards.
    const int right = button.GetButtonRect().center().x();
    button.SetButtonStyle(0);
    EXPECT_TRUE(button.GetButtonRect().isEmpty());
    EXPECT_EQ(button.textMargins(), QMargins());
    SendMouse(&button, QEvent::MouseButtonPress, QPoint(right, 12), Qt::LeftButton, Qt::LeftButton);
    SendMouse(&button, QEvent::MouseButtonRelease, QPoint(right, 12), Qt::LeftButton, Qt::NoButton);
    QTest::keyClick(&button, Qt::Key_Period, Qt::ControlModifier);
    EXPECT_EQ(Popup(), nullptr);
}

TEST_F(SliderButtonTest, ButtonSitsOnItsSide)
{
    const QRect right = button.GetButtonRect();
    // Integer arithmetic rounds down: a height of 21 gives 168 / 10 = 16.
    EXPECT_EQ(right.width(), right.height() * 8 / 10);
    EXPECT_GT(right.left(), button.width() / 2);
    // The text margin is as wide as the button, which keeps the text from running under it.
    EXPECT_EQ(button.textMargins().right(), right.width());

    wcSliderButton left;
    left.Create(wcSliderButton::kButtonLeft, "0", QRect(10, 50, 120, 24), &dialog, kId + 1);
    EXPECT_LT(left.GetButtonRect().right(), left.width() / 2);
    EXPECT_EQ(left.textMargins().left(), left.GetButtonRect().width());
}

TEST_F(SliderButtonTest, TypedValuesOutsideTheSliderRangeAreNotReported)
{
    button.clear();
    // Has to follow clear(), so that a change reported for the emptied field does not count.
    changes.clear();
    QTest::keyClicks(&button, "250");
    // The keys make 2, 25 and 250. The last lies outside 0 to 100, so it calls the hook once,
    // sends no change and leaves the value at 25.
    EXPECT_THAT(changes, ElementsAre(std::make_pair(2, kId), std::make_pair(25, kId)));
    EXPECT_EQ(button.outOfRange, 1);
    EXPECT_EQ(button.GetValue(), 25);
}

TEST_F(SliderButtonTest, SetValueOutsideTheRangeIsIgnored)
{
    button.SetValue(40);
    // Refused, not clamped: 140 leaves 40 standing and does not become 100.
    button.SetValue(140);
    EXPECT_EQ(button.GetValue(), 40);
    EXPECT_EQ(button.text(), "40");
}

// One way of closing an open pop-up; name becomes part of the test name, so it must be unique and
// hold only letters, digits or underscores.
struct CloseCase {
    const char* name;
    std::function<void(wcSliderPopup*)> input;
};

// WithParamInterface adds the parameter alone, since SliderButtonTest already derives from
// testing::Test; TestWithParam would bring in a second Test base.
class SliderPopupClosing : public SliderButtonTest, public testing::WithParamInterface<CloseCase> {};

TEST_P(SliderPopupClosing, ClosesOnceWithItsValue)
{
    button.SetValue(20);
    wcSliderPopup* popup = OpenAndRelease();
    ASSERT_NE(popup, nullptr);
    GetParam().input(popup);
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_EQ(closes.front().second, kId);
    // Compared with the pop-up's own value and not with 20, because DragInside moves the thumb.
    // The read must come before DeliverDeletes, which frees popup.
    EXPECT_EQ(closes.front().first, popup->GetValue());
    DeliverDeletes();
    EXPECT_EQ(Popup(), nullptr);
}

void Key(wcSliderPopup* popup, Qt::Key key)
{
    QTest::keyClick(popup, key);
}

INSTANTIATE_TEST_SUITE_P(Cases, SliderPopupClosing,
    testing::Values(CloseCase{"Enter", [](wcSliderPopup* p) { Key(p, Qt::Key_Return); }},
        CloseCase{"Escape", [](wcSliderPopup* p) { Key(p, Qt::Key_Escape); }},
        CloseCase{"Space", [](wcSliderPopup* p) { Key(p, Qt::Key_Space); }},
        CloseCase{"DoubleClick",
            [](wcSliderPopup* p) {
                SendMouse(p, QEvent::MouseButtonDblClick, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
            }},
        CloseCase{"ClickOutside",
            [](wcSliderPopup* p) {
                // Left of and below the pop-up, given in its own coordinates: a press outside
                // still arrives at the pop-up.
                SendMouse(p, QEvent::MouseButtonPress, QPoint(-20, p->height() + 20), Qt::LeftButton, Qt::LeftButton);
            }},
        CloseCase{"DragInside",
            [](wcSliderPopup* p) {
                // Four pixels of movement with the button held make this a drag, which closes on
                // release; a press and release at one point inside leave the pop-up open.
                SendMouse(p, QEvent::MouseButtonPress, QPoint(p->width() / 2, 5), Qt::LeftButton, Qt::LeftButton);
                SendMouse(p, QEvent::MouseMove, QPoint(p->width() / 2 + 4, 5), Qt::NoButton, Qt::LeftButton);
                SendMouse(p, QEvent::MouseButtonRelease, QPoint(p->width() / 2 + 4, 5), Qt::LeftButton, Qt::NoButton);
            }},
        CloseCase{"LeavingTheApplication",
            [](wcSliderPopup*) {
                // Goes to the application object and not to the pop-up, so closing depends on
                // application events being watched.
                QEvent deactivate(QEvent::ApplicationDeactivate);
                QApplication::sendEvent(qApp, &deactivate);
            }}),
    [](const testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

struct FormatCase {
    const char* name;
    // A factory and not a widget, because a widget cannot be copied into a parameter and must not
    // be made before the QApplication exists.
    std::function<std::unique_ptr<wcSliderButton>()> make;
    int minimum;
    int value;
    const char16_t* expected;
};

class SliderButtonFormats : public testing::TestWithParam<FormatCase> {};

TEST_P(SliderButtonFormats, ShowsTheValueWithItsUnit)
{
    const std::unique_ptr<wcSliderButton> button = GetParam().make();
    button->SetRange(GetParam().minimum, 360, true);
    button->SetValue(GetParam().value);
    EXPECT_EQ(button->text(), QString::fromUtf16(GetParam().expected));
    // The value must come back from the text in spite of the plus or unit sign.
    EXPECT_EQ(button->ReadValue(), GetParam().value);
}

// The result is owned through the base class; QObject's virtual destructor makes deleting the
// derived button that way correct.
template <class Kind>
std::unique_ptr<wcSliderButton> Make()
{
    return std::make_unique<Kind>();
}

// The minimum decides on the plus sign: 45 shows as 45° from 0 and as +45° from -180.
// wcSliderButton_Dimension is the exception, showing 5 without a plus although its minimum is -10.
INSTANTIATE_TEST_SUITE_P(Cases, SliderButtonFormats,
    testing::Values(FormatCase{"Degrees", Make<wcSliderButton_Degrees>, 0, 45, u"45\u00B0"},
        FormatCase{"SignedDegrees", Make<wcSliderButton_Degrees>, -180, 45, u"+45\u00B0"},
        FormatCase{"Percent", Make<wcSliderButton_Percent>, 0, 50, u"50%"},
        FormatCase{"SignedPercent", Make<wcSliderButton_Percent>, -100, -50, u"-50%"},
        FormatCase{"Dimension", Make<wcSliderButton_Dimension>, -10, 5, u"5"},
        FormatCase{"PlainSigned", Make<wcSliderButton>, -10, 5, u"+5"}),
    [](const testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

struct CheckCase {
    const char* name;
    const char* text;
    int expected;
};

class SliderButtonCheckText : public testing::TestWithParam<CheckCase> {};

TEST_P(SliderButtonCheckText, TellsWhatTheTextHolds)
{
    wcSliderButton button;
    button.SetRange(0, 100, false);
    button.setText(GetParam().text);
    EXPECT_EQ(button.CheckText(), GetParam().expected);
}

// 0 means a whole number within the range, spaces around it allowed, and 1 a number outside it,
// even one too large for an int. 2 means text that is not a whole number, the empty text included,
// and 3 a sign with no digits yet.
INSTANTIATE_TEST_SUITE_P(Cases, SliderButtonCheckText,
    testing::Values(CheckCase{"InRange", "42", 0}, CheckCase{"SpacesAround", " 7 ", 0},
        CheckCase{"AboveRange", "250", 1}, CheckCase{"BelowRange", "-5", 1}, CheckCase{"Huge", "99999999999999", 1},
        CheckCase{"TrailingText", "4x", 2}, CheckCase{"Empty", "", 2}, CheckCase{"NoDigits", "abc", 2},
        CheckCase{"LonePlus", "+", 3}, CheckCase{"LoneMinus", "-", 3}),
    [](const testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

TEST(DDX_SliderButton, TakesThePlaceOfTheEditBoxOnce)
{
    QWidget dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* edit = new QLineEdit("30");
    SetDialogItemId(edit, 1001);
    layout->addWidget(edit);
    wcSliderButton_Degrees button;
    button.SetRange(0, 359, true);

    DDX_SliderButton(&dialog, 1001, button, wcSliderButton::kButtonLeft);
    EXPECT_EQ(FindDialogItem(&dialog, 1001), &button);
    EXPECT_EQ(button.parentWidget(), &dialog);
    EXPECT_GE(layout->indexOf(&button), 0);
    // indexOf compares pointers without reading through them, so edit can be passed whatever has
    // become of the box.
    EXPECT_EQ(layout->indexOf(edit), -1);
    // The text comes over as it stood in the edit box, with no degree sign added.
    EXPECT_EQ(button.text(), "30");
    EXPECT_LT(button.GetButtonRect().left(), button.width() / 2);

    // The edit box is already replaced, so this call must neither throw nor add the button again.
    // A second layout item would make count() 2 while indexOf still gave 0.
    DDX_SliderButton(&dialog, 1001, button, wcSliderButton::kButtonLeft);
    EXPECT_EQ(layout->indexOf(&button), layout->count() - 1);
    DeliverDeletes();
}

TEST(DDX_SliderButton, ThrowsWithoutAnEditBoxOfThatId)
{
    QWidget dialog;
    wcSliderButton button;
    EXPECT_THROW(DDX_SliderButton(&dialog, 1001, button, wcSliderButton::kButtonRight), CMyException);
}

} // namespace
