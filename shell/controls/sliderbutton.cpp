/*
 * Adds a drop-down button to an up-down edit and keeps the text, the stored value and the slider
 * pop-up in step. Typed text arrives in OnTextChanged, while the pop-up's values arrive in
 * OnPopupChanged, which rewrites the text under m_showingSliderValue so that one change is not
 * reported twice. RecalcButton places the button and reserves a text margin for it, and must run
 * again when the size, font or style changes. DDX_SliderButton swaps such a box in for an edit box
 * a dialog already has.
 */
#include "shell/controls/sliderbutton.h"

#include "shell/controls/dialogitem.h"
#include "shell/controls/dialogunits.h"
#include "shell/controls/sliderpopup.h"

#include "foundation/errors/myexception.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>

#include <algorithm>
#include <cstdint>

wcSliderButton::wcSliderButton(QWidget* parent)
    : CUpDownEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, &wcSliderButton::OnTextChanged);
    RecalcButton();
}

bool wcSliderButton::Create(int buttonSide, const QString& text, const QRect& rect, QWidget* parent, int id)
{
    setParent(parent);
    m_buttonOnLeft = buttonSide;
    setGeometry(rect);
    // The id goes in before the text, because setting the text runs OnTextChanged, which can emit
    // sliderChanged with that id.
    SetDialogItemId(this, id);
    QLineEdit::setText(text);
    RecalcButton();
    // Needed even for a box that was visible before, since setParent hides a widget.
    show();
    m_created = true;
    return true;
}

void wcSliderButton::OnValueOutOfRange()
{
}

int wcSliderButton::CheckText() const
{
    const QString typed = text();
    // Only a bare sign counts; a sign followed by a space finds no digits below and gives 2.
    if (typed == u"+" || typed == u"-")
        return 3;
    // One integer with nothing after it but white space.
    int at = 0;
    while (at < typed.size() && typed[at].isSpace())
        ++at;
    const bool negative = at < typed.size() && typed[at] == u'-';
    if (at < typed.size() && (typed[at] == u'+' || typed[at] == u'-'))
        ++at;
    const int digitsFrom = at;
    std::int64_t magnitude = 0;
    // The cap at 2^40 is far beyond an int, so a very long run of digits cannot overflow and still
    // compares as out of range: 99999999999999 gives 1.
    for (; at < typed.size() && typed[at] >= u'0' && typed[at] <= u'9'; ++at)
        magnitude = std::min<std::int64_t>(magnitude * 10 + (typed[at].unicode() - u'0'), INT64_C(1) << 40);
    if (at == digitsFrom)
        return 2;
    for (; at < typed.size(); ++at) {
        if (!typed[at].isSpace())
            return 2;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    return value < m_sliderMinimum || value > m_sliderMaximum ? 1 : 0;
}

void wcSliderButton::SetRange(int minimum, int maximum, bool clampTyped)
{
    // Stored whichever way typed text is treated, as these limits also bound the pop-up, CheckText
    // and what is reported.
    m_sliderMinimum = minimum;
    m_sliderMaximum = maximum;
    if (clampTyped)
        CUpDownEdit::SetRange(minimum, maximum, 1);
    else
        SetNoRange(1);
}

void wcSliderButton::SetValue(int value)
{
    if (value < m_sliderMinimum || value > m_sliderMaximum)
        return;
    m_value = value;
    // m_showingSliderValue stays clear here, so OnTextChanged treats this text as it would a typed
    // one.
    SetWindowText(FormatValue(value));
}

void wcSliderButton::SetButtonStyle(int shown)
{
    m_buttonShown = shown;
    RecalcButton();
}

void wcSliderButton::RecalcButton()
{
    if (!m_buttonShown) {
        m_buttonRect = QRect();
        setTextMargins(0, 0, 0, 0);
        update();
        return;
    }
    QStyleOptionFrame option;
    initStyleOption(&option);
    const int frame = hasFrame() ? style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this) : 0;
    const QRect inner = rect().adjusted(frame, frame, -frame, -frame);
    // Four fifths of the inner height: 20 pixels high makes a button 16 wide. The text margin
    // takes the same width, which keeps the text from running under the button.
    const int width = inner.height() * 8 / 10;
    if (m_buttonOnLeft) {
        m_buttonRect = QRect(inner.left(), inner.top(), width, inner.height());
        setTextMargins(width, 0, 0, 0);
    } else {
        m_buttonRect = QRect(inner.left() + inner.width() - width, inner.top(), width, inner.height());
        setTextMargins(0, 0, width, 0);
    }
    update();
}

void wcSliderButton::DrawButton(int state)
{
    if (!m_buttonShown)
        return;
    // Being disabled overrides the look asked for; paintEvent applies the same rule when it draws.
    m_buttonState = isEnabled() ? state : kInactive;
    update(m_buttonRect);
}

void wcSliderButton::paintEvent(QPaintEvent* event)
{
    CUpDownEdit::paintEvent(event);
    if (!m_buttonShown || m_buttonRect.isEmpty())
        return;
    QPainter dc(this);
    QStyleOptionButton option;
    option.initFrom(this);
    option.rect = m_buttonRect;
    option.features |= QStyleOptionButton::Flat;
    // initFrom copies the state of the whole box, so focus and hover are taken off to keep the
    // button from showing them as its own.
    option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
    const int state = isEnabled() ? m_buttonState : kInactive;
    if (state == kInactive)
        option.state &= ~QStyle::State_Enabled;
    option.state |= state == kPushed ? QStyle::State_Sunken : QStyle::State_Raised;
    style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &option, &dc, this);
    QStyleOption arrow = option;
    arrow.rect = m_buttonRect.adjusted(2, 2, -2, -2).translated(state == kPushed ? QPoint(1, 1) : QPoint());
    style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, &dc, this);
}

