/*
 * Drives CDragDropTarget with hand-made Qt drag events and checks both directions: which virtual
 * methods the owner hears, in what order and where, and which action and acceptance go back to the
 * drag source. The fixture builds an event, sends it straight to the window and keeps the
 * resulting action in lastAction. DropWindow answers from its public fields and writes enters,
 * moves, leaves and drops into log. Register has to come before the first event, and the answer
 * fields can be changed in the middle of a drag to steer the next event alone.
 */
#include "shell/controls/dragdroptarget.h"

#include "shell/controls/clipboardformat.h"
#include "shell/controls/mousekeyflags.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using testing::ElementsAre;

namespace {

std::string At(const char* what, const QPoint& point)
{
    return std::string(what) + " " + std::to_string(point.x()) + "," + std::to_string(point.y());
}

// A window that takes drops through the mix-in and writes down what it is asked.
class DropWindow : public QWidget, public CDragDropTarget {
public:
    DROPEFFECT enterAnswer = DROPEFFECT_COPY;
    DROPEFFECT overAnswer = DROPEFFECT_COPY;
    // With DROPEFFECT_NONE the scroll hook has no say and OnDragOver is asked; another answer
    // takes the place of OnDragOver's.
    DROPEFFECT scrollAnswer = DROPEFFECT_NONE;
    bool dropAnswer = true;

    std::vector<std::string> log;
    QByteArray droppedBytes;
    DROPEFFECT droppedEffect = DROPEFFECT_NONE;
    // Overwritten by enter and over alike, so a test has to read it before it sends the next
    // event.
    unsigned lastKeyState = 0;

    bool OnDrop(QWidget* window, const QMimeData* data, DROPEFFECT effect, const QPoint& point) override
    {
        EXPECT_EQ(window, this);
        log.push_back(At("drop", point));
        // Read under the same MIME name the fixture stores, so equal bytes prove that the source's
        // data came through.
        droppedBytes = data->data(ClipboardFormatMimeType("vq_qel_ImageIDs"));
        droppedEffect = effect;
        return dropAnswer;
    }
    DROPEFFECT OnDragEnter(QWidget*, const QMimeData*, unsigned keyState, const QPoint& point) override
    {
        log.push_back(At("enter", point));
        lastKeyState = keyState;
        return enterAnswer;
    }
    void OnDragLeave(QWidget*) override { log.push_back("leave"); }
    DROPEFFECT OnDragOver(QWidget*, const QMimeData*, unsigned keyState, const QPoint& point) override
    {
        log.push_back(At("over", point));
        lastKeyState = keyState;
        return overAnswer;
    }
    // Writes nothing to log, so a move settled here shows only by its "over" entry not being
    // there.
    DROPEFFECT OnDragScroll(QWidget*, unsigned, const QPoint&) override { return scrollAnswer; }
};

// A window that overrides nothing.
class PlainDropWindow : public QWidget, public CDragDropTarget {};

class DragDropTargetTest : public testing::Test {
protected:
    DragDropTargetTest() { data.setData(ClipboardFormatMimeType("vq_qel_ImageIDs"), QByteArray("\x01\x02\x03", 3)); }

    // Drags begin with an enter; each test ends its drag with a drop or a leave.
    bool Enter(QWidget* window, QPoint point, Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction,
        Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QDragEnterEvent event(point, actions, &data, Qt::LeftButton, modifiers);
        QApplication::sendEvent(window, &event);
        // sendEvent returns after the handlers have run, so the event already carries the answer.
        lastAction = event.dropAction();
        return event.isAccepted();
    }
    bool Move(QWidget* window, QPoint point, Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction)
    {
        QDragMoveEvent event(point, actions, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &event);
        lastAction = event.dropAction();
        return event.isAccepted();
    }
    bool Drop(QWidget* window, QPoint point, Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction)
    {
        QDropEvent event(point, actions, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &event);
        lastAction = event.dropAction();
        return event.isAccepted();
    }
    void Leave(QWidget* window)
    {
        QDragLeaveEvent event;
        QApplication::sendEvent(window, &event);
    }

