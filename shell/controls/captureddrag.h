#pragma once

class COwnerCtl;
class QPoint;

// The press-and-drag input of the picker controls (the hue swatch, the key hue slider): the
// press takes the mouse and counts as the first move, so a plain click picks too; the release,
// while the control still holds the mouse, counts as the last move and lets the mouse go. The
// moves in between reach the control's DoMouseMove, which acts only while it holds the mouse.
void BeginCapturedDrag(COwnerCtl* ctl, unsigned flags, const QPoint& point);
void EndCapturedDrag(COwnerCtl* ctl, unsigned flags, const QPoint& point);
// Whether the control holds the mouse for a drag.
bool HoldsCapturedDrag(const COwnerCtl* ctl);
