#pragma once

#include "shell/controls/notifycodes.h"

#include <QTimer>
#include <QWidget>

#include <functional>

class COwnerCtlOwner;
class QPainter;

// The base of the program's small custom displays (previews, pickers, the hue swatch, the cell
// control): a bare child window that leaves painting and input to someone else. Usually
// that is an owner object, typically the dialog, so a one-off display needs no subclass;
// without an owner the control's own virtuals get the calls and a subclass can take them.
// Exactly one of the two is called, so the work is never done twice.
//
// Button presses and double clicks are also reported to the parent through notify() before
// the owner hears of them: NM_CLICK / NM_RCLICK on a press, NM_DBLCLK / NM_RDBLCLK on a double
// click.
class COwnerCtl : public QWidget {
    Q_OBJECT

public:
    // The owner is not owned and never changes; null sends everything to the virtuals.
    explicit COwnerCtl(COwnerCtlOwner* owner, QWidget* parent = nullptr);
    ~COwnerCtl() override;

    COwnerCtlOwner* GetOwner() const { return m_owner; }
    // The id the notifications name the control by.
    int GetDlgCtrlID() const;
    void SetDlgCtrlID(int id);

    // Takes the place of the dialog item of that id under parent (see dialogitem.h): the
    // control moves into the item's parent, layout position and geometry, takes its id, and
    // the item goes. False, with nothing changed, when there is no such item; else calls
    // OnAttach and returns true.
    bool AttachDlgItem(int id, QWidget* parent);

    // Invalidates the whole control; the paint comes from the event loop.
    virtual void Redraw();
    // Paints the whole control at once.
    virtual void RedrawNow();
    // One full redraw about interval milliseconds from now; calling again restarts the wait,
    // and a paint that comes first absorbs it. Returns the timer's id.
    virtual int SetTimer(int interval);
    bool IsRedrawPending() const { return m_redrawTimer.isActive(); }

    // The client rectangle painting and hit testing work in.
    QRect GetClientRect() const { return contentsRect(); }

    // What the control does with a message when it has no owner (and what the owner's
    // defaults call). The base class does nothing. Arguments as in COwnerCtlOwner.
    virtual void DoPaint(QPainter* dc, const QRect& client, const QRect& paint);
    virtual void DoLButtonDown(unsigned flags, const QPoint& point);
    virtual void DoLButtonUp(unsigned flags, const QPoint& point);
    virtual void DoLButtonDblClk(unsigned flags, const QPoint& point);
    virtual void DoRButtonDown(unsigned flags, const QPoint& point);
    virtual void DoRButtonUp(unsigned flags, const QPoint& point);
    virtual void DoRButtonDblClk(unsigned flags, const QPoint& point);
    virtual void DoMouseMove(unsigned flags, const QPoint& point);
    virtual void DoMouseWheel(unsigned flags, short delta, const QPoint& point);
    virtual void DoKeyDown(unsigned key, unsigned repeat, unsigned flags);
    virtual void DoKeyUp(unsigned key, unsigned repeat, unsigned flags);
    virtual void DoChar(unsigned character, unsigned repeat, unsigned flags);
    // other is the widget that had the focus before; Qt does not tell it, so it is null.
    virtual void DoSetFocus(QWidget* other);
    // other is the widget that gets the focus, or null.
    virtual void DoKillFocus(QWidget* other);
    // A timer a subclass started on the control itself (QObject::startTimer).
    virtual void DoOtherTimer(int id);
    // The control has just taken over a dialog item.
    virtual void OnAttach();

public slots:
    // The deferred redraw falls due: one full invalidation.
    void OnRedrawTimer();

signals:
    void notify(const NMHDR& record);

protected:
    // Draws part of the control at once, outside the paint the event loop brings: draw gets a
    // painter on the control for area. Nothing while the control is not shown. Exceptions of
    // the drawing code are dropped, as in a paint.
    void PaintDirect(const QRect& area, const std::function<void(QPainter*)>& draw);

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // In a dialog Enter and Escape keep their dialog meaning (default button, cancel).
    bool IsDialogKey(const QKeyEvent* event) const;
    void SendNotify(int code);
    void DispatchPaint(QPainter* dc, const QRect& client, const QRect& paint);

    COwnerCtlOwner* const m_owner;
    QTimer m_redrawTimer;
    std::function<void(QPainter*)> m_directDraw; // set only while PaintDirect paints
};
