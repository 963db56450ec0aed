/*
 * A small pop-up slider that reports each new value through sliderChanged and the one it ends at
 * through sliderClosed. Create sizes it and places it with the thumb at the given x; from then on
 * mouse and keys change the value through SetValue. The flags m_stayOpen, m_tracking and m_changed
 * decide whether letting go of the mouse button closes it, which allows both one press, drag and
 * release and a click followed by separate steps. Closing passes through closeEvent, after which
 * the widget deletes itself.
 */
#include "shell/controls/sliderpopup.h"

#include "shell/controls/dialogunits.h"

#include "foundation/graphics/muldiv.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cstdlib>

namespace {

void DrawRaisedEdge(QPainter& dc, const QRect& rect, const QPalette& palette)
{
    const auto frame = [&dc](const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
        dc.setPen(topLeft);
        dc.drawLine(r.topLeft(), r.topRight());
        dc.drawLine(r.topLeft(), r.bottomLeft());
        dc.setPen(bottomRight);
        dc.drawLine(r.bottomLeft(), r.bottomRight());
        dc.drawLine(r.topRight(), r.bottomRight());
    };
    frame(rect, palette.color(QPalette::Midlight), palette.color(QPalette::Shadow));
    frame(rect.adjusted(1, 1, -1, -1), palette.color(QPalette::Light), palette.color(QPalette::Dark));
}

} // namespace

wcSliderPopup::wcSliderPopup(QWidget* owner)
    : QWidget(owner, Qt::Popup | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
}

wcSliderPopup::Geometry wcSliderPopup::SliderGeometry()
{
    // Widths are in quarters and heights in eighths of the base units. A base of 8 by 16 gives a
    // pop-up of 104 by 22, a track of 84 starting at 10, the groove at row 7 and a half thumb of
    // 5.
    const QSize units = DialogBaseUnits();
    const double bx = units.width();
    const double by = units.height();
    Geometry geometry;
    geometry.width = static_cast<int>(bx * 52 / 4);
    geometry.height = static_cast<int>(by * 11 / 8);
    geometry.trackLength = static_cast<int>(bx * 42 / 4);
    geometry.trackStart = (geometry.width - geometry.trackLength) / 2;
    geometry.grooveRow = static_cast<int>(by * 3.5 / 8);
    geometry.thumbHalf = static_cast<int>((by * 5 / 8) / 2);
    return geometry;
}

int wcSliderPopup::ValueToPos(int value) const
{
    // A range of one value would divide by zero below; its thumb stays at the track's left end.
    if (m_maximum == m_minimum)
        return 0;
    return MulDiv(std::abs(value - m_minimum), m_geometry.trackLength, std::abs(m_maximum - m_minimum));
}

void wcSliderPopup::Create(int x, int y, int value, int minimum, int maximum, bool fromKeyboard, const QPoint& pointer)
{
    m_geometry = SliderGeometry();
    m_minimum = minimum;
    m_maximum = maximum;
    m_value = std::max(minimum, std::min(value, maximum));
    // Needs the geometry and range set above, since ValueToPos scales by both.
    m_thumbOffset = ValueToPos(m_value);
    m_stayOpen = fromKeyboard;
    setGeometry(x - m_geometry.trackStart - m_thumbOffset, y, m_geometry.width, m_geometry.height);
    // Must follow setGeometry, as the mapping depends on where the pop-up now is.
    m_startPoint = mapFromGlobal(pointer);
    qApp->installEventFilter(this);
    show();
    setFocus(Qt::PopupFocusReason);
}

void wcSliderPopup::SetValue(int value)
{
    // Repeating the current value emits nothing, so a drag reports a value only when it changes.
    if (value < m_minimum || value > m_maximum || value == m_value)
        return;
    m_value = value;
    m_thumbOffset = ValueToPos(value);
    repaint();
    emit sliderChanged(value);
    m_changed = true;
}

void wcSliderPopup::SetValueFromPoint(int x)
{
    // A drag past either end holds at that end. For -50..50 on a track of 84, a point 42 along
    // gives 0.
    const int along = std::clamp(x - m_geometry.trackStart, 0, m_geometry.trackLength);
    SetValue(m_minimum + MulDiv(along, m_maximum - m_minimum, m_geometry.trackLength));
}

void wcSliderPopup::Close()
{
    QWidget* owner = parentWidget();
    // Read before close(), which hides the pop-up and takes its focus away.
    const bool hadFocus = hasFocus();
    close();
    if (hadFocus && owner)
        owner->setFocus(Qt::PopupFocusReason);
}

