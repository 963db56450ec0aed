/*
 * A scrolling list of text rows and separators that paints itself, lets the user pick a row by
 * mouse or keyboard and reports to its parent through notify. It works from the items, m_top for
 * the first row shown and m_current for the chosen row, -1 for none. Scrolling goes through
 * SetTopIndex, which clamps m_top and brings the bar into line. SetCurSel announces a changed
 * selection, while the arrow keys move it without that notice. The style bits add a corner grip
 * for resizing and selection by hovering.
 */
#include "shell/controls/picklist.h"

#include "shell/controls/dialogitem.h"
#include "shell/controls/dialogunits.h"
#include "shell/controls/drawtext.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace {

// Single line, centred vertically, no mnemonic prefixes, an ellipsis where it does not fit.
constexpr unsigned RowTextFormat = DT_END_ELLIPSIS | DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER;

// GetItem returns a reference, so a bad index needs an object that outlives the call; this static
// one serves all of them.
const CPickList::Item& EmptyItem()
{
    static const CPickList::Item empty;
    return empty;
}

} // namespace

CPickList::CPickList(QWidget* parent, unsigned style, Qt::WindowFlags flags)
    : QFrame(parent, flags)
    , m_style(style)
{
    // The parameter style hides QWidget::style(), hence this->. The widths are set before
    // CreateScrollBar, which already places the bar with them.
    m_scrollBarWidth = this->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    m_gripWidth = m_scrollBarWidth;
    m_gripHeight = m_scrollBarWidth;
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A hover list is pointed at, not clicked into: it leaves the keyboard focus where it is.
    setFocusPolicy((m_style & HoverSelection) ? Qt::NoFocus : Qt::StrongFocus);
    CreateScrollBar();
}

CPickList::~CPickList() = default;

int CPickList::AddItem(const QString& text, int greyed, bool makeCurrent)
{
    Item item;
    // A null string makes a separator; an empty but non-null one makes an ordinary blank row.
    item.separator = text.isNull();
    item.text = text;
    item.greyed = greyed;
    m_items.push_back(std::move(item));
    const int index = GetCount() - 1;
    // Set directly, so adding a current item sends no NotifyCurrentChanged.
    if (makeCurrent)
        m_current = index;
    UpdateScrollBar();
    update();
    return index;
}

void CPickList::SetItemData(int index, const oleauto::Variant& data)
{
    if (index < 0 || index >= GetCount())
        return;
    m_items[static_cast<std::size_t>(index)].data = data;
}

const oleauto::Variant& CPickList::GetItemData(int index) const
{
    return GetItem(index).data;
}

const CPickList::Item& CPickList::GetItem(int index) const
{
    // An index out of range, such as -1 for no selection, yields the empty item, so GetItemData
    // can pass any index on.
    if (index < 0 || index >= GetCount())
        return EmptyItem();
    return m_items[static_cast<std::size_t>(index)];
}

void CPickList::ResetContent()
{
    // Ends the life of the items, so references from GetItem must not be kept across this call.
    // m_top is reset before UpdateScrollBar, which reads it.
    m_items.clear();
    m_top = 0;
    m_current = -1;
    UpdateScrollBar();
    update();
}

void CPickList::SetCurSel(int index)
{
    // An index out of range changes nothing, so -1 does not clear the selection; ResetContent
    // does. Choosing the current row again sends no notice.
    if (index < 0 || index >= GetCount() || index == m_current)
        return;
    // Stored before the notification, so a receiver that calls GetCurText gets the new text.
    m_current = index;
    NotifyParent(NotifyCurrentChanged);
    update();
}

QString CPickList::GetCurText() const
{
    return m_current >= 0 ? m_items[static_cast<std::size_t>(m_current)].text : QString(QLatin1String(""));
}

void CPickList::SelectNext()
{
    // With no selection this starts at row 0. Separators are stepped over, and when no text row
    // follows, the selection stays: there is no wrapping.
    for (int index = m_current + 1; index < GetCount(); ++index) {
        if (!m_items[static_cast<std::size_t>(index)].separator) {
            m_current = index;
            EnsureVisible(index);
            update();
            return;
        }
    }
}

void CPickList::SelectPrevious()
{
    // With no selection the search starts at the last row. From row 0 it starts at -1, so the loop
    // does not run.
    const int start = m_current < 0 ? GetCount() - 1 : m_current - 1;
    for (int index = start; index >= 0; --index) {
        if (!m_items[static_cast<std::size_t>(index)].separator) {
            m_current = index;
            EnsureVisible(index);
            update();
            return;
        }
    }
}

