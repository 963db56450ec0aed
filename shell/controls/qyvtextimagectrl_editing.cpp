// The control's keyboard and mouse editing: caret moves, selection, typing and deleting.
#include "shell/controls/qyvtextimagectrl.h"

#include "shell/controls/controlslog.h"
#include "shell/controls/qyvtextimagectrl_p.h"


#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <limits>

namespace {

// Typed characters are in the program's ANSI code page.
constexpr std::uint16_t kTypingCodePage = 1252;

// The character codes a key produces: its text, and for a letter with Ctrl (as some
// platforms leave it) the control code of that letter, Ctrl+A giving 1.
QString CharacterCodes(const QKeyEvent& event)
{
    const QString text = event.text();
    // Ctrl with Alt is left out, because AltGr arrives that way on some keyboards and types
    // ordinary characters. Text that is already a control code is returned as it is.
    const bool control = (event.modifiers() & Qt::ControlModifier) && !(event.modifiers() & Qt::AltModifier);
    if (control && event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z
        && (text.isEmpty() || text.at(0).isLetter()))
        return QString(QChar(char16_t(event.key() - Qt::Key_A + 1)));
    return text;
}

} // namespace

// Without extend both bounds go to the target; with extend the bound at the caret follows it and
// the other stays as the anchor. Callers may pass a target beyond the text: it is cut to length -
// 1, so a length of 10 allows at most 9.
void CQyvTextImageCtrl::MoveCaretTo(std::int32_t target, bool extend)
{
    std::int32_t length = 0;
    CheckEngine(Text().GetLength(&length));
    target = std::min(target, length - 1);
    const std::int32_t caret = GetCaret();
    const std::int32_t start0 = GetSelStart();
    const std::int32_t end0 = GetSelEnd();
    std::int32_t start = start0;
    std::int32_t end = end0;
    bool boundSet = false;
    bool moved = false;
    const auto setStart = [&](std::int32_t position) {
        CheckEngine(Text().SetSelStart(position));
        start = position;
        boundSet = true;
    };
    const auto setEnd = [&](std::int32_t position) {
        CheckEngine(Text().SetSelEnd(position));
        end = position;
        boundSet = true;
    };
    // Whatever was set is told and shown, also when a call fails half-way.
    const auto finish = [&] {
        if (boundSet || moved)
            emit selChanged(target, start, end);
        // The whole control is repainted only when there was or is a highlight; for a bare caret
        // move PlaceCaret repaints what is needed.
        if (boundSet && (start0 != end0 || start != end))
            update();
    };
    try {
        if (target != caret) {
            if (!extend) {
                if (start0 != target)
                    setStart(target);
                if (end0 != target)
                    setEnd(target);
            } else if (caret == end0) {
                // The end is tested first, so an empty selection at 5 keeps its start: moving to 8
                // gives 5 and 8, moving to 2 gives start 5 and end 2. The bounds may thus be in
                // reverse order, and code that uses them takes the smaller one.
                setEnd(target);
            } else if (caret == start0) {
                setStart(target);
            } else {
                // The caret is at neither bound, so a new selection starts from it.
                setStart(caret);
                if (end0 != target)
                    setEnd(target);
            }
            PlaceCaret(target);
            moved = true;
        } else if (!extend) {
            if (start0 != target)
                setStart(target);
            if (end0 != target)
                setEnd(target);
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

void CQyvTextImageCtrl::MoveCaretBy(std::int32_t delta, bool extend)
{
    const std::int32_t caret = GetCaret();
    std::int32_t length = 0;
    CheckEngine(Text().GetLength(&length));
    // The step is cut to what the text allows before it is added, so the sum cannot overflow: from
    // caret 8 in a length of 10, a delta of 5 moves by 1 to 9.
    const std::int32_t target = delta < 0 ? caret - std::min(-delta, caret)
                                          : caret + std::min(delta, std::max(length - caret - 1, 0));
    MoveCaretTo(target, extend);
}

void CQyvTextImageCtrl::MoveCaretToPoint(QPoint point, bool extend)
{
    if (!CanMeasure())
        return;
    std::int32_t position = 0;
    qyvImage::TextRect box;
    {
        const RelativeSizeGuard guard(m_layout.Get(), m_clientRect);
        CheckEngine(Text().PositionFromPoint(Context(), m_mapping.data(), Frame(), m_geometryFlags, {point.x(), point.y()},
                                       &position, &box));
    }
    // A point on the right half of a character puts the caret after it.
    if (box.right - box.left > 0 && point.x() > box.left + (box.right - box.left) / 2)
        ++position;
    // A box from 10 to 20 has its middle at 15, so x = 15 stays before the character and 16 goes
    // after it. MoveCaretTo cuts a position past the end.
    MoveCaretTo(position, extend);
}

void CQyvTextImageCtrl::GetLineHeight(std::int32_t* line, std::int32_t* height)
{
    const std::int32_t caret = GetCaret();
    const RelativeSizeGuard guard(m_layout.Get(), m_clientRect);
    CheckEngine(Text().GetLineFromChar(Context(), m_mapping.data(), Frame(), m_geometryFlags, caret, line, height));
}

// Does not move the caret, so callers pass the caret's own position, which selChanged then reports
// for all three values.
void CQyvTextImageCtrl::CollapseTo(std::int32_t position)
{
    CheckEngine(Text().SetSelStart(position));
    CheckEngine(Text().SetSelEnd(position));
    emit selChanged(position, position, position);
}

// Leaves the cached caret alone and emits nothing; the callers see to both.
void CQyvTextImageCtrl::DeleteSelection()
{
    const std::int32_t start = GetSelStart();
    const std::int32_t end = GetSelEnd();
    if (start != end)
        CheckEngine(Text().Delete(std::min(start, end), std::abs(end - start)));
}

void CQyvTextImageCtrl::InsertChar(std::uint16_t codePage, char16_t character)
{
    DeleteSelection();
    qyvImage::CharFormat typing;
    // The mask names the code page alone, so the rest of the typing format is not part of the
    // change.
    typing.mask = qyvImage::kCharCodePage;
    typing.codePage = codePage;
    CheckEngine(Text().SetTypingFormat(typing));
    ForgetCaret();
    CheckEngine(Text().InsertText(&character, 1));
    CollapseTo(GetCaret());
}

void CQyvTextImageCtrl::DeleteBackward()
{
    ForgetCaret();
    const std::int32_t start = GetSelStart();
    const std::int32_t end = GetSelEnd();
    if (start == end) {
        if (end > 0)
            CheckEngine(Text().Delete(end - 1, 1));
    } else {
        DeleteSelection();
    }
    const std::int32_t newStart = GetSelStart();
    // The caret is brought to the selection start that the item reports after the deletion.
    if (GetCaret() != newStart)
        PlaceCaret(newStart);
    const std::int32_t caret = GetCaret();
    emit selChanged(caret, caret, caret);
}

void CQyvTextImageCtrl::DeleteForward()
{
    ForgetCaret();
    const std::int32_t start = GetSelStart();
    if (start == GetSelEnd())
        CheckEngine(Text().Delete(start, 1));
    else
        DeleteSelection();
    const std::int32_t caret = GetCaret();
    emit selChanged(caret, caret, caret);
}

void CQyvTextImageCtrl::HandleCharacter(char16_t character)
{
    // Codes 1, 3, 22 and 24 come from Ctrl with A, C, V and X: select all, copy, paste and cut.
    // Other codes below 32 are dropped, except 13, which is inserted as a new paragraph.
    switch (character) {
    case 1: {
        // The first move collapses the selection at 0 and the second extends it; MoveCaretTo cuts
        // the large number to the last position.
        MoveCaretTo(0, false);
        MoveCaretTo(std::numeric_limits<std::int32_t>::max(), true);
        break;
    }
    case 3:
        Copy();
        break;
    case 22:
        Paste();
        break;
    case 24:
        Copy();
        DeleteForward();
        break;
    default:
        if (character == 13 || character >= 32)
            InsertChar(kTypingCodePage, character);
        break;
    }
}

// Keys with a meaning of their own are handled in the switch; what is left goes through
// CharacterCodes to HandleCharacter. An ignored event is passed on to the parent widget.
void CQyvTextImageCtrl::HandleKey(QKeyEvent& event)
{
    const bool extend = event.modifiers() & Qt::ShiftModifier || event.key() == Qt::Key_Select;
    const bool control = event.modifiers() & Qt::ControlModifier;
    switch (event.key()) {
    case Qt::Key_Backspace:
        DeleteBackward();
        return;
    case Qt::Key_End:
        // Without Ctrl, End and Home aim at the view's edge at the height of the drawn caret, so
        // they go by displayed line, not by paragraph.
        if (control)
            MoveCaretTo(std::numeric_limits<std::int32_t>::max(), extend);
        else
            MoveCaretToPoint(QPoint(m_clientRect.left() + m_clientRect.width() - 1, m_caretY), extend);
        return;
    case Qt::Key_Home:
        if (control)
            MoveCaretTo(0, extend);
        else
            MoveCaretToPoint(QPoint(0, m_caretY), extend);
        return;
    case Qt::Key_Left:
        MoveCaretBy(-1, extend);
        return;
    case Qt::Key_Right:
        MoveCaretBy(1, extend);
        return;
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const bool up = event.key() == Qt::Key_Up;
        // Held across all the measuring below; the guards in MoveCaretToPoint and GetLineHeight
        // then find nothing to convert.
        const RelativeSizeGuard guard(m_layout.Get(), m_clientRect);
        std::int32_t count = 0;
        if (!up)
            CheckEngine(Text().GetLineCount(Context(), m_mapping.data(), Frame(), m_geometryFlags, &count));
        if (m_lines) {
            std::int32_t line = 0;
            qyvImage::TextRect box;
            CheckEngine(m_lines->GetLineNumber(Context(), m_mapping.data(), Frame(), m_geometryFlags, GetCaret(), &line));
            CheckEngine(m_lines->GetLineBox(Context(), m_mapping.data(), Frame(), m_geometryFlags, GetCaret(), &box));
            // Lines count from 1. The aim is one pixel beyond the line's box, at the caret's x: a
            // line from 40 to 60 gives y = 39 for up and 61 for down.
            if (up && line > 1)
                MoveCaretToPoint(QPoint(m_caretX, box.top - 1), extend);
            else if (!up && line < count)
                MoveCaretToPoint(QPoint(m_caretX, box.bottom + 1), extend);
        } else {
            // Without line boxes the target comes from the caret and the line height: a caret at
            // 44, 16 high, in a line of 20 gives 44 + 16 - 20 - 1 = 39 for up and 64 for down.
            std::int32_t line = 0;
            std::int32_t height = 0;
            GetLineHeight(&line, &height);
            if (up && line > 1)
                MoveCaretToPoint(QPoint(m_caretX, m_caretY + m_caretHeight - height - 1), extend);
            else if (!up && line < count)
                MoveCaretToPoint(QPoint(m_caretX, m_caretY + height), extend);
        }
        return;
    }
    case Qt::Key_Delete:
        DeleteForward();
        return;
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // The dialog's keys.
        event.ignore();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter either starts a paragraph or is left to the dialog's default button.
        if (m_enterPasses) {
            event.ignore();
            return;
        }
        HandleCharacter(13);
        return;
    default:
        break;
    }
    const QString codes = CharacterCodes(event);
    if (codes.isEmpty()) {
        event.ignore();
        return;
    }
    for (const QChar code : codes)
        HandleCharacter(code.unicode());
}

void CQyvTextImageCtrl::keyPressEvent(QKeyEvent* event)
{
    // Accepted first, so that HandleKey can still ignore the keys it leaves to others.
    event->accept();
    Guarded("A key", [&] { HandleKey(*event); });
}

void CQyvTextImageCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Gaining focus shows the caret through focusInEvent. The request may not take effect at once,
    // as in an inactive window, hence the check.
    setFocus(Qt::MouseFocusReason);
    if (hasFocus())
        Guarded("A click", [&] { MoveCaretToPoint(event->pos(), event->modifiers() & Qt::ShiftModifier); });
}

void CQyvTextImageCtrl::mouseMoveEvent(QMouseEvent* event)
{
    // The press has set the anchor, so dragging extends from it. The held buttons are asked for,
    // because button() names none in a move event.
    if (hasFocus() && (event->buttons() & Qt::LeftButton))
        Guarded("Dragging", [&] { MoveCaretToPoint(event->pos(), true); });
}