    // The events hold only a pointer to this object, which therefore has to outlive them.
    QMimeData data;
    Qt::DropAction lastAction = Qt::IgnoreAction;
};

TEST_F(DragDropTargetTest, DropReachesTheOwnerWithItsData)
{
    DropWindow window;
    ASSERT_TRUE(window.Register(&window));
    EXPECT_TRUE(Enter(&window, QPoint(5, 6), Qt::CopyAction | Qt::MoveAction, Qt::ControlModifier | Qt::AltModifier));
    // Checked before Move, whose event has no modifiers and would replace the stored state. The
    // left button comes from the event that Enter builds.
    EXPECT_EQ(window.lastKeyState, MK_LBUTTON | MK_CONTROL | MK_ALT);
    EXPECT_TRUE(Move(&window, QPoint(7, 8)));
    EXPECT_EQ(lastAction, Qt::CopyAction);
    EXPECT_TRUE(Drop(&window, QPoint(9, 10)));
    EXPECT_EQ(lastAction, Qt::CopyAction);
    // The second "over" belongs to the drop: the owner is asked again at the drop point before
    // OnDrop is called.
    EXPECT_THAT(window.log, ElementsAre("enter 5,6", "over 7,8", "over 9,10", "drop 9,10"));
    EXPECT_EQ(window.droppedBytes, QByteArray("\x01\x02\x03", 3));
    EXPECT_EQ(window.droppedEffect, DROPEFFECT_COPY);
}

TEST_F(DragDropTargetTest, OwnerThatOverridesNothingRefusesEveryDrop)
{
    PlainDropWindow window;
    ASSERT_TRUE(window.Register(&window));
    // The result is left unchecked here; the refusal is judged on the move and the drop.
    Enter(&window, QPoint(1, 1));
    EXPECT_FALSE(Move(&window, QPoint(2, 2)));
    EXPECT_EQ(lastAction, Qt::IgnoreAction);
    EXPECT_FALSE(Drop(&window, QPoint(2, 2)));
}

TEST_F(DragDropTargetTest, RefusedEnterStillHearsTheMoves)
{
    DropWindow window;
    // Qt sends moves only to a widget that accepted the enter, so the owner's refusal must not
    // become a refusal of the Qt event. The later move can then still be accepted.
    window.enterAnswer = DROPEFFECT_NONE;
    window.Register(&window);
    Enter(&window, QPoint(1, 1));
    EXPECT_TRUE(Move(&window, QPoint(3, 3)));
    Leave(&window);
    EXPECT_THAT(window.log, ElementsAre("enter 1,1", "over 3,3", "leave"));
}

TEST_F(DragDropTargetTest, DropRefusedAtThatPlaceEndsWithLeave)
{
    DropWindow window;
    window.Register(&window);
    Enter(&window, QPoint(1, 1));
    // Set after the enter, so that the question asked by the drop itself is the one refused.
    // OnDrop is then skipped and the owner hears a leave, its chance to end the drag.
    window.overAnswer = DROPEFFECT_NONE;
    EXPECT_FALSE(Drop(&window, QPoint(4, 4)));
    EXPECT_THAT(window.log, ElementsAre("enter 1,1", "over 4,4", "leave"));
}

TEST_F(DragDropTargetTest, DropTheOwnerFailsIsNotAccepted)
{
    DropWindow window;
    // The place is accepted but OnDrop reports failure. No leave follows, since the owner has
    // already had the drop.
    window.dropAnswer = false;
    window.Register(&window);
    Enter(&window, QPoint(1, 1));
    EXPECT_FALSE(Drop(&window, QPoint(4, 4)));
    EXPECT_THAT(window.log, ElementsAre("enter 1,1", "over 4,4", "drop 4,4"));
}

TEST_F(DragDropTargetTest, ScrollAnswerStandsForThePosition)
{
    DropWindow window;
    window.Register(&window);
    Enter(&window, QPoint(1, 1));
    // The scroll bit is only a flag beside the effect: the source gets MoveAction, and log has no
    // "over 2,2".
    window.scrollAnswer = DROPEFFECT_SCROLL | DROPEFFECT_MOVE;
    EXPECT_TRUE(Move(&window, QPoint(2, 2)));
    EXPECT_EQ(lastAction, Qt::MoveAction);
    window.scrollAnswer = DROPEFFECT_NONE;
    Leave(&window);
    EXPECT_THAT(window.log, ElementsAre("enter 1,1", "leave"));
}

TEST_F(DragDropTargetTest, RegistersOnceOnly)
{
    DropWindow window;
    DropWindow other;
    EXPECT_FALSE(window.Register(nullptr));
    EXPECT_TRUE(window.Register(&window));
    // A second call reports success but changes nothing: other does not start accepting drops, and
    // window goes on hearing its own drag, each event once.
    EXPECT_TRUE(window.Register(&other));
    EXPECT_FALSE(other.acceptDrops());
    Enter(&window, QPoint(1, 1));
    Leave(&window);
    EXPECT_THAT(window.log, ElementsAre("enter 1,1", "leave"));
}

struct EffectCase {
    const char* name;
    DROPEFFECT answer;
    Qt::DropActions allowed;
    Qt::DropAction expected;
};

class DragDropTargetEffects : public DragDropTargetTest, public testing::WithParamInterface<EffectCase> {};

TEST_P(DragDropTargetEffects, AnswerIsNarrowedToWhatTheSourceAllows)
{
    DropWindow window;
    window.Register(&window);
    Enter(&window, QPoint(1, 1), GetParam().allowed);
    // The enter has already been answered with a copy, so only the move is measured with the
    // case's effect.
    window.overAnswer = GetParam().answer;
    EXPECT_EQ(Move(&window, QPoint(2, 2), GetParam().allowed), GetParam().expected != Qt::IgnoreAction);
    EXPECT_EQ(lastAction, GetParam().expected);
    Leave(&window);
}

// A copy or move that the source does not allow falls back to an action it does allow: copy
// becomes move, or link if that is all there is, and move becomes copy. A link has no such way out
// and is refused when only copy and move are allowed.
INSTANTIATE_TEST_SUITE_P(Cases, DragDropTargetEffects,
    testing::Values(EffectCase{"CopyAsAnswered", DROPEFFECT_COPY, Qt::CopyAction | Qt::MoveAction, Qt::CopyAction},
        EffectCase{"MoveAsAnswered", DROPEFFECT_MOVE, Qt::CopyAction | Qt::MoveAction, Qt::MoveAction},
        EffectCase{"CopyBecomesMove", DROPEFFECT_COPY, Qt::MoveAction, Qt::MoveAction},
        EffectCase{"MoveBecomesCopy", DROPEFFECT_MOVE, Qt::CopyAction, Qt::CopyAction},
        EffectCase{"CopyBecomesLink", DROPEFFECT_COPY, Qt::LinkAction, Qt::LinkAction},
        EffectCase{"LinkNotAllowedIsRefused", DROPEFFECT_LINK, Qt::CopyAction | Qt::MoveAction, Qt::IgnoreAction},
        EffectCase{"NoneIsRefused", DROPEFFECT_NONE, Qt::CopyAction, Qt::IgnoreAction}),
    [](const testing::TestParamInfo<EffectCase>& info) { return std::string(info.param.name); });

TEST(ClipboardFormatMimeType, NamesTheRegisteredFormat)
{
    // The quotes around the format name are part of the MIME type, so they must match exactly.
    EXPECT_EQ(ClipboardFormatMimeType("vq_qel_FolderIDs"), "application/x-qt-windows-mime;value=\"vq_qel_FolderIDs\"");
}

} // namespace