void CPickList::PageUp()
{
    // One row of the old page stays in view: with 5 rows visible and row 10 on top, the new top is
    // 6 and row 10 becomes the last row.
    SetTopIndex(std::max(0, m_top - VisibleRows() + 1));
}

void CPickList::PageDown()
{
    // The last visible row becomes the top: top 10 with 5 visible gives 14. Near the end, or at -1
    // for an empty list, SetTopIndex clamps the result.
    SetTopIndex(std::min(GetCount(), m_top + VisibleRows()) - 1);
}

void CPickList::SetItemHeight(int pixels)
{
    m_itemHeight = pixels;
    update();
}

int CPickList::GetItemHeight() const
{
    // -1 stands for no height set. The height then comes from the font and is kept until
    // changeEvent drops it on a font change.
    if (m_itemHeight != -1)
        return m_itemHeight;
    if (m_fontItemHeight == -1) {
        const QFontMetrics metrics(font());
        m_fontItemHeight = metrics.height() + std::max(0, metrics.leading());
    }
    return m_fontItemHeight;
}

int CPickList::VisibleRows() const
{
    const int height = GetItemHeight();
    // Counts whole rows only: 100 pixels at 16 a row give 6, and the 4 pixels left over do not
    // count.
    return height > 0 ? ClientRect().height() / height : 0;
}

QRect CPickList::GetItemRect(int index) const
{
    const QRect client = ClientRect();
    const int height = GetItemHeight();
    // Rows above m_top get a rectangle above the client area, which EnsureVisible relies on to
    // tell which way to scroll.
    return QRect(client.left(), client.top() + (index - m_top) * height, client.width(), height);
}

int CPickList::RowAt(const QPoint& point) const
{
    const int height = std::max(1, GetItemHeight());
    // Neither limited to existing rows nor checked across: the result may be negative or past the
    // last item, so callers test it before indexing.
    return m_top + (point.y() - ClientRect().top()) / height;
}

void CPickList::SetTopIndex(int index)
{
    // Keeps the last page full: 20 items with 6 visible allow tops 0 to 14. Callers may pass
    // values outside the range.
    const int top = std::clamp(index, 0, std::max(0, GetCount() - VisibleRows()));
    if (top == m_top)
        return;
    m_top = top;
    update();
    UpdateScrollBar();
}

void CPickList::EnsureVisible(int index)
{
    const QRect row = GetItemRect(index);
    const QRect client = ClientRect();
    if (row.top() >= client.top() && row.bottom() <= client.bottom())
        return;
    // A row cut off at the bottom becomes the last whole row: index 9 with 6 visible gives top 4.
    // A row above the view becomes the top row.
    if (row.top() >= client.top())
        SetTopIndex(index + 1 - VisibleRows());
    else
        SetTopIndex(index);
}

void CPickList::CreateScrollBar()
{
    // Both the constructor and UpdateScrollBar call this, so it must do nothing the second time.
    if (m_scrollBar)
        return;
    m_scrollBar = new QScrollBar(Qt::Vertical, this);
    SetDialogItemId(m_scrollBar, 1);
    m_scrollBar->setFocusPolicy(Qt::NoFocus);
    m_scrollBar->hide();
    connect(m_scrollBar, &QScrollBar::actionTriggered, this, &CPickList::OnVScroll);
    PlaceScrollBar();
}

void CPickList::PlaceScrollBar()
{
    const QRect client = ClientRect();
    const int grip = (m_style & Resizable) ? m_gripHeight : 0;
    // QRect::right() is the last pixel inside, hence the + 1: a client 100 wide from 0 with a 16
    // pixel bar puts it at 84 to 99. The bar stops above the grip.
    m_scrollBar->setGeometry(client.right() + 1 - m_scrollBarWidth, client.top(), m_scrollBarWidth,
                             std::max(0, client.height() - grip));
}

void CPickList::UpdateScrollBar()
{
    CreateScrollBar();
    const int visible = VisibleRows();
    // The bar's positions are the top rows it can show: a page of visible rows past the
    // last position reaches the last row.
    m_scrollBar->setRange(0, std::max(0, GetCount() - visible));
    m_scrollBar->setPageStep(std::max(1, visible));
    // setValue does not emit actionTriggered, so this does not come back through OnVScroll.
    m_scrollBar->setValue(m_top);
    // True when there are more items than whole visible rows: 6 items in 6 rows need no bar, 7 do.
    m_scrollBarShown = GetCount() - 1 >= visible;
    m_scrollBar->setVisible(m_scrollBarShown);
}