void wcSliderButton::resizeEvent(QResizeEvent* event)
{
    CUpDownEdit::resizeEvent(event);
    RecalcButton();
}

void wcSliderButton::changeEvent(QEvent* event)
{
    CUpDownEdit::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        DrawButton(isEnabled() ? kNormal : kInactive);
    else if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        RecalcButton();
}

void wcSliderButton::mousePressEvent(QMouseEvent* event)
{
    if (m_buttonShown && event->button() == Qt::LeftButton && m_buttonRect.contains(event->pos())) {
        // The press stops here and does not reach the edit, so it does not move the text cursor.
        DrawButton(kPushed);
        ShowPopup(event->globalPos(), false);
        event->accept();
        return;
    }
    CUpDownEdit::mousePressEvent(event);
}

void wcSliderButton::keyPressEvent(QKeyEvent* event)
{
    if ((event->modifiers() & Qt::ControlModifier) && event->key() == Qt::Key_Period) {
        // A key brings no pointer position, so the thumb is put under the middle of the button's
        // bottom edge.
        const QPoint bottomMiddle(m_buttonRect.center().x(), m_buttonRect.y() + m_buttonRect.height());
        ShowPopup(mapToGlobal(bottomMiddle), true);
    }
    CUpDownEdit::keyPressEvent(event);
}

void wcSliderButton::ShowPopup(const QPoint& point, bool fromKeyboard)
{
    if (!m_buttonShown)
        return;
    const int typed = ParseValue(text());
    // The text is brought into range before the pop-up opens, so that box and thumb start at the
    // same value: with 0..100, a typed 250 becomes 100.
    const int value = std::max(m_sliderMinimum, std::min(typed, m_sliderMaximum));
    if (value != typed)
        SetWindowText(FormatValue(value));
    DrawButton(kPushed);
    auto* popup = new wcSliderPopup(this);
    connect(popup, &wcSliderPopup::sliderChanged, this, &wcSliderButton::OnPopupChanged);
    connect(popup, &wcSliderPopup::sliderClosed, this, &wcSliderButton::OnPopupClosed);
    const int buttonBottom = mapToGlobal(QPoint(0, m_buttonRect.y() + m_buttonRect.height())).y();
    // The x comes from the caller's point but the y from the button, so a press anywhere on the
    // button opens the pop-up at the same height. After a key the real cursor position is passed
    // as the pointer, against which the pop-up detects the first mouse move.
    popup->Create(point.x(), buttonBottom + DialogBaseUnits().height() / 8, value, m_sliderMinimum, m_sliderMaximum,
        fromKeyboard, fromKeyboard ? QCursor::pos() : point);
}

void wcSliderButton::OnTextChanged(const QString& text)
{
    if (m_showingSliderValue)
        return;
    const int value = ParseValue(text.left(512));
    // Text out of range leaves m_value at the last value accepted.
    if (value < m_sliderMinimum || value > m_sliderMaximum) {
        OnValueOutOfRange();
        return;
    }
    m_value = value;
    emit sliderChanged(value, DialogItemId(this));
}

void wcSliderButton::OnPopupChanged(int value)
{
    if (value >= m_sliderMinimum && value <= m_sliderMaximum) {
        m_value = value;
        m_showingSliderValue = true;
        SetWindowText(FormatValue(value));
        m_showingSliderValue = false;
    }
    // Painted at once, so the box shows the new value before the owner's handlers run, however
    // long they take.
    repaint();
    emit sliderChanged(value, DialogItemId(this));
}

void wcSliderButton::OnPopupClosed(int value)
{
    DrawButton(kNormal);
    emit sliderClosed(value, DialogItemId(this));
}

QString wcSliderButton_Degrees::FormatValue(int value) const
{
    // The qualified call gets the base text; an unqualified one would call this override again
    // without end.
    return wcSliderButton::FormatValue(value) + QChar(0x00B0);
}

QString wcSliderButton_Percent::FormatValue(int value) const
{
    return wcSliderButton::FormatValue(value) + u'%';
}

QString wcSliderButton_Dimension::FormatValue(int value) const
{
    return QString::number(value);
}

void DDX_SliderButton(QWidget* dialog, int id, wcSliderButton& button, int buttonSide)
{
    // Makes repeated calls for the same button harmless once it has been placed.
    if (button.IsCreated())
        return;
    auto* item = qobject_cast<QLineEdit*>(dialog ? FindDialogItem(dialog, id) : nullptr);
    if (!item || item == &button)
        throw CMyException(E_NOTIMPL, "Not supported");
    // The old box is retired last, since its text, geometry, parent and place in the tab order are
    // all read from it first. setTabOrder needs both boxes in one window, so it follows Create.
    button.Create(buttonSide, item->text(), item->geometry(), item->parentWidget(), id);
    TakeDialogItemPlace(item, &button);
    QWidget::setTabOrder(item, &button);
    RetireDialogItem(item);
}
