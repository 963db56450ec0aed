/*
 * Brackets a drag with Qt's mouse grab and keeps no state of its own: QWidget::mouseGrabber()
 * tells whether a drag is running.
 */
#include "shell/controls/captureddrag.h"

#include "shell/controls/ownerctl.h"

#include <QPoint>

void BeginCapturedDrag(COwnerCtl* ctl, unsigned flags, const QPoint& point)
{
    ctl->grabMouse();
    ctl->DoMouseMove(flags, point);
}

void EndCapturedDrag(COwnerCtl* ctl, unsigned flags, const QPoint& point)
{
    if (!HoldsCapturedDrag(ctl))
        return;
    ctl->DoMouseMove(flags, point);
    ctl->releaseMouse();
}

bool HoldsCapturedDrag(const COwnerCtl* ctl)
{
    return QWidget::mouseGrabber() == ctl;
}