void CPickList::OnVScroll(int action)
{
    // Qt has moved the slider position by now but not yet the value. The position is read for a
    // drag and then put back, so that the list's own steps count: the bar would page by all
    // visible rows, PageDown by one less.
    const int tracked = m_scrollBar->sliderPosition();
    m_scrollBar->setSliderPosition(m_scrollBar->value());
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub: SetTopIndex(m_top - 1); break;
    case QAbstractSlider::SliderSingleStepAdd: SetTopIndex(m_top + 1); break;
    case QAbstractSlider::SliderPageStepSub: PageUp(); break;
    case QAbstractSlider::SliderPageStepAdd: PageDown(); break;
    case QAbstractSlider::SliderToMinimum: SetTopIndex(0); break;
    case QAbstractSlider::SliderToMaximum: SetTopIndex(GetCount()); break;
    default: SetTopIndex(tracked); break;
    }
    // SetTopIndex returns early when the top does not change, so the bar is set to m_top here as
    // well.
    m_scrollBar->setValue(m_top);
}

void CPickList::NotifyParent(int code)
{
    if (!parentWidget())
        return;
    emit notify(NMHDR{this, DialogItemId(this), code});
}

// Empty here; mousePressEvent calls it once the row is current and before NM_CLICK goes out.
void CPickList::OnItemClicked(int)
{
}

void CPickList::OnItemDblClicked(int)
{
}

bool CPickList::InGrip(const QPoint& point) const
{
    const QRect client = ClientRect();
    const QRect grip(client.right() + 1 - m_gripWidth, client.bottom() + 1 - m_gripHeight, m_gripWidth, m_gripHeight);
    return (m_style & Resizable) && grip.contains(point);
}

void CPickList::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_PageUp: PageUp(); break;
    case Qt::Key_PageDown: PageDown(); break;
    case Qt::Key_Up: SelectPrevious(); break;
    case Qt::Key_Down: SelectNext(); break;
    case Qt::Key_Escape:
        if (!m_sizing) {
            // Left to the dialog around the list.
            QFrame::keyPressEvent(event);
            break;
        }
        // The drag is called off: the window goes back to where it started.
        setGeometry(m_startRect);
        m_sizing = false;
        releaseMouse();
        break;
    default: QFrame::keyPressEvent(event); break;
    }
}

void CPickList::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (InGrip(event->pos())) {
        // The press point and the starting geometry are kept, so the move handler works from a
        // fixed origin and Escape can restore the window.
        m_sizingStart = event->pos();
        m_startRect = geometry();
        m_sizing = true;
        // With the mouse grabbed, moves and the release still arrive when the pointer leaves the
        // window.
        grabMouse();
        return;
    }
    const int row = RowAt(event->pos());
    if (row < 0 || row >= GetCount() || m_items[static_cast<std::size_t>(row)].separator)
        return;
    SetCurSel(row);
    OnItemClicked(row);
    NotifyParent(NM_CLICK);
}

void CPickList::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->pos();
    if (m_sizing) {
        // The corner keeps its distance from the pointer: a 200 wide window pressed at x 195 and
        // dragged to 215 becomes 215 + 200 - 195 = 220 wide. The size never falls below the grip.
        const int width = std::max(m_gripWidth, point.x() + m_startRect.width() - m_sizingStart.x());
        const int height = std::max(m_gripHeight, point.y() + m_startRect.height() - m_sizingStart.y());
        setGeometry(QRect(m_startRect.topLeft(), QSize(width, height)));
        setCursor(Qt::SizeFDiagCursor);
        update();
        return;
    }
    setCursor(InGrip(point) ? Qt::SizeFDiagCursor : Qt::ArrowCursor);
    if (m_style & HoverSelection) {
        const int row = RowAt(point);
        // SetCurSel ignores the row that is already current, so moving within one row sends no
        // repeated notices.
        if (row >= 0 && row < GetCount() && !m_items[static_cast<std::size_t>(row)].separator)
            SetCurSel(row);
    }
}

void CPickList::mouseReleaseEvent(QMouseEvent* event)
{
    // After Escape m_sizing is false, so the late button release does nothing.
    if (event->button() != Qt::LeftButton || !m_sizing)
        return;
    m_sizing = false;
    releaseMouse();
}

