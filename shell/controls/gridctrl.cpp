#include "shell/controls/gridctrl.h"

#include "shell/controls/dialogunits.h"
#include "shell/controls/griddroptarget.h"
#include "shell/controls/titletip.h"
#include "shell/controls/virtualkeys.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimerEvent>
#include <QWheelEvent>

namespace {

// The button face colour as the program found it at start: the disabled background, the
// empty area and the grid lines keep it even when the system colours change later.
QColor StartupButtonFace()
{
    static const QColor colour = QApplication::palette().color(QPalette::Active, QPalette::Button);
    return colour;
}

// The scroll request a scroll bar's action stands for.
int ScrollCodeForAction(int action)
{
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: return GridTypes::SB_LINEDOWN;
    case QAbstractSlider::SliderSingleStepSub: return GridTypes::SB_LINEUP;
    case QAbstractSlider::SliderPageStepAdd: return GridTypes::SB_PAGEDOWN;
    case QAbstractSlider::SliderPageStepSub: return GridTypes::SB_PAGEUP;
    case QAbstractSlider::SliderToMinimum: return GridTypes::SB_TOP;
    case QAbstractSlider::SliderToMaximum: return GridTypes::SB_BOTTOM;
    default: return GridTypes::SB_THUMBTRACK;
    }
}

} // namespace

CGridCtrl::CGridCtrl(QWidget* parent)
    : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setMouseTracking(true);
    // Every pixel is painted by the grid itself.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);
    WheelScrollLines = QApplication::wheelScrollLines();
    InitColours();
    OnGridFontChanged();
    m_titleTip = new CTitleTip(this);
    m_dropTarget = std::make_unique<CGridDropTarget>();
    m_dropTarget->Register(this);

    // The scroll bars' own steps are replaced by the grid's, which move by whole rows and
    // columns: the bar has already moved its slider when it reports the action; the slider
    // is put back and the grid's handler sets the position the bar then takes.
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this](int action) {
        QScrollBar* bar = verticalScrollBar();
        const int tracked = bar->sliderPosition();
        bar->setSliderPosition(bar->value());
        OnVScroll(ScrollCodeForAction(action), tracked);
    });
    connect(horizontalScrollBar(), &QScrollBar::actionTriggered, this, [this](int action) {
        QScrollBar* bar = horizontalScrollBar();
        const int tracked = bar->sliderPosition();
        bar->setSliderPosition(bar->value());
        OnHScroll(ScrollCodeForAction(action), tracked);
    });
    ResetScrollBars();
}

// The grid is being destroyed together with its owner as often as not, so it sends no
// notifications from here: an owner's slots may already be gone.
CGridCtrl::~CGridCtrl()
{
    StopAutoScroll();
    m_redraw = false;
}

void CGridCtrl::InitColours()
{
    const QPalette& colours = palette();
    TextColour = colours.color(QPalette::Active, QPalette::Text);
    FixedTextColour = colours.color(QPalette::Active, QPalette::WindowText);
    DisabledTextColour = colours.color(QPalette::Disabled, QPalette::Text);
    DisabledFixedTextColour = colours.color(QPalette::Disabled, QPalette::WindowText);
    BackColour = colours.color(QPalette::Active, QPalette::Base);
    FixedBackColour = colours.color(QPalette::Active, QPalette::Button);
    DisabledBackColour = StartupButtonFace();
    EmptyAreaColour = StartupButtonFace();
    GridLineColour = StartupButtonFace();
}

void CGridCtrl::SetImageList(const QList<QPixmap>& images)
{
    m_images = images;
    if (m_redraw)
        viewport()->update();
}

// The grid font is copied into every cell; the margins and default sizes follow it. Rows
// and columns that exist keep their sizes.
void CGridCtrl::OnGridFontChanged()
{
    const QFont gridFont = font();
    for (int row = 0; row < static_cast<int>(m_cells.size()); ++row) {
        for (int column = 0; column < static_cast<int>(m_cells[row].size()); ++column) {
            if (CGridCell* cell = m_cells[row][column].get()) {
                cell->font = gridFont;
                RefreshCell(CellId(row, column));
            }
        }
    }
    const QFontMetrics metrics(gridFont);
    CellMargin = metrics.horizontalAdvance(QLatin1Char(' '));
    DefaultRowHeight = metrics.height() + metrics.leading() + (3 * DialogBaseUnits().height()) / 8;
    DefaultColumnWidth = 16 * metrics.averageCharWidth() + 2 * CellMargin;
    viewport()->update();
}