void wcSliderPopup::closeEvent(QCloseEvent* event)
{
    // However the pop-up goes (Close, or the window system taking it down), the button hears
    // of it once, with the value it ends at.
    if (!m_closed) {
        // Set ahead of the emit, so a handler that leads to another close does not cause a second
        // report.
        m_closed = true;
        qApp->removeEventFilter(this);
        emit sliderClosed(m_value);
    }
    QWidget::closeEvent(event);
}

bool wcSliderPopup::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sits on the application and so sees events for all its objects; it acts on this
    // one alone and consumes none.
    if (watched == qApp && event->type() == QEvent::ApplicationDeactivate)
        Close();
    return false;
}

void wcSliderPopup::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // An open pop-up receives presses made outside it too, and such a press dismisses it.
    if (!rect().contains(event->pos())) {
        Close();
        return;
    }
    m_tracking = true;
    SetValueFromPoint(event->pos().x());
}

void wcSliderPopup::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_moved) {
        // Until the pointer leaves the x it had at opening, moves are ignored, so the press that
        // opened the pop-up does not shift the value by itself.
        if (event->pos().x() == m_startPoint.x())
            return;
        m_moved = true;
    }
    if (!(event->buttons() & Qt::LeftButton))
        return;
    // Once set, tracking lasts when the pointer strays outside, so a drag need not stay within the
    // pop-up.
    m_tracking = m_tracking || rect().contains(event->pos());
    if (m_tracking)
        m_stayOpen = false;
    SetValueFromPoint(event->pos().x());
}

void wcSliderPopup::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Releasing the press that opened the pop-up, with nothing changed or tracked, leaves it open
    // for further clicks. A later drag clears m_stayOpen, and the release that ends it closes the
    // pop-up.
    if (m_stayOpen || (!m_changed && !m_tracking))
        m_stayOpen = true;
    else
        Close();
}

void wcSliderPopup::mouseDoubleClickEvent(QMouseEvent*)
{
    Close();
}

void wcSliderPopup::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Space:
        Close();
        break;
    case Qt::Key_End:
        SetValue(m_maximum);
        break;
    case Qt::Key_Home:
        SetValue(m_minimum);
        break;
    case Qt::Key_Left:
    case Qt::Key_Down:
        if (m_value > m_minimum)
            SetValue(m_value - m_step);
        break;
    case Qt::Key_Right:
    case Qt::Key_Up:
        // A step that would pass the maximum is not taken; on the way down, SetValue drops one
        // that would pass the minimum.
        if (m_value < m_maximum && m_value + m_step <= m_maximum)
            SetValue(m_value + m_step);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void wcSliderPopup::paintEvent(QPaintEvent*)
{
    QPainter dc(this);
    DrawSlider(dc, m_thumbOffset);
}

void wcSliderPopup::DrawSlider(QPainter& dc, int thumbOffset) const
{
    const QPalette& colours = palette();
    const QColor face = colours.color(QPalette::Button);
    const QColor shadow = colours.color(QPalette::Dark);
    const QColor darkShadow = colours.color(QPalette::Shadow);
    const int s = m_geometry.trackStart;
    const int l = m_geometry.trackLength;
    const int g = m_geometry.grooveRow;
    const int h = m_geometry.thumbHalf;

    dc.fillRect(rect(), face);
    dc.setPen(shadow);
    dc.drawLine(s, g, s + l, g);
    dc.setPen(darkShadow);
    dc.drawLine(s, g + 1, s + l, g + 1);

    // The thumb is a triangle pointing up, its tip just under the two-row groove at the value's
    // offset; h is both its height and half its base.
    const QPoint apex(s + thumbOffset, g + 2);
    const QPoint left(apex.x() - h, apex.y() + h);
    const QPoint right(apex.x() + h, apex.y() + h);
    dc.setPen(Qt::NoPen);
    dc.setBrush(colours.color(QPalette::Light));
    dc.drawPolygon(QPolygon({apex, left, right}));
    dc.setBrush(Qt::NoBrush);
    dc.setPen(darkShadow);
    dc.drawLine(apex, left);
    dc.drawPolyline(QPolygon({apex, right, left + QPoint(-1, 0)}));
    dc.setPen(shadow);
    dc.drawLine(left + QPoint(1, 1), right + QPoint(2, 1));
    dc.drawLine(right + QPoint(-2, -1), apex + QPoint(-1, 0));
    dc.setPen(face);
    dc.drawPolyline(QPolygon({right + QPoint(-3, -1), apex + QPoint(-1, 1), left + QPoint(1, -1)}));

    // Comes last so that the border lies over the background and any part of the thumb that
    // reaches it.
    DrawRaisedEdge(dc, rect(), colours);
}
