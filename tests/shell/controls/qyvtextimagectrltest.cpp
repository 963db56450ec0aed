// The text-over-image control over a text item of the engine: caret moves and selection with
// the keys and the mouse, editing from the selection's lower bound, the caret it draws and
// the scroll that keeps the caret in view, and copying and pasting formatted text.
#include "shell/controls/qyvtextimagectrl.h"
#include "shell/controls/textimageclip.h"

#include "foundation/files/registeredtypes.h"

#include "platform/imaging/texttestsupport.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QTest>
#include <QtEndian>

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using namespace qyvImage;

// Caret and selection as character positions. The start is where the selection began and the end
// goes with the caret, so the end may lie below the start: {4, 5, 4} is one character selected
// backwards from 5.
struct Selection {
    int caret;
    int start;
    int end;
    bool operator==(const Selection&) const = default;
};

// GoogleTest picks this up for its failure messages, which then show the three positions by name.
void PrintTo(const Selection& s, std::ostream* os)
{
    *os << "{caret " << s.caret << ", start " << s.start << ", end " << s.end << "}";
}

using texttest::Aligned;
using texttest::Bold;
using texttest::InterfaceOf;
using texttest::NewTextItem;
using texttest::TextOf;

ComPtr<ITextParagraphs> ParagraphsOf(ITextItem& item)
{
    return InterfaceOf<ITextParagraphs>(item, IID_ITextParagraphs);
}

std::int32_t AlignmentAt(ITextItem& item, std::int32_t position)
{
    ParaFormat format;
    // The helper returns a value, so it cannot use ASSERT, which returns nothing; a failed call is
    // reported and the test carries on.
    EXPECT_EQ(ParagraphsOf(item)->GetParaFormat(position, 1, 0xFFFFFFFF, &format), S_OK);
    return format.alignment;
}

bool IsBold(ITextItem& item, std::int32_t position)
{
    CharFormat format;
    EXPECT_EQ(item.GetCharFormat(position, 1, 0xFFFFFFFF, &format), S_OK);
    return format.effects & kEffectBold;
}

// The run starts and their boldness over a range.
std::vector<std::pair<std::int32_t, bool>> Runs(ITextItem& item, std::int32_t start, std::int32_t count)
{
    ComPtr<ITextLayout> layout = InterfaceOf<ITextLayout>(item, IID_ITextLayout);
    ComPtr<IEnumTextPositions> runs;
    EXPECT_EQ(layout->EnumFormatRuns(start, count, -1, runs.ReleaseAndGetAddressOf()), S_OK);
    std::vector<std::pair<std::int32_t, bool>> result;
    std::int32_t position = 0;
    // The enumerator gives positions in the whole text. Subtracting the start makes runs of
    // different items comparable: a run beginning at 5 in a range from 2 is recorded at 3.
    while (runs->Next(&position) == S_OK)
        result.push_back({position - start, IsBold(item, position)});
    return result;
}

// A control of 300 × 40 pixels in a shown window, with the focus, over "Hello world".
class TextImageCtrl : public ::testing::Test {
protected:
    TextImageCtrl()
    {
        host.resize(320, 120);
        // The host widget is the parent and deletes the control, so the fixture keeps a plain
        // pointer.
        ctrl = new CQyvTextImageCtrl(&host);
        ctrl->setGeometry(0, 0, 300, 40);
        item = NewTextItem(QStringLiteral("Hello world"));
        ctrl->Attach(item.Get());
        // Connected after Attach, so signals sent while attaching are not recorded.
        QObject::connect(ctrl, &CQyvTextImageCtrl::selChanged,
                         [this](int caret, int start, int end) { changes.push_back({caret, start, end}); });
        host.show();
        host.activateWindow();
        // A widget has the focus only in an active window, and without the focus the control shows
        // no caret. The constructor uses EXPECT because ASSERT cannot return from one.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&host));
        ctrl->setFocus();
        EXPECT_TRUE(ctrl->hasFocus());
    }

    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(ctrl, key, modifiers); }
    // Gets there by real key presses, Ctrl+Home and then one Right per character, and so depends
    // on the control's own caret handling. The signals from the way there are dropped, which
    // leaves the list to what the test does next.
    void CaretTo(int position)
    {
        Key(Qt::Key_Home, Qt::ControlModifier);
        for (int step = 0; step < position; ++step)
            Key(Qt::Key_Right);
        changes.clear();
    }
    Selection Now() { return {ctrl->GetCaret(), ctrl->GetSelStart(), ctrl->GetSelEnd()}; }

    QWidget host;
    CQyvTextImageCtrl* ctrl;
    // The test keeps its own reference, so the text can still be read after the control has been
    // detached from it.
    ComPtr<ITextLines> item;
    // The arguments of each selChanged signal in the order they came; tests check its last entry,
    // its whole content or that it is empty.
    std::vector<Selection> changes;
};

