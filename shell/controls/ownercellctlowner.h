#pragma once

#include "shell/controls/ownercellctl.h"
#include "shell/controls/ownerctlowner.h"

// What a cell control asks of its owner. The operations of COwnerCtlOwner reach the cell
// control's own handlers by default, which is how cell owners normally leave them. Each
// operation below by default calls the control's virtual of the same meaning; the right-button
// click and double click default to the owner's own left-button operation, so an owner that
// takes over clicks takes over both buttons.
class COwnerCellCtlOwner : public COwnerCtlOwner {
public:
    using CellKey = COwnerCellCtl::CellKey;

    virtual void OnCellInserted(COwnerCellCtl* ctl, int index, CellKey key);
    // The cell is about to go; the owner frees what the key points to.
    virtual void OnCellDeleted(COwnerCellCtl* ctl, CellKey key);
    // index is -1 for an empty position; mode is one of COwnerCellCtl's Draw* modes. Only the
    // result of DrawOrDecline is used: false asks for the cell again at idle time.
    virtual bool OnDrawCell(
        COwnerCellCtl* ctl, QPainter* dc, int index, const QRect& cell, const QRect& clip, int mode);
    // Below, equal to or above 0. During sorted insertion the new cell is index count.
    virtual int OnCompareCells(COwnerCellCtl* ctl, int indexA, CellKey keyA, int indexB, CellKey keyB);
    // index is -1 off the cells; cell is the rectangle of the cell hit (or of the position
    // after the last cell); point in client coordinates.
    virtual void OnCellLButtonDown(
        COwnerCellCtl* ctl, int index, const QRect& cell, unsigned flags, const QPoint& point);
    virtual void OnCellLButtonUp(COwnerCellCtl* ctl, int index, const QRect& cell, unsigned flags, const QPoint& point);
    virtual void OnCellLButtonDblClk(
        COwnerCellCtl* ctl, int index, const QRect& cell, unsigned flags, const QPoint& point);
    virtual void OnCellRButtonDown(
        COwnerCellCtl* ctl, int index, const QRect& cell, unsigned flags, const QPoint& point);
    virtual void OnCellRButtonUp(COwnerCellCtl* ctl, int index, const QRect& cell, unsigned flags, const QPoint& point);
    virtual void OnCellRButtonDblClk(
        COwnerCellCtl* ctl, int index, const QRect& cell, unsigned flags, const QPoint& point);
    virtual void OnCellMouseMove(COwnerCellCtl* ctl, int index, const QRect& cell, unsigned flags, const QPoint& point);
    // point in screen coordinates.
    virtual void OnCellMouseWheel(
        COwnerCellCtl* ctl, int index, const QRect& cell, unsigned flags, short delta, const QPoint& point);
    virtual void OnCellKeyDown(COwnerCellCtl* ctl, unsigned key, unsigned repeat, unsigned flags);
    virtual void OnCellKeyUp(COwnerCellCtl* ctl, unsigned key, unsigned repeat, unsigned flags);
    virtual void OnCellChar(COwnerCellCtl* ctl, unsigned character, unsigned repeat, unsigned flags);
    // A left press on a cell, after OnCellLButtonDown.
    virtual void OnCellClick(COwnerCellCtl* ctl, unsigned flags, int index);
    // A right press on a cell, after OnCellRButtonDown.
    virtual void OnCellRClick(COwnerCellCtl* ctl, unsigned flags, int index);
    virtual void OnCellDblClk(COwnerCellCtl* ctl, int index);
    virtual void OnCellRDblClk(COwnerCellCtl* ctl, int index);
    // The cell that changed, the new single selection, or -1 for a selection cleared.
    virtual void OnCellSelectionChanged(COwnerCellCtl* ctl, int index);
    virtual void OnCellHover(COwnerCellCtl* ctl, int index);
    virtual void OnCellTopChanged(COwnerCellCtl* ctl);
    // Count, grid or first visible cell changed, or redrawing was switched on.
    virtual void OnCellLayoutChanged(COwnerCellCtl* ctl);
};
