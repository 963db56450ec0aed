/*
 * Turns Qt's paint, mouse, wheel and key events into calls with Windows-style arguments and sends
 * them to the owner or, without one, to the control's own virtuals. The event handlers unpack the
 * event and Dispatch makes the choice; focus changes, subclass timers and attaching skip the owner
 * and go straight to the virtuals. Painting is started by the event loop or by PaintDirect, and
 * both end in paintEvent, where m_directDraw tells them apart. A single-shot timer holds a
 * deferred full redraw, which an ordinary paint coming earlier takes over.
 */
#include "shell/controls/ownerctl.h"

#include "foundation/errors/capturedexception.h"
#include "shell/controls/controlslog.h"
#include "shell/controls/dialogitem.h"
#include "shell/controls/mousekeyflags.h"
#include "shell/controls/ownerctlowner.h"
#include "shell/controls/virtualkeys.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QWheelEvent>

#include <algorithm>
#include <limits>

namespace {

// The owner's operation when there is an owner, else the control's own: never both.
template <typename... Params, typename... Args>
void Dispatch(COwnerCtl* ctl, COwnerCtlOwner* owner, void (COwnerCtlOwner::*ownerOp)(COwnerCtl*, Params...),
    void (COwnerCtl::*ownOp)(Params...), Args&&... args)
{
    // Params is deduced from both member pointers and has to agree, so an owner operation paired
    // with a control virtual of other arguments does not compile.
    if (owner)
        (owner->*ownerOp)(ctl, std::forward<Args>(args)...);
    else
        (ctl->*ownOp)(std::forward<Args>(args)...);
}

unsigned EventFlags(const QMouseEvent* event)
{
    // buttons() is the state after the event: on a press it includes the new button, on a release
    // it no longer has the one let go.
    return MouseKeyFlags(event->buttons(), event->modifiers());
}

unsigned KeyFlags(const QKeyEvent* event)
{
    // Key events carry no mouse buttons, so the flags come from the modifiers alone.
    return MouseKeyFlags(Qt::NoButton, event->modifiers());
}

unsigned RepeatCount(const QKeyEvent* event)
{
    // At least 1, so a handler that repeats its action this many times acts once even for a count
    // of 0.
    return static_cast<unsigned>(std::max(1, event->count()));
}

} // namespace

COwnerCtl::COwnerCtl(COwnerCtlOwner* owner, QWidget* parent)
    : QWidget(parent)
    , m_owner(owner)
{
    // The owner paints every pixel: nothing is erased first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Mouse moves come without a button held too, as owners track the pointer.
    setMouseTracking(true);
    // The control takes the focus by Tab and by click; without the focus it would get no key
    // events.
    setFocusPolicy(Qt::StrongFocus);
    // Single shot, so one SetTimer call brings one redraw and IsRedrawPending then goes back to
    // false.
    m_redrawTimer.setSingleShot(true);
    connect(&m_redrawTimer, &QTimer::timeout, this, &COwnerCtl::OnRedrawTimer);
}

COwnerCtl::~COwnerCtl() = default;

int COwnerCtl::GetDlgCtrlID() const
{
    return DialogItemId(this);
}

void COwnerCtl::SetDlgCtrlID(int id)
{
    SetDialogItemId(this, id);
}

bool COwnerCtl::AttachDlgItem(int id, QWidget* parent)
{
    QWidget* item = parent ? FindDialogItem(parent, id) : nullptr;
    // The control may carry the id already; going on would make it retire itself.
    if (!item || item == this)
        return false;
    TakeDialogItemPlace(item, this);
    // stackUnder works between siblings only, so it follows the move into the item's parent, and
    // it needs the item, so it comes before the item is retired.
    stackUnder(item);
    SetDlgCtrlID(id);
    RetireDialogItem(item);
    OnAttach();
    return true;
}

void COwnerCtl::Redraw()
{
    update();
}

void COwnerCtl::RedrawNow()
{
    const QRect client = GetClientRect();
    // The client rectangle is also passed as the paint rectangle, as everything is drawn whatever
    // region was invalid.
    PaintDirect(rect(), [this, client](QPainter* dc) { DispatchPaint(dc, client, client); });
}

int COwnerCtl::SetTimer(int interval)
{
    // Starting a running timer restarts it and may give it a new id, so the id is read only
    // afterwards.
    m_redrawTimer.start(interval);
    return m_redrawTimer.timerId();
}