TEST_F(TextImageCtrl, AttachBringsTheSelectionToTheCaret)
{
    // "Hello world" has 11 characters, so 11 is behind the last one, and start and end collapse
    // onto it.
    EXPECT_EQ(Now(), (Selection{11, 11, 11}));
}

TEST_F(TextImageCtrl, RightBeforeTheTerminatorStaysAndCtrlEndLandsThere)
{
    CaretTo(3);
    Key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(Now(), (Selection{11, 11, 11}));
    EXPECT_EQ(changes.back(), (Selection{11, 11, 11}));
    // Cleared so that the check for no signal covers the Right key alone.
    changes.clear();
    Key(Qt::Key_Right);
    EXPECT_EQ(ctrl->GetCaret(), 11);
    EXPECT_TRUE(changes.empty());
}

TEST_F(TextImageCtrl, ShiftLeftFromACollapsedCaretPutsTheEndBelowTheStart)
{
    CaretTo(5);
    Key(Qt::Key_Left, Qt::ShiftModifier);
    // The start stays at 5 as the fixed side while the end follows the caret down, and the one
    // step sends exactly one signal.
    EXPECT_EQ(Now(), (Selection{4, 5, 4}));
    EXPECT_EQ(changes, (std::vector<Selection>{{4, 5, 4}}));
    Key(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(Now(), (Selection{3, 5, 3}));
    // The step counts from the caret at 3, not from the selection's upper bound at 5, so it lands
    // on 4.
    Key(Qt::Key_Right);
    EXPECT_EQ(Now(), (Selection{4, 4, 4})) << "a plain move collapses the selection";
}

struct EditCase {
    const char* name;
    // A plain function pointer is enough, since the lambdas in the cases capture nothing.
    void (*edit)(CQyvTextImageCtrl& ctrl);
    const char* text;
    const char* clipboard; // null: the clipboard is not read
    // False for copying, which must leave the backward selection as it was.
    bool collapses = true;
};

// WithParamInterface adds the parameter to the existing fixture; TestWithParam would bring in a
// second Test base class.
class TextImageCtrlEdits : public TextImageCtrl, public ::testing::WithParamInterface<EditCase> {};

// Every edit of a selection made backwards works from its lower bound.
TEST_P(TextImageCtrlEdits, WorkFromTheLowerBound)
{
    // Known clipboard content gives Paste something to insert, and it differs from the "o " that
    // Cut and Copy must put in its place.
    QApplication::clipboard()->setText(QStringLiteral("XY"));
    // From 6, two steps back select characters 4 and 5, the "o " between "Hell" and "world".
    CaretTo(6);
    Key(Qt::Key_Left, Qt::ShiftModifier);
    Key(Qt::Key_Left, Qt::ShiftModifier);
    ASSERT_EQ(Now(), (Selection{4, 6, 4}));
    GetParam().edit(*ctrl);
    EXPECT_EQ(TextOf(*item.Get()), QString::fromUtf8(GetParam().text));
    if (GetParam().clipboard) {
        EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8(GetParam().clipboard));
    }
    if (!GetParam().collapses) {
        EXPECT_EQ(Now(), (Selection{4, 6, 4}));
        return;
    }
    const Selection after = Now();
    // The place of the caret is left open here. What counts is that the selection has collapsed
    // onto it and that the last signal reported the same state.
    EXPECT_EQ(after, (Selection{after.caret, after.caret, after.caret}));
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back(), after);
}

