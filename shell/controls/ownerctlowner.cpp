/*
 * Passes the messages of an owned control, arguments unchanged, back to that control's matching
 * virtual. A message therefore runs from the control's event handler to its owner and, where the
 * owner has no override, back to the control's Do function. Those functions are virtual, so a
 * control subclass keeps its own handling even when it has an owner that ignores the message.
 */
#include "shell/controls/ownerctlowner.h"

#include "shell/controls/ownerctl.h"

void COwnerCtlOwner::OnOwnerPaint(COwnerCtl* ctl, QPainter* dc, const QRect& client, const QRect& paint)
{
    // An exception from DoPaint passes through here and is caught and logged in
    // COwnerCtl::DispatchPaint.
    ctl->DoPaint(dc, client, paint);
}

void COwnerCtlOwner::OnOwnerLButtonDown(COwnerCtl* ctl, unsigned flags, const QPoint& point)
{
    ctl->DoLButtonDown(flags, point);
}

void COwnerCtlOwner::OnOwnerLButtonUp(COwnerCtl* ctl, unsigned flags, const QPoint& point)
{
    ctl->DoLButtonUp(flags, point);
}

void COwnerCtlOwner::OnOwnerLButtonDblClk(COwnerCtl* ctl, unsigned flags, const QPoint& point)
{
    ctl->DoLButtonDblClk(flags, point);
}

void COwnerCtlOwner::OnOwnerRButtonDown(COwnerCtl* ctl, unsigned flags, const QPoint& point)
{
    ctl->DoRButtonDown(flags, point);
}

void COwnerCtlOwner::OnOwnerRButtonUp(COwnerCtl* ctl, unsigned flags, const QPoint& point)
{
    ctl->DoRButtonUp(flags, point);
}

void COwnerCtlOwner::OnOwnerRButtonDblClk(COwnerCtl* ctl, unsigned flags, const QPoint& point)
{
    ctl->DoRButtonDblClk(flags, point);
}

void COwnerCtlOwner::OnOwnerMouseMove(COwnerCtl* ctl, unsigned flags, const QPoint& point)
{
    ctl->DoMouseMove(flags, point);
}

void COwnerCtlOwner::OnOwnerMouseWheel(COwnerCtl* ctl, unsigned flags, short delta, const QPoint& point)
{
    ctl->DoMouseWheel(flags, delta, point);
}

void COwnerCtlOwner::OnOwnerKeyDown(COwnerCtl* ctl, unsigned key, unsigned repeat, unsigned flags)
{
    ctl->DoKeyDown(key, repeat, flags);
}

void COwnerCtlOwner::OnOwnerKeyUp(COwnerCtl* ctl, unsigned key, unsigned repeat, unsigned flags)
{
    ctl->DoKeyUp(key, repeat, flags);
}

void COwnerCtlOwner::OnOwnerChar(COwnerCtl* ctl, unsigned character, unsigned repeat, unsigned flags)
{
    ctl->DoChar(character, repeat, flags);
}