// A message nobody overrides ends in these empty bodies, whether it came directly or through an
// owner's default.
void COwnerCtl::DoPaint(QPainter*, const QRect&, const QRect&) {}
void COwnerCtl::DoLButtonDown(unsigned, const QPoint&) {}
void COwnerCtl::DoLButtonUp(unsigned, const QPoint&) {}
void COwnerCtl::DoLButtonDblClk(unsigned, const QPoint&) {}
void COwnerCtl::DoRButtonDown(unsigned, const QPoint&) {}
void COwnerCtl::DoRButtonUp(unsigned, const QPoint&) {}
void COwnerCtl::DoRButtonDblClk(unsigned, const QPoint&) {}
void COwnerCtl::DoMouseMove(unsigned, const QPoint&) {}
void COwnerCtl::DoMouseWheel(unsigned, short, const QPoint&) {}
void COwnerCtl::DoKeyDown(unsigned, unsigned, unsigned) {}
void COwnerCtl::DoKeyUp(unsigned, unsigned, unsigned) {}
void COwnerCtl::DoChar(unsigned, unsigned, unsigned) {}
void COwnerCtl::DoSetFocus(QWidget*) {}
void COwnerCtl::DoKillFocus(QWidget*) {}
void COwnerCtl::DoOtherTimer(int) {}
void COwnerCtl::OnAttach() {}

void COwnerCtl::OnRedrawTimer()
{
    // After a timeout the single-shot timer has stopped already; a direct call of the slot cancels
    // a wait still running.
    m_redrawTimer.stop();
    update();
}

void COwnerCtl::PaintDirect(const QRect& area, const std::function<void(QPainter*)>& draw)
{
    if (!isVisible() || area.isEmpty())
        return;
    // repaint runs paintEvent before it returns, so draw is needed for that one call. paintEvent
    // catches what draw throws, so the reset is reached and later paints are ordinary again.
    m_directDraw = draw;
    repaint(area);
    m_directDraw = nullptr;
}

void COwnerCtl::DispatchPaint(QPainter* dc, const QRect& client, const QRect& paint)
{
    // Drawing code of owners and subclasses must not take the window down with it.
    try {
        Dispatch(this, m_owner, &COwnerCtlOwner::OnOwnerPaint, &COwnerCtl::DoPaint, dc, client, paint);
    } catch (...) {
        qCWarning(lcControls).noquote() << "Painting a control failed:" << DescribeCurrentException();
    }
}

void COwnerCtl::paintEvent(QPaintEvent* event)
{
    // Tested before the timer: a direct drawing may cover only part of the control, so it must not
    // use up the pending full redraw.
    if (m_directDraw) {
        QPainter painter(this);
        try {
            m_directDraw(&painter);
        } catch (...) {
            qCWarning(lcControls).noquote() << "Drawing into a control failed:" << DescribeCurrentException();
        }
        return;
    }
    if (m_redrawTimer.isActive()) {
        // The pending full redraw is due anyway: this paint becomes it.
        m_redrawTimer.stop();
        // Only a paint of the whole control can stand in for the full redraw. If a 100 by 50
        // control gets a paint for a 20 by 20 corner, the difference is not empty, so nothing is
        // drawn now and update() asks for all of it.
        if (!(QRegion(rect()) - event->region()).isEmpty()) {
            update();
            return;
        }
    }
    QPainter painter(this);
    DispatchPaint(&painter, GetClientRect(), event->rect());
}

void COwnerCtl::SendNotify(int code)
{
    emit notify(NMHDR{this, GetDlgCtrlID(), code});
}

void COwnerCtl::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->pos();
    switch (event->button()) {
    case Qt::LeftButton:
        SendNotify(NM_CLICK);
        Dispatch(
            this, m_owner, &COwnerCtlOwner::OnOwnerLButtonDown, &COwnerCtl::DoLButtonDown, EventFlags(event), point);
        break;
    case Qt::RightButton:
        SendNotify(NM_RCLICK);
        Dispatch(
            this, m_owner, &COwnerCtlOwner::OnOwnerRButtonDown, &COwnerCtl::DoRButtonDown, EventFlags(event), point);
        break;
    default:
        // Other buttons are left to the parent widget.
        event->ignore();
    }
}

void COwnerCtl::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint point = event->pos();
    switch (event->button()) {
    case Qt::LeftButton:
        Dispatch(this, m_owner, &COwnerCtlOwner::OnOwnerLButtonUp, &COwnerCtl::DoLButtonUp, EventFlags(event), point);
        break;
    case Qt::RightButton:
        Dispatch(this, m_owner, &COwnerCtlOwner::OnOwnerRButtonUp, &COwnerCtl::DoRButtonUp, EventFlags(event), point);
        break;
    default:
        event->ignore();
    }
}