// Each expected text comes from replacing characters 4 and 5 of "Hello world": by nothing, "XY" or
// "Z". An edit that began at the stored start, 6, would damage "world" instead.
INSTANTIATE_TEST_SUITE_P(
    Edits, TextImageCtrlEdits,
    ::testing::Values(
        EditCase{"Delete", [](CQyvTextImageCtrl& c) { QTest::keyClick(&c, Qt::Key_Delete); }, "Hellworld", nullptr},
        EditCase{"Backspace", [](CQyvTextImageCtrl& c) { QTest::keyClick(&c, Qt::Key_Backspace); }, "Hellworld",
                 nullptr},
        EditCase{"Cut", [](CQyvTextImageCtrl& c) { QTest::keyClick(&c, Qt::Key_X, Qt::ControlModifier); },
                 "Hellworld", "o "},
        EditCase{"Copy", [](CQyvTextImageCtrl& c) { QTest::keyClick(&c, Qt::Key_C, Qt::ControlModifier); },
                 "Hello world", "o ", false},
        EditCase{"Paste", [](CQyvTextImageCtrl& c) { QTest::keyClick(&c, Qt::Key_V, Qt::ControlModifier); },
                 "HellXYworld", "XY"},
        EditCase{"Typing", [](CQyvTextImageCtrl& c) { QTest::keyClicks(&c, QStringLiteral("Z")); }, "HellZworld",
                 nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextImageCtrl, OneStepRightTypesOnInThePassedCharactersFormatButNotItsCodePage)
{
    item->SetCharFormat(0, 5, Bold());
    CharFormat codePage;
    // The mask names the code page alone, so this leaves the bold set before it in place.
    codePage.mask = kCharCodePage;
    codePage.codePage = 850;
    item->SetCharFormat(0, 11, codePage);
    CaretTo(0);
    // Passes the "H", which is bold and has code page 850. The typing format must take over
    // everything except the code page.
    Key(Qt::Key_Right);
    CharFormat typing;
    item->GetTypingFormat(&typing);
    EXPECT_EQ(typing.mask, kCharAll & ~kCharCodePage);
    EXPECT_TRUE(typing.effects & kEffectBold);

    Key(Qt::Key_End, Qt::ControlModifier);
    item->GetTypingFormat(&typing);
    EXPECT_EQ(typing.mask, 0u) << "a jump sets no typing format";
}

TEST_F(TextImageCtrl, TypedCharactersAreInTheAnsiCodePage)
{
    CaretTo(0);
    // The event is built by hand so that its text can carry the accented letter directly.
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier, QStringLiteral("é"));
    QApplication::sendEvent(ctrl, &typed);
    CharFormat format;
    item->GetCharFormat(0, 1, 0xFFFFFFFF, &format);
    EXPECT_EQ(format.codePage, 1252);
    EXPECT_EQ(TextOf(*item.Get()), QStringLiteral("éHello world"));
}

TEST_F(TextImageCtrl, BackspaceAtTheStartDeletesNothingButSignals)
{
    CaretTo(0);
    Key(Qt::Key_Backspace);
    EXPECT_EQ(TextOf(*item.Get()), QStringLiteral("Hello world"));
    // The caret was at 0 already, yet one signal is expected, unlike Right at the end of the text,
    // which sends none.
    EXPECT_EQ(changes, (std::vector<Selection>{{0, 0, 0}}));
}

TEST_F(TextImageCtrl, CtrlASelectsAllButTheTerminator)
{
    CaretTo(4);
    Key(Qt::Key_A, Qt::ControlModifier);
    // The end and the caret stop at 11, behind the last visible character, and the start is at 0.
    EXPECT_EQ(Now(), (Selection{11, 0, 11}));
}

TEST_F(TextImageCtrl, EnterStartsAParagraphUnlessItPassesToTheDialog)
{
    CaretTo(5);
    Key(Qt::Key_Return);
    // Return inserts a carriage return at 5, between "Hello" and the space. Once Enter is passed
    // on, the second Return must leave the text as it is.
    EXPECT_EQ(TextOf(*item.Get()), QStringLiteral("Hello\r world"));
    ctrl->SetEnterPasses(true);
    Key(Qt::Key_Return);
    EXPECT_EQ(TextOf(*item.Get()), QStringLiteral("Hello\r world"));
}

TEST_F(TextImageCtrl, UpAndDownMoveBetweenLines)
{
    item->Delete(0, 11);
    item->SetCaret(0);
    const QString lines = QStringLiteral("abcd\rabcd");
    item->InsertText(reinterpret_cast<const char16_t*>(lines.utf16()), int(lines.size()));
    CaretTo(2);
    Key(Qt::Key_Down);
    // The second line starts at 5, behind the four letters and the carriage return. Both lines
    // read the same, so column 2 is met again at 5 + 2 = 7.
    EXPECT_EQ(ctrl->GetCaret(), 7);
    Key(Qt::Key_Down);
    EXPECT_EQ(ctrl->GetCaret(), 7) << "no line below the last";
    Key(Qt::Key_Up, Qt::ShiftModifier);
    // Shift keeps the start at 7 while the caret climbs back to 2.
    EXPECT_EQ(Now(), (Selection{2, 7, 2}));
}

TEST_F(TextImageCtrl, ClicksPlaceTheCaretAndShiftClicksAndDragsExtend)
{
    CaretTo(0);
    Key(Qt::Key_End, Qt::ControlModifier);
    // Measured with the caret behind the last character, so a click 20 pixels further right falls
    // beyond the text and must give position 11.
    const int endX = ctrl->CaretRect().left();
    QTest::mouseClick(ctrl, Qt::LeftButton, Qt::NoModifier, QPoint(1, 10));
    EXPECT_EQ(Now(), (Selection{0, 0, 0}));
    QTest::mouseClick(ctrl, Qt::LeftButton, Qt::ShiftModifier, QPoint(endX + 20, 10));
    EXPECT_EQ(Now(), (Selection{11, 0, 11}));
    QTest::mousePress(ctrl, Qt::LeftButton, Qt::NoModifier, QPoint(endX / 2, 10));
    // Which character lies halfway depends on the font, so the pressed position is read back
    // instead of being fixed.
    const int pressed = ctrl->GetCaret();
    // Built by hand so that it reports the left button as held, which is what makes the movement a
    // drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(1, 10), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(ctrl, &move);
    QTest::mouseRelease(ctrl, Qt::LeftButton, Qt::NoModifier, QPoint(1, 10));
    EXPECT_EQ(Now(), (Selection{0, pressed, 0}));
}

// Text that keeps to its frame is not scrolled, so the caret after right-aligned text would
// stand on the edge.
TEST_F(TextImageCtrl, CaretOnTheRightEdgeSitsTwoPixelsInside)
{
    InterfaceOf<ITextLayout>(*item.Get(), IID_ITextLayout)->SetFitToFrame(VARIANT_TRUE);
    // The text is a single paragraph, so formatting its first character aligns all of it to the
    // right.
    ParagraphsOf(*item.Get())->SetParaFormat(0, 1, Aligned(kAlignRight));
    CaretTo(0);
    Key(Qt::Key_End, Qt::ControlModifier);
    // The control is 300 pixels wide, so a caret drawn at 300 would fall outside it; it is
    // expected at 298.
    EXPECT_EQ(ctrl->CaretRect().left(), 300 - 2);
    Key(Qt::Key_Left);
    EXPECT_LT(ctrl->CaretRect().left(), 298);
    EXPECT_GT(ctrl->CaretRect().height(), 0);
}

TEST_F(TextImageCtrl, CaretOutOfViewScrollsTheTextSoItsLineShows)
{
    // Smaller than the text in both directions, so reaching the line's end needs scrolling
    // sideways and reaching the third line scrolling down.
    ctrl->setGeometry(0, 0, 40, 24);
    item->Delete(0, 11);
    item->SetCaret(0);
    const QString text = QStringLiteral("a long first line\rsecond\rthird");
    item->InsertText(reinterpret_cast<const char16_t*>(text.utf16()), int(text.size()));
    CaretTo(0);
    const QRect first = ctrl->CaretRect();
    EXPECT_EQ(first.left(), 0);
    Key(Qt::Key_End);
    const QRect lineEnd = ctrl->CaretRect();
    EXPECT_GE(lineEnd.left(), 0);
    // QRect's right() is the last column inside the rectangle, so staying below 40 means that the
    // whole caret is in view; bottom() is used the same way further down.
    EXPECT_LT(lineEnd.right(), 40);
    // Going to the end of the same line must not scroll vertically.
    EXPECT_EQ(lineEnd.top(), first.top());
    Key(Qt::Key_End, Qt::ControlModifier);
    const QRect last = ctrl->CaretRect();
    EXPECT_GE(last.top(), 0);
    EXPECT_LT(last.bottom(), 24);
    EXPECT_GT(last.top(), first.top()) << "the caret on the third line stays in the view";
    Key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(ctrl->CaretRect(), first) << "back at the start the text is where it began";
}

TEST_F(TextImageCtrl, SettingTheCaretWhereItIsKeepsItShown)
{
    CaretTo(3);
    const QRect shown = ctrl->CaretRect();
    // Without this the comparison below would also pass with two empty rectangles.
    ASSERT_FALSE(shown.isEmpty());
    ctrl->SetCaret(3);
    EXPECT_EQ(ctrl->CaretRect(), shown);
}

TEST_F(TextImageCtrl, LosingTheFocusHidesTheCaret)
{
    CaretTo(3);
    ctrl->clearFocus();
    // An empty rectangle stands for no caret, which is why the fixture insists on having the
    // focus.
    EXPECT_TRUE(ctrl->CaretRect().isEmpty());
}

TEST_F(TextImageCtrl, DisplayMappingIsFilledByteForByte)
{
    const DisplayMapping& mapping = ctrl->Mapping();
    // An assertion, because the reads below go through a raw pointer and would run past a shorter
    // buffer.
    ASSERT_EQ(mapping.size(), 184u);
    EXPECT_EQ(qFromLittleEndian<std::int32_t>(mapping.data() + 16), 0);
    // The expected values follow from the 300 by 40 control: half the width and height at 24 and
    // 32, the full width and height at 40 and 48.
    EXPECT_EQ(qFromLittleEndian<double>(mapping.data() + 24), 150.0);
    EXPECT_EQ(qFromLittleEndian<double>(mapping.data() + 32), 20.0);
    EXPECT_EQ(qFromLittleEndian<double>(mapping.data() + 40), 300.0);
    EXPECT_EQ(qFromLittleEndian<double>(mapping.data() + 48), 40.0);
    EXPECT_EQ(qFromLittleEndian<double>(mapping.data() + 136), 1.0);
    EXPECT_EQ(qFromLittleEndian<double>(mapping.data() + 144), 1.0);
    // Samples bytes outside the fields read above, such as 20, the first byte behind the four-byte
    // integer at 16, which must stay zero.
    for (std::size_t offset : {0u, 8u, 20u, 56u, 100u, 152u, 176u})
        EXPECT_EQ(mapping[offset], 0) << "byte " << offset;
}

TEST_F(TextImageCtrl, DrawsTheTextOverTheBackground)
{
    ctrl->SetBackground(QColor(189, 203, 189));
    // Without the focus no caret is drawn, so a dark pixel found below can only come from the
    // text.
    ctrl->clearFocus();
    const QImage drawn = ctrl->grab().toImage();
    // This pixel lies near the bottom right corner, which the short text does not reach.
    EXPECT_EQ(drawn.pixelColor(295, 35), QColor(189, 203, 189));
    bool dark = false;
    for (int x = 0; x < 100 && !dark; ++x) {
        for (int y = 0; y < 20 && !dark; ++y)
            dark = qGray(drawn.pixel(x, y)) < 80;
    }
    EXPECT_TRUE(dark) << "the text is drawn";
}

TEST_F(TextImageCtrl, KeysWithNothingAttachedChangeNothing)
{
    ctrl->Attach(nullptr);
    Key(Qt::Key_Right);
    QTest::keyClicks(ctrl, QStringLiteral("a"));
    EXPECT_EQ(ctrl->GetCaret(), 0);
    // The list is not cleared in this test, so detaching must not send a signal either.
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(TextOf(*item.Get()), QStringLiteral("Hello world"));
}

// Copying "llo\rwo" of "Hel|lo\rwo|rld" with "Hello" bold and the second paragraph centred.
class TextImageCtrlClipboard : public TextImageCtrl {
protected:
    TextImageCtrlClipboard()
    {
        item->Delete(0, 11);
        item->SetCaret(0);
        const QString text = QStringLiteral("Hello\rworld");
        item->InsertText(reinterpret_cast<const char16_t*>(text.utf16()), int(text.size()));
        item->SetCharFormat(0, 5, Bold());
        // Character 5 is the carriage return. The tests below expect the alignment set there to
        // belong to the second paragraph.
        ParagraphsOf(*item.Get())->SetParaFormat(5, 1, Aligned(kAlignCentre));
        // From 2, six steps with Shift select characters 2 to 7, the carriage return among them,
        // so the copy spans both paragraphs and both runs.
        CaretTo(2);
        for (int step = 0; step < 6; ++step)
            Key(Qt::Key_Right, Qt::ShiftModifier);
    }

    // A second control beside the first, over its own item.
    CQyvTextImageCtrl& Second(const QString& text)
    {
        other = NewTextItem(text);
        auto* second = new CQyvTextImageCtrl(&host);
        second->setGeometry(0, 50, 300, 40);
        second->Attach(other.Get());
        // The host is visible by now, and Qt does not show a child by itself when it is added to a
        // visible parent.
        second->show();
        second->setFocus();
        return *second;
    }

    // Empty until Second() fills it; it holds the item of the second control so that tests can
    // read what was pasted.
    ComPtr<ITextLines> other;
};

TEST_F(TextImageCtrlClipboard, CopiedBlockHoldsTheRunsAndParagraphsRelativeToTheText)
{
    Key(Qt::Key_C, Qt::ControlModifier);
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(data->hasFormat(TextImageClipboardFormat()));
    const QByteArray block = data->data(TextImageClipboardFormat());
    EXPECT_EQ(block.size(), 100 * 2 + 20 * 2 + 2 * 6 + 10);
    const std::optional<TextImageClip> clip = DecodeTextImageClip(block);
    // Decoding can fail and give an empty optional, so this must stop the test before the clip is
    // dereferenced.
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->text, QStringLiteral("llo\rwo"));
    ASSERT_EQ(clip->runs.size(), 2u);
    EXPECT_EQ(clip->runs[0].offset, 0u);
    // Offsets count from the start of the copied text: the bold ends at 5 in the item and the copy
    // begins at 2, which gives 3. The second paragraph's offset comes about the same way.
    EXPECT_EQ(clip->runs[1].offset, 3u);
    EXPECT_TRUE(clip->runs[0].format.effects & kEffectBold);
    ASSERT_EQ(clip->paragraphs.size(), 2u);
    EXPECT_EQ(clip->paragraphs[1].offset, 3u);
    EXPECT_EQ(clip->paragraphs[0].format.alignment, kAlignLeft);
    EXPECT_EQ(clip->paragraphs[1].format.alignment, kAlignCentre);
    EXPECT_EQ(data->text(), QStringLiteral("llo\rwo"));
}