void CPickList::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int row = RowAt(event->pos());
    // The first press has made the row current. A separator cannot be chosen that way, so a double
    // click on one normally fails this test.
    if (row < GetCount() && row == m_current && row >= 0) {
        OnItemDblClicked(row);
        NotifyParent(NM_DBLCLK);
    }
}

void CPickList::wheelEvent(QWheelEvent* event)
{
    // Taken, so that the wheel does not scroll the window below either.
    event->accept();
}

void CPickList::focusInEvent(QFocusEvent* event)
{
    QFrame::focusInEvent(event);
    update();
    NotifyParent(NM_SETFOCUS);
}

void CPickList::focusOutEvent(QFocusEvent* event)
{
    QFrame::focusOutEvent(event);
    update();
    NotifyParent(NM_KILLFOCUS);
}

void CPickList::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // Dropped before UpdateScrollBar, which counts the visible rows from this height.
        m_fontItemHeight = -1;
        UpdateScrollBar();
        update();
    } else if (event->type() == QEvent::EnabledChange) {
        update();
    }
}

void CPickList::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    PlaceScrollBar();
    UpdateScrollBar();
}

void CPickList::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect client = ClientRect();
    const QRect area = event->rect().intersected(client);
    const QPalette& colours = palette();
    painter.fillRect(area, colours.color(QPalette::Base));
    painter.setClipRect(client);

    const int height = GetItemHeight();
    const int margin = DialogBaseUnits().width() / 4;
    const int positions = height > 0 ? client.height() / height : 0;
    // The <= takes in one row beyond the whole ones, so a row cut off at the bottom is painted
    // too; the clip keeps it off the frame.
    for (int position = 0; position <= positions; ++position) {
        const int index = m_top + position;
        if (index >= GetCount())
            break;
        const QRect row = GetItemRect(index);
        if (!row.intersects(area))
            continue;
        const Item& item = m_items[static_cast<std::size_t>(index)];
        if (item.separator) {
            const int middle = row.top() + row.height() / 2;
            painter.setPen(colours.color(QPalette::Shadow));
            painter.drawPoint(row.left(), middle);
            painter.setPen(colours.color(QPalette::Dark));
            painter.drawLine(row.left() + 1, middle, row.right(), middle);
            continue;
        }
        QColor text = colours.color(QPalette::Text);
        // The current row wins over greyed: it takes the highlight colours even when greyed or
        // when the list is disabled.
        if (index == m_current) {
            painter.fillRect(row.intersected(area), colours.color(QPalette::Highlight));
            text = colours.color(QPalette::HighlightedText);
        } else if (item.greyed || !isEnabled()) {
            text = colours.color(QPalette::Disabled, QPalette::Text);
        }
        painter.setPen(text);
        painter.setFont(font());
        DrawTextWithFlags(painter, row.adjusted(margin, 0, -margin, 0), item.text, RowTextFormat);
    }
    if (m_style & Resizable)
        DrawGrip(painter);
}

// Groups of four diagonal strokes, two dark, one light and one in the bar colour, each one
// pixel further from the corner than the last.
void CPickList::DrawGrip(QPainter& painter) const
{
    const QRect client = ClientRect();
    const QPalette& colours = palette();
    const QRect grip(client.right() + 1 - m_gripWidth, client.bottom() + 1 - m_gripHeight, m_gripWidth, m_gripHeight);
    if (m_scrollBarShown)
        painter.fillRect(grip, colours.color(QPalette::Button));
    const QColor pens[4] = {colours.color(QPalette::Dark), colours.color(QPalette::Dark),
                            colours.color(QPalette::Light), colours.color(QPalette::Button)};
    // Rounded down to whole groups of four: a 17 pixel grip gets 16 strokes.
    const int lines = (std::min(m_gripWidth, m_gripHeight) / 4) * 4;
    const int right = client.right();
    const int bottom = client.bottom();
    for (int line = 0; line < lines; ++line) {
        const int distance = line + 1;
        painter.setPen(pens[line % 4]);
        painter.drawLine(right - distance, bottom, right, bottom - distance);
    }
}

void DDX_PickList(bool saveAndValidate, const CPickList* list, QString& text)
{
    // Copies from the list to text only; in the other direction, or with a null list, text stays
    // as it is.
    if (saveAndValidate && list)
        text = list->GetCurText();
}