void COwnerCtl::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint point = event->pos();
    switch (event->button()) {
    case Qt::LeftButton:
        // Qt sends the double click in place of the second press, so the owner hears down, up,
        // double click, up, with one button-down.
        SendNotify(NM_DBLCLK);
        Dispatch(this, m_owner, &COwnerCtlOwner::OnOwnerLButtonDblClk, &COwnerCtl::DoLButtonDblClk, EventFlags(event),
            point);
        break;
    case Qt::RightButton:
        SendNotify(NM_RDBLCLK);
        Dispatch(this, m_owner, &COwnerCtlOwner::OnOwnerRButtonDblClk, &COwnerCtl::DoRButtonDblClk, EventFlags(event),
            point);
        break;
    default:
        event->ignore();
    }
}

void COwnerCtl::mouseMoveEvent(QMouseEvent* event)
{
    Dispatch(
        this, m_owner, &COwnerCtlOwner::OnOwnerMouseMove, &COwnerCtl::DoMouseMove, EventFlags(event), event->pos());
}

void COwnerCtl::wheelEvent(QWheelEvent* event)
{
    // Handled whatever the owner does with it, so the wheel never scrolls a parent.
    event->accept();
    const int delta = event->angleDelta().y();
    // A purely horizontal turn has no vertical part; it is accepted but not passed on.
    if (delta == 0)
        return;
    // Clamped before the cast, which would otherwise wrap: 40000 becomes 32767, not -25536.
    const short wheelDelta = static_cast<short>(
        std::clamp(delta, int(std::numeric_limits<short>::min()), int(std::numeric_limits<short>::max())));
    Dispatch(this, m_owner, &COwnerCtlOwner::OnOwnerMouseWheel, &COwnerCtl::DoMouseWheel,
        MouseKeyFlags(event->buttons(), event->modifiers()), wheelDelta, event->globalPosition().toPoint());
}

bool COwnerCtl::IsDialogKey(const QKeyEvent* event) const
{
    const bool dialogKey =
        event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape;
    return dialogKey && qobject_cast<QDialog*>(window()) != nullptr;
}

void COwnerCtl::keyPressEvent(QKeyEvent* event)
{
    if (IsDialogKey(event)) {
        // An ignored key event travels up through the parents and so reaches the dialog.
        event->ignore();
        return;
    }
    const unsigned flags = KeyFlags(event);
    const unsigned repeat = RepeatCount(event);
    const unsigned key = VirtualKeyFromQtKey(event->key(), event->modifiers() & Qt::KeypadModifier);
    // A key without a virtual-key code brings no key-down, but its text is still delivered below.
    if (key != 0)
        Dispatch(this, m_owner, &COwnerCtlOwner::OnOwnerKeyDown, &COwnerCtl::DoKeyDown, key, repeat, flags);
    const QString text = event->text();
    // One call for each UTF-16 unit: U+1F600 arrives as D83D and then DE00, and a key without text
    // sends nothing.
    for (const QChar character : text)
        Dispatch(this, m_owner, &COwnerCtlOwner::OnOwnerChar, &COwnerCtl::DoChar, unsigned(character.unicode()), repeat,
            flags);
}

void COwnerCtl::keyReleaseEvent(QKeyEvent* event)
{
    if (IsDialogKey(event)) {
        event->ignore();
        return;
    }
    // A held key repeats its key-down only.
    if (event->isAutoRepeat())
        return;
    const unsigned key = VirtualKeyFromQtKey(event->key(), event->modifiers() & Qt::KeypadModifier);
    if (key != 0)
        Dispatch(this, m_owner, &COwnerCtlOwner::OnOwnerKeyUp, &COwnerCtl::DoKeyUp, key, 1u, KeyFlags(event));
}

void COwnerCtl::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    DoSetFocus(nullptr);
}

void COwnerCtl::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    // May be null, and may still name this control; DoKillFocus gets null in both cases.
    QWidget* next = QApplication::focusWidget();
    DoKillFocus(next == this ? nullptr : next);
}

void COwnerCtl::timerEvent(QTimerEvent* event)
{
    // m_redrawTimer is an object of its own and receives its own timer events, so its timeouts do
    // not pass through here.
    DoOtherTimer(event->timerId());
}

void COwnerCtl::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The owner draws the enabled and the disabled look.
    if (event->type() == QEvent::EnabledChange)
        update();
}