TEST_F(TextImageCtrlClipboard, PastedAtTheStartGivesTheSameRunsAndParagraphs)
{
    Key(Qt::Key_C, Qt::ControlModifier);
    // Changed after the first copy, so the second one must replace the clipboard content for the
    // right alignment to reach the paste.
    ParagraphsOf(*item.Get())->SetParaFormat(0, 1, Aligned(kAlignRight));
    Key(Qt::Key_C, Qt::ControlModifier);
    CQyvTextImageCtrl& second = Second(QString());
    QTest::keyClick(&second, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(TextOf(*other.Get()), QStringLiteral("llo\rwo"));
    // Characters 0 to 5 of the pasted text came from 2 to 7 of the source, and relative to these
    // starts the runs must agree.
    EXPECT_EQ(Runs(*other.Get(), 0, 6), Runs(*item.Get(), 2, 6));
    EXPECT_EQ(AlignmentAt(*other.Get(), 0), kAlignRight) << "pasted at 0, the first paragraph takes its format";
    EXPECT_EQ(AlignmentAt(*other.Get(), 4), kAlignCentre);
    EXPECT_EQ(second.GetCaret(), 6);
}

TEST_F(TextImageCtrlClipboard, PastedElsewhereLeavesTheFirstParagraphAlone)
{
    ParagraphsOf(*item.Get())->SetParaFormat(0, 1, Aligned(kAlignRight));
    Key(Qt::Key_C, Qt::ControlModifier);
    CQyvTextImageCtrl& second = Second(QStringLiteral("xyz"));
    QTest::keyClick(&second, Qt::Key_V, Qt::ControlModifier);
    // The paste lands behind "xyz", which shifts everything by three: the bold "llo" starts at 3,
    // the carriage return is at 6 and the centred paragraph's "w" at 7.
    EXPECT_EQ(TextOf(*other.Get()), QStringLiteral("xyzllo\rwo"));
    EXPECT_EQ(AlignmentAt(*other.Get(), 0), kAlignLeft);
    EXPECT_EQ(AlignmentAt(*other.Get(), 7), kAlignCentre);
    EXPECT_TRUE(IsBold(*other.Get(), 3));
    EXPECT_FALSE(IsBold(*other.Get(), 6));
}

TEST_F(TextImageCtrlClipboard, PlainTextPastesWithoutFormats)
{
    // Leaves only plain text on the clipboard, so the paste has no formatted block to read.
    QApplication::clipboard()->setText(QStringLiteral("plain"));
    CQyvTextImageCtrl& second = Second(QString());
    QTest::keyClick(&second, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(TextOf(*other.Get()), QStringLiteral("plain"));
    EXPECT_EQ(Runs(*other.Get(), 0, 5).size(), 1u);
    EXPECT_FALSE(IsBold(*other.Get(), 0));
}

// The mend: a block whose counts another program got wrong is not trusted for its formats.
TEST_F(TextImageCtrlClipboard, BlockWhoseRunCountDoesNotFitPastesAsPlainText)
{
    Key(Qt::Key_C, Qt::ControlModifier);
    QByteArray block = QApplication::clipboard()->mimeData()->data(TextImageClipboardFormat());
    // Makes the block claim 1000 runs while it holds two, and leaves its text alone.
    qToLittleEndian(std::uint32_t(1000), block.data() + 2 * 7);
    auto* data = new QMimeData;
    data->setData(TextImageClipboardFormat(), block);
    // Differs from the text in the block, so the result shows which of the two was pasted: the
    // block's text is still used and only its formats are dropped.
    data->setText(QStringLiteral("not this"));
    // The clipboard takes ownership of the data, so it is allocated with new and not deleted here.
    QApplication::clipboard()->setMimeData(data);
    CQyvTextImageCtrl& second = Second(QString());
    QTest::keyClick(&second, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(TextOf(*other.Get()), QStringLiteral("llo\rwo"));
    EXPECT_FALSE(IsBold(*other.Get(), 0));
    EXPECT_EQ(AlignmentAt(*other.Get(), 4), kAlignLeft);
}

} // namespace
