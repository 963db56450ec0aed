#pragma once

#include "oleauto/variant.h"

#include <cstdint>

// What the composite control tells its host. The control owns nothing of the design: every
// press, selection change and edit goes through here, so the host can keep undo steps and
// property panes in step. The order of these calls is part of the contract.
class CImageCompositeCtrlUser {
public:
    // The first thing on every left-button press.
    virtual void OnMouseDown() = 0;
    virtual void OnDoubleClick() = 0;
    // A press in create mode started a rubber band; the band's corner moved; the button was
    // released (the host reads the band with GetRubberBandFrame).
    virtual void OnRubberBandStart() = 0;
    virtual void OnRubberBandMove() = 0;
    virtual void OnRubberBandEnd() = 0;
    // After any change of the selection, and after every reload that had a selection.
    virtual void OnSelectionChanged() = 0;
    // Before a frame is applied to an item, so that the host can constrain it (replace the
    // variant). code tells the host which edge is being pulled, so a constraint can keep the
    // opposite one fixed: 1 to 8 for a resize handle, 9 when the whole item moves, which is
    // also how key edits arrive since they have no handle.
    virtual void OnAdjustFrame(VARIANT* frame, std::int16_t code) = 0;
    // The image changed, or the control finished changing it itself.
    virtual void OnImageChanged() = 0;
    // An interactive move or resize starts, and ends with the button's release.
    virtual void OnDragStart() = 0;
    virtual void OnDragEnd() = 0;

protected:
    ~CImageCompositeCtrlUser() = default;
};
