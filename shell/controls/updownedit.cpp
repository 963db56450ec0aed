/*
 * A line edit that keeps a whole number as its text; there is no separate value, so reading,
 * stepping and checking all parse what is shown. Typed digits are left alone until Enter or loss
 * of focus, whereas a step is checked at once. Changes that must obey the range go through one
 * routine, which wraps, clamps or refuses the number and rewrites the text.
 */
#include "shell/controls/updownedit.h"

#include "foundation/text/leadinginteger.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QWheelEvent>

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

int ClampToInt(std::int64_t value)
{
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

} // namespace

CUpDownEdit::CUpDownEdit(QWidget* parent)
    : QLineEdit(parent)
{
}

QString CUpDownEdit::FormatValue(int value) const
{
    // The sign depends on the stored minimum even while the range check is off.
    if (m_minimum < 0 && value > 0)
        return QStringLiteral("+%1").arg(value);
    return QString::number(value);
}

int CUpDownEdit::ParseValue(const QString& text) const
{
    return LeadingInt32(text);
}

void CUpDownEdit::SetRange(int minimum, int maximum, int step)
{
    m_minimum = minimum;
    m_maximum = maximum;
    m_step = step;
    m_rangeOn = true;
}

void CUpDownEdit::SetNoRange(int step)
{
    m_step = step;
    m_rangeOn = false;
}

void CUpDownEdit::SetWrap(bool wrap)
{
    m_wrap = wrap;
}

bool CUpDownEdit::ApplyValue(int value, bool force)
{
    std::int64_t v = value;
    if (m_rangeOn) {
        // Worked out in 64 bits because the span of a full int range does not fit in an int.
        const std::int64_t min = m_minimum;
        const std::int64_t max = m_maximum;
        const std::int64_t span = max - min + 1;
        // A range whose ends are the wrong way round cannot wrap; it clamps instead.
        const bool wrap = m_wrap && span > 0;
        if (v < min) {
            // The distance past the end is taken modulo the span, so several turns fold into one.
            // With 0 to 359, -10 gives 359 - (9 % 360) = 350, and 365 in the branch below gives (5
            // % 360) + 0 = 5.
            if (wrap)
                v = max - ((min - v - 1) % span);
            else if (force)
                v = min;
            else
                return false;
        } else if (v > max) {
            if (wrap)
                v = ((v - max - 1) % span) + min;
            else if (force)
                v = max;
            else
                return false;
        }
    }
    const QString formatted = FormatValue(static_cast<int>(v));
    // Setting the text moves the cursor and drops the selection, so an unchanged text is left
    // alone.
    if (text() != formatted)
        QLineEdit::setText(formatted);
    return true;
}

bool CUpDownEdit::StepBy(int count)
{
    // The sum is made in 64 bits and then cut to the int range, so stepping at either end of int
    // cannot overflow.
    const std::int64_t target = std::int64_t(ParseValue(text())) + std::int64_t(count) * m_step;
    if (!ApplyValue(ClampToInt(target), false))
        return false;
    repaint();
    return true;
}

void CUpDownEdit::Validate(bool force)
{
    ApplyValue(ParseValue(text()), force);
}

void CUpDownEdit::ShowValue(int value)
{
    QLineEdit::setText(FormatValue(value));
}

int CUpDownEdit::ReadValue() const
{
    return ParseValue(text());
}

void CUpDownEdit::SetWindowText(const QString& text)
{
    QLineEdit::setText(text);
    Validate(false);
}

void CUpDownEdit::StartNumber(const QString& sign)
{
    QLineEdit::setText(sign);
    setCursorPosition(sign.size());
}

void CUpDownEdit::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The value is put into range before the key is passed on, so whatever reacts to Enter
        // reads the corrected number.
        Validate(true);
        // Enter keeps its meaning for the dialog (the default button).
        QLineEdit::keyPressEvent(event);
        return;
    case Qt::Key_Up:
        StepBy(1);
        event->accept();
        return;
    case Qt::Key_Down:
        StepBy(-1);
        event->accept();
        return;
    default:
        break;
    }
    const QString typed = event->text();
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    // Digits, editing keys and shortcuts go to the line edit; other printable characters are
    // handled below and never inserted as typed.
    if (typed.isEmpty() || command || typed[0] < u' ' || typed[0] == u'\x7f' || (typed[0] >= u'0' && typed[0] <= u'9')) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
    switch (typed[0].unicode()) {
    case u'*':
        StepBy(1);
        break;
    case u'/':
        StepBy(-1);
        break;
    case u'+':
        // A sign that the range has no use for is swallowed without touching the text.
        if (m_maximum > 0)
            StartNumber(QStringLiteral("+"));
        break;
    case u'-':
        if (m_minimum < 0)
            StartNumber(QStringLiteral("-"));
        break;
    case u'.':
        StartNumber(QString());
        break;
    default:
        break;
    }
}

void CUpDownEdit::wheelEvent(QWheelEvent* event)
{
    // A wheel notch is 120 units, so 240 steps up twice and -120 steps down once.
    StepBy(static_cast<short>(event->angleDelta().y()) / 120);
    event->accept();
}

void CUpDownEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    selectAll();
}

void CUpDownEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // A menu or pop-up opened from the box does not take the user out of it.
    if (event->reason() != Qt::PopupFocusReason)
        Validate(true);
}
