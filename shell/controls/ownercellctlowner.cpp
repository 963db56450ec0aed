/*
 * Supplies the default body of the cell operations, which hand the event back to the control
 * passed in. A subclass that overrides nothing leaves the cell control running on its own
 * handlers, while an override takes the event over and can still call the version here to keep the
 * control's behaviour. Nothing is stored between calls, and ctl is dereferenced at once, so it
 * must not be null.
 */
#include "shell/controls/ownercellctlowner.h"

void COwnerCellCtlOwner::OnCellInserted(COwnerCellCtl* ctl, int index, CellKey key)
{
    ctl->DoCellInserted(index, key);
}

void COwnerCellCtlOwner::OnCellDeleted(COwnerCellCtl* ctl, CellKey key)
{
    // An override that does not call this version also leaves out DoCellDeleted.
    ctl->DoCellDeleted(key);
}

bool COwnerCellCtlOwner::OnDrawCell(
    COwnerCellCtl* ctl, QPainter* dc, int index, const QRect& cell, const QRect& clip, int mode)
{
    return ctl->DoDrawCell(dc, index, cell, clip, mode);
}

int COwnerCellCtlOwner::OnCompareCells(COwnerCellCtl* ctl, int indexA, CellKey keyA, int indexB, CellKey keyB)
{
    // Both pairs keep their order, as swapping them would flip the sign of the result and with it
    // the sort.
    return ctl->DoCompareCells(indexA, keyA, indexB, keyB);
}

void COwnerCellCtlOwner::OnCellLButtonDown(
    COwnerCellCtl* ctl, int index, const QRect& cell, unsigned flags, const QPoint& point)
{
    ctl->DoCellLButtonDown(index, cell, flags, point);
}

void COwnerCellCtlOwner::OnCellLButtonUp(
    COwnerCellCtl* ctl, int index, const QRect& cell, unsigned flags, const QPoint& point)
{
    ctl->DoCellLButtonUp(index, cell, flags, point);
}

void COwnerCellCtlOwner::OnCellLButtonDblClk(
    COwnerCellCtl* ctl, int index, const QRect& cell, unsigned flags, const QPoint& point)
{
    ctl->DoCellLButtonDblClk(index, cell, flags, point);
}

void COwnerCellCtlOwner::OnCellRButtonDown(
    COwnerCellCtl* ctl, int index, const QRect& cell, unsigned flags, const QPoint& point)
{
    ctl->DoCellRButtonDown(index, cell, flags, point);
}

void COwnerCellCtlOwner::OnCellRButtonUp(
    COwnerCellCtl* ctl, int index, const QRect& cell, unsigned flags, const QPoint& point)
{
    ctl->DoCellRButtonUp(index, cell, flags, point);
}

void COwnerCellCtlOwner::OnCellRButtonDblClk(
    COwnerCellCtl* ctl, int index, const QRect& cell, unsigned flags, const QPoint& point)
{
    ctl->DoCellRButtonDblClk(index, cell, flags, point);
}

void COwnerCellCtlOwner::OnCellMouseMove(
    COwnerCellCtl* ctl, int index, const QRect& cell, unsigned flags, const QPoint& point)
{
    ctl->DoCellMouseMove(index, cell, flags, point);
}

void COwnerCellCtlOwner::OnCellMouseWheel(
    COwnerCellCtl* ctl, int index, const QRect& cell, unsigned flags, short delta, const QPoint& point)
{
    ctl->DoCellMouseWheel(index, cell, flags, delta, point);
}

void COwnerCellCtlOwner::OnCellKeyDown(COwnerCellCtl* ctl, unsigned key, unsigned repeat, unsigned flags)
{
    // Key down goes to OnNavigateKey, not to a Do handler as key up and characters do. An override
    // that still wants it has to call this version.
    ctl->OnNavigateKey(key, repeat, flags);
}

void COwnerCellCtlOwner::OnCellKeyUp(COwnerCellCtl* ctl, unsigned key, unsigned repeat, unsigned flags)
{
    ctl->DoCellKeyUp(key, repeat, flags);
}

void COwnerCellCtlOwner::OnCellChar(COwnerCellCtl* ctl, unsigned character, unsigned repeat, unsigned flags)
{
    ctl->DoCellChar(character, repeat, flags);
}

void COwnerCellCtlOwner::OnCellClick(COwnerCellCtl* ctl, unsigned flags, int index)
{
    ctl->DoCellClick(flags, index);
}

void COwnerCellCtlOwner::OnCellRClick(COwnerCellCtl* ctl, unsigned flags, int index)
{
    // A virtual call on the owner, not on the control: an override of OnCellClick gets right
    // clicks too, so an owner that must tell the buttons apart overrides this operation as well.
    OnCellClick(ctl, flags, index);
}

void COwnerCellCtlOwner::OnCellDblClk(COwnerCellCtl* ctl, int index)
{
    ctl->DoCellDblClk(index);
}

void COwnerCellCtlOwner::OnCellRDblClk(COwnerCellCtl* ctl, int index)
{
    OnCellDblClk(ctl, index);
}

void COwnerCellCtlOwner::OnCellSelectionChanged(COwnerCellCtl* ctl, int index)
{
    ctl->DoCellSelectionChanged(index);
}

void COwnerCellCtlOwner::OnCellHover(COwnerCellCtl* ctl, int index)
{
    ctl->DoCellHover(index);
}

void COwnerCellCtlOwner::OnCellTopChanged(COwnerCellCtl* ctl)
{
    ctl->DoCellTopChanged();
}

void COwnerCellCtlOwner::OnCellLayoutChanged(COwnerCellCtl* ctl)
{
    // An override that does not call this version leaves out this update of the scroll bars.
    ctl->UpdateScrollBars();
}