qintptr CGridCtrl::SendNotify(int row, int column, int extra1, int extra2, int code)
{
    NotifyRecord record;
    record.hdr = NMHDR{this, m_controlId, code};
    record.row = row;
    record.column = column;
    record.extra1 = extra1;
    record.extra2 = extra2;
    qintptr result = 0;
    if (!AllowNotify(record, &result))
        return result;
    emit notify(record);
    return 0;
}

bool CGridCtrl::AllowNotify(NotifyRecord&, qintptr*)
{
    return true;
}

void CGridCtrl::OnRowDeleting(int)
{
}

bool CGridCtrl::IsEditorActive() const
{
    const QWidget* focus = QApplication::focusWidget();
    if (!focus || focus == this)
        return false;
    const QWidget* parent = focus->parentWidget();
    return parent == this || parent == viewport();
}

void CGridCtrl::EndEditing()
{
    if (!IsEditorActive())
        return;
    QWidget* editor = QApplication::focusWidget();
    // Taking the focus away first lets the editor report its result.
    setFocus(Qt::OtherFocusReason);
    delete editor;
}

bool CGridCtrl::event(QEvent* event)
{
    // The grid moves between its cells with Tab and Shift+Tab instead of leaving them to
    // the focus chain, unless Ctrl is held.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && TabKeyHandled
            && !(key->modifiers() & Qt::ControlModifier)) {
            keyPressEvent(key);
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

void CGridCtrl::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    OnDraw(painter, event->rect());
}

void CGridCtrl::resizeEvent(QResizeEvent* event)
{
    if (m_inResize)
        return;
    m_inResize = true;
    EndEditing();
    QAbstractScrollArea::resizeEvent(event);
    ResetScrollBars();
    ApplyFillMode();
    m_inResize = false;
}

void CGridCtrl::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    switch (event->type()) {
    case QEvent::FontChange:
        OnGridFontChanged();
        break;
    case QEvent::PaletteChange:
        InitColours();
        viewport()->update();
        break;
    case QEvent::EnabledChange:
        viewport()->update();
        break;
    default:
        break;
    }
}

void CGridCtrl::keyPressEvent(QKeyEvent* event)
{
    // Escape is the window's, as in any other control: a dialog closes, and typing never
    // starts with it.
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const unsigned key = VirtualKeyFromQtKey(event->key(), modifiers & Qt::KeypadModifier);
    if (key != 0) {
        const unsigned flags = (event->count() & 0xFFFF) | (event->isAutoRepeat() ? 0x40000000u : 0u);
        OnKeyDown(key, modifiers, flags);
    }
    const QString text = event->text();
    if (text.size() == 1)
        OnChar(text.at(0), modifiers);
    event->accept();
}

void CGridCtrl::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    InvalidateCell(m_focusCell.row, m_focusCell.col);
}

void CGridCtrl::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    InvalidateCell(m_focusCell.row, m_focusCell.col);
}

void CGridCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OnLButtonDown(event->pos(), event->modifiers());
}

void CGridCtrl::mouseMoveEvent(QMouseEvent* event)
{
    OnMouseMove(event->pos(), event->buttons());
}

void CGridCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OnLButtonUp(event->pos());
}

void CGridCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OnLButtonDblClk(event->pos());
}

void CGridCtrl::wheelEvent(QWheelEvent* event)
{
    // Delta accumulates, so that the small steps of fine-grained wheels add up to lines.
    m_wheelRemainder += event->angleDelta().y();
    if (WheelScrollLines == -1) {
        for (; m_wheelRemainder >= 120; m_wheelRemainder -= 120)
            OnVScroll(SB_PAGEUP);
        for (; m_wheelRemainder <= -120; m_wheelRemainder += 120)
            OnVScroll(SB_PAGEDOWN);
    } else if (WheelScrollLines > 0) {
        const int lines = m_wheelRemainder * WheelScrollLines / 120;
        m_wheelRemainder -= lines * 120 / WheelScrollLines;
        for (int i = 0; i < lines; ++i)
            OnVScroll(SB_LINEUP);
        for (int i = 0; i > lines; --i)
            OnVScroll(SB_LINEDOWN);
    }
    event->accept();
}

void CGridCtrl::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_autoScrollTimer || m_autoScrollTimer == 0)
        return;
    OnAutoScroll(viewport()->mapFromGlobal(QCursor::pos()));
}

void CGridCtrl::leaveEvent(QEvent* event)
{
    QAbstractScrollArea::leaveEvent(event);
    if (m_titleTip)
        m_titleTip->Hide();
}
