/*
 * Covers the visibility notices and active view of a child frame, the byte form of a window
 * placement, and an event handler that throws. The frame tests build real widget trees, because
 * visibility and focus depend on the parents and on the window being active. The handler test
 * takes its message list from its fixture's base class.
 */
#include "frametestsupport.h"

#include "shell/frame/childframe.h"
#include "shell/frame/tavikqtapplication.h"
#include "shell/frame/windowstate.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <stdexcept>

namespace {

// Counts the notifications, since isVisible() alone cannot tell one OnShow call from two.
class CountingFrame : public CChildFrame {
public:
    int shows = 0;
    int hides = 0;

protected:
    void OnShow() override { ++shows; }
    void OnHide() override { ++hides; }
};

TEST(ChildFrame, StaysHiddenUntilShownAndTellsEachChangeOnce)
{
    QWidget frame;
    // isVisible() needs every ancestor to be visible too, so with a hidden parent the check after
    // ShowFrame would fail.
    frame.show();
    CountingFrame pane;
    ASSERT_TRUE(pane.CreatePane(&frame, QRect(0, 0, 200, 100), 3));
    EXPECT_FALSE(pane.isVisible());
    EXPECT_EQ(pane.GetChildId(), 3);
    EXPECT_EQ(pane.parentWidget(), &frame);

    pane.ShowFrame();
    // The repeated call changes nothing and must not notify again, so shows stays at 1; the
    // doubled HideFrame below follows the same rule.
    pane.ShowFrame();
    EXPECT_TRUE(pane.isVisible());
    EXPECT_EQ(pane.shows, 1);
    pane.HideFrame();
    pane.HideFrame();
    EXPECT_FALSE(pane.isVisible());
    EXPECT_EQ(pane.hides, 1);
    EXPECT_EQ(pane.GetMenuId(), 0u);
}

// A view: a command target with a field of its own.
class FieldView : public QWidget, public CCmdTarget {
public:
    // The line edit takes the focus, not the view itself, so the view has to be found from a
    // descendant.
    explicit FieldView(QWidget* parent)
        : QWidget(parent)
        , field(new QLineEdit(this))
    {
        (new QVBoxLayout(this))->addWidget(field);
    }
    QLineEdit* field;
};

TEST(ChildFrame, TheActiveViewIsTheOneSetOrTheLastViewThatTookTheFocus)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* pane = new CChildFrame;
    layout->addWidget(pane);
    auto* outside = new QLineEdit(&window);
    layout->addWidget(outside);
    auto* client = new QWidget;
    auto* clientLayout = new QVBoxLayout(client);
    auto* first = new FieldView(client);
    auto* second = new FieldView(client);
    auto* plain = new QLineEdit(client);
    for (QWidget* widget : {static_cast<QWidget*>(first), static_cast<QWidget*>(second), static_cast<QWidget*>(plain)})
        clientLayout->addWidget(widget);
    pane->setCentralWidget(client);
    pane->show();
    window.show();
    QApplication::setActiveWindow(&window);
    // setFocus() moves the application's focus only within an active window, so the test stops
    // here if activation never comes.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(pane->GetActiveView(), nullptr);

    second->field->setFocus();
    EXPECT_EQ(pane->GetActiveView(), second);
    // Neither widget replaces the remembered view: plain lies in the pane but is no CCmdTarget,
    // and outside lies beyond the pane.
    plain->setFocus();
    outside->setFocus();
    EXPECT_EQ(pane->GetActiveView(), second) << "focus outside the views leaves the view";

    pane->SetActiveView(first);
    EXPECT_EQ(pane->GetActiveView(), first);
    // Focus on plain left the view alone, but setting plain explicitly clears it.
    pane->SetActiveView(plain);
    EXPECT_EQ(pane->GetActiveView(), nullptr) << "a widget that takes no commands is no view";
}

TEST(WindowPlacement, IsTheFortyFourByteRecord)
{
    WINDOWPLACEMENT placement;
    placement.length = 44;
    placement.flags = 2;
    placement.showCmd = SW_SHOWMAXIMIZED;
    placement.ptMinPosition = {-1, -1};
    placement.ptMaxPosition = {-8, -8};
    placement.rcNormalPosition = {10, 20, 1034, 788};
    const QByteArray bytes = PlacementToBytes(placement);
    ASSERT_EQ(bytes.size(), 44);
    // Length 44 (0x2c), flags 2 and showCmd 3, each as a little-endian 32-bit value. The explicit
    // size is needed because the literal contains zero bytes.
    EXPECT_EQ(bytes.left(12), QByteArray("\x2c\0\0\0\x02\0\0\0\x03\0\0\0", 12));
    // Offset 20 is ptMaxPosition.x: three 4-byte fields and the 8-byte ptMinPosition come before
    // it. In two's complement -8 is f8 ff ff ff.
    EXPECT_EQ(bytes.mid(20, 4), QByteArray("\xf8\xff\xff\xff", 4));
    // The bottom edge comes last: 788 is 0x0314.
    EXPECT_EQ(bytes.right(4), QByteArray("\x14\x03\0\0", 4));

    WINDOWPLACEMENT back;
    ASSERT_TRUE(PlacementFromBytes(bytes, back));
    EXPECT_EQ(PlacementToBytes(back), bytes);
    // The size must match exactly, so both 43 and 45 bytes are refused.
    EXPECT_FALSE(PlacementFromBytes(bytes.left(43), back));
    EXPECT_FALSE(PlacementFromBytes(bytes + QByteArray(1, '\0'), back));
}

// A receiver whose handler fails.
class FailingReceiver : public QObject {
protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::User)
            throw std::runtime_error("the handler failed");
        return QObject::event(event);
    }
};

class HandlerFailure : public FrameTest {};

TEST_F(HandlerFailure, IsShownAndTheProgramGoesOn)
{
    FailingReceiver receiver;
    QEvent event(QEvent::User);
    // The exception does not leave sendEvent: the call returns false and the exception's text
    // arrives in m_messages.
    EXPECT_FALSE(QCoreApplication::sendEvent(&receiver, &event));
    EXPECT_EQ(m_messages, QStringList({"the handler failed"}));
    QEvent again(QEvent::User);
    QCoreApplication::sendEvent(&receiver, &again);
    EXPECT_EQ(m_messages.size(), 2);
}

} // namespace
