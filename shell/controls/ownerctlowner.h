#pragma once

class COwnerCtl;
class QPainter;
class QPoint;
class QRect;

// What an owner-drawn control asks of the object that holds it (as a rule the dialog or view):
// painting and the mouse and keyboard messages. Every operation by default hands the message
// to the control's own virtual of the same meaning, so an owner overrides only what it needs,
// and a class that overrides nothing may still pass itself as owner.
class COwnerCtlOwner {
public:
    virtual ~COwnerCtlOwner() = default;

    // client is the control's client rectangle, paint the rectangle that needs painting.
    virtual void OnOwnerPaint(COwnerCtl* ctl, QPainter* dc, const QRect& client, const QRect& paint);
    // flags are MK_* key-state flags, point in client coordinates.
    virtual void OnOwnerLButtonDown(COwnerCtl* ctl, unsigned flags, const QPoint& point);
    virtual void OnOwnerLButtonUp(COwnerCtl* ctl, unsigned flags, const QPoint& point);
    virtual void OnOwnerLButtonDblClk(COwnerCtl* ctl, unsigned flags, const QPoint& point);
    virtual void OnOwnerRButtonDown(COwnerCtl* ctl, unsigned flags, const QPoint& point);
    virtual void OnOwnerRButtonUp(COwnerCtl* ctl, unsigned flags, const QPoint& point);
    virtual void OnOwnerRButtonDblClk(COwnerCtl* ctl, unsigned flags, const QPoint& point);
    virtual void OnOwnerMouseMove(COwnerCtl* ctl, unsigned flags, const QPoint& point);
    // delta in wheel units (120 a notch, positive away from the user), point in screen
    // coordinates.
    virtual void OnOwnerMouseWheel(COwnerCtl* ctl, unsigned flags, short delta, const QPoint& point);
    // key is a VK_* code, flags the MK_SHIFT / MK_CONTROL state of the keyboard.
    virtual void OnOwnerKeyDown(COwnerCtl* ctl, unsigned key, unsigned repeat, unsigned flags);
    virtual void OnOwnerKeyUp(COwnerCtl* ctl, unsigned key, unsigned repeat, unsigned flags);
    // character is one UTF-16 code unit of the text the key produced.
    virtual void OnOwnerChar(COwnerCtl* ctl, unsigned character, unsigned repeat, unsigned flags);
};
