#pragma once

#include "shell/controls/ownercellctlowner.h"

#include <QPoint>
#include <QRect>

#include <string>
#include <vector>

class QWidget;

namespace ownerctltest {

// Input as the system delivers it to a widget: a double click is press, release, double
// click, release.
void Press(QWidget* widget, Qt::MouseButton button, QPoint point, Qt::KeyboardModifiers modifiers = {});
void Release(QWidget* widget, Qt::MouseButton button, QPoint point, Qt::KeyboardModifiers modifiers = {});
void Click(QWidget* widget, Qt::MouseButton button, QPoint point, Qt::KeyboardModifiers modifiers = {});
void DoubleClick(QWidget* widget, Qt::MouseButton button, QPoint point);
void Move(QWidget* widget, QPoint point);
// Returns whether the widget accepted the event.
bool Wheel(QWidget* widget, QPoint point, int delta);
// Delivers the paints that update() asked for.
void FlushPaints();
// Shows the widget and waits until the window system has put it on screen.
void ShowExposed(QWidget* widget);

// One OnDrawCell call.
struct DrawCall {
    int index = 0;
    int mode = 0;
    QRect cell;
    QRect clip;

    bool operator==(const DrawCall&) const = default;
};

// A cell owner that writes down what it is told and keeps the standard behaviour. The log
// holds the input and selection callbacks in order ("down 3", "click 3", "sel 3", ...).
class RecordingCellOwner : public COwnerCellCtlOwner {
public:
    // Returned from every DrawOrDecline draw.
    bool drawReady = true;
    // Orders cells by key instead of by index.
    bool compareKeys = false;
    // Take over clicks: the control's selection by mouse does not run.
    bool ownClicks = false;

    std::vector<std::string> log;
    std::vector<DrawCall> draws;
    std::vector<int> selectionChanges;
    std::vector<CellKey> deleted;
    int layoutReports = 0;
    int topChanges = 0;

    void OnCellInserted(COwnerCellCtl* ctl, int index, CellKey key) override;
    void OnCellDeleted(COwnerCellCtl* ctl, CellKey key) override;
    bool OnDrawCell(
        COwnerCellCtl* ctl, QPainter* dc, int index, const QRect& cell, const QRect& clip, int mode) override;
    int OnCompareCells(COwnerCellCtl* ctl, int indexA, CellKey keyA, int indexB, CellKey keyB) override;
    void OnCellLButtonDown(
        COwnerCellCtl* ctl, int index, const QRect& cell, unsigned flags, const QPoint& point) override;
    void OnCellLButtonUp(
        COwnerCellCtl* ctl, int index, const QRect& cell, unsigned flags, const QPoint& point) override;
    void OnCellLButtonDblClk(
        COwnerCellCtl* ctl, int index, const QRect& cell, unsigned flags, const QPoint& point) override;
    void OnCellRButtonDown(
        COwnerCellCtl* ctl, int index, const QRect& cell, unsigned flags, const QPoint& point) override;
    void OnCellRButtonUp(
        COwnerCellCtl* ctl, int index, const QRect& cell, unsigned flags, const QPoint& point) override;
    void OnCellClick(COwnerCellCtl* ctl, unsigned flags, int index) override;
    void OnCellDblClk(COwnerCellCtl* ctl, int index) override;
    void OnCellRDblClk(COwnerCellCtl* ctl, int index) override;
    void OnCellHover(COwnerCellCtl* ctl, int index) override;
    void OnCellSelectionChanged(COwnerCellCtl* ctl, int index) override;
    void OnCellTopChanged(COwnerCellCtl* ctl) override;
    void OnCellLayoutChanged(COwnerCellCtl* ctl) override;
};

// A VT_INT value.
VARIANT IntValue(int value);

} // namespace ownerctltest
