#include "shell/controls/ownerctltestsupport.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

namespace ownerctltest {

namespace {

void SendMouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons, QPoint point,
    Qt::KeyboardModifiers modifiers)
{
    QMouseEvent event(type, point, widget->mapToGlobal(point), button, buttons, modifiers);
    QApplication::sendEvent(widget, &event);
}

std::string Entry(const char* what, int index)
{
    return std::string(what) + " " + std::to_string(index);
}

} // namespace

void Press(QWidget* widget, Qt::MouseButton button, QPoint point, Qt::KeyboardModifiers modifiers)
{
    QTest::mousePress(widget, button, modifiers, point);
}

void Release(QWidget* widget, Qt::MouseButton button, QPoint point, Qt::KeyboardModifiers modifiers)
{
    QTest::mouseRelease(widget, button, modifiers, point);
}

void Click(QWidget* widget, Qt::MouseButton button, QPoint point, Qt::KeyboardModifiers modifiers)
{
    QTest::mouseClick(widget, button, modifiers, point);
}

void DoubleClick(QWidget* widget, Qt::MouseButton button, QPoint point)
{
    SendMouse(widget, QEvent::MouseButtonPress, button, button, point, {});
    SendMouse(widget, QEvent::MouseButtonRelease, button, Qt::NoButton, point, {});
    SendMouse(widget, QEvent::MouseButtonDblClick, button, button, point, {});
    SendMouse(widget, QEvent::MouseButtonRelease, button, Qt::NoButton, point, {});
}

void Move(QWidget* widget, QPoint point)
{
    SendMouse(widget, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, point, {});
}

bool Wheel(QWidget* widget, QPoint point, int delta)
{
    QWheelEvent event(point, widget->mapToGlobal(point), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
        Qt::NoScrollPhase, false);
    event.ignore();
    QApplication::sendEvent(widget, &event);
    return event.isAccepted();
}

void FlushPaints()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

void ShowExposed(QWidget* widget)
{
    widget->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
    FlushPaints();
}

void RecordingCellOwner::OnCellInserted(COwnerCellCtl* ctl, int index, CellKey key)
{
    log.push_back(Entry("inserted", index));
    COwnerCellCtlOwner::OnCellInserted(ctl, index, key);
}

void RecordingCellOwner::OnCellDeleted(COwnerCellCtl* ctl, CellKey key)
{
    deleted.push_back(key);
    COwnerCellCtlOwner::OnCellDeleted(ctl, key);
}

bool RecordingCellOwner::OnDrawCell(
    COwnerCellCtl*, QPainter*, int index, const QRect& cell, const QRect& clip, int mode)
{
    draws.push_back({index, mode, cell, clip});
    return mode != COwnerCellCtl::DrawOrDecline || drawReady;
}

int RecordingCellOwner::OnCompareCells(COwnerCellCtl* ctl, int indexA, CellKey keyA, int indexB, CellKey keyB)
{
    if (!compareKeys)
        return COwnerCellCtlOwner::OnCompareCells(ctl, indexA, keyA, indexB, keyB);
    return keyA < keyB ? -1 : keyA > keyB ? 1 : 0;
}

void RecordingCellOwner::OnCellLButtonDown(
    COwnerCellCtl* ctl, int index, const QRect& cell, unsigned flags, const QPoint& point)
{
    log.push_back(Entry("down", index));
    COwnerCellCtlOwner::OnCellLButtonDown(ctl, index, cell, flags, point);
}

void RecordingCellOwner::OnCellLButtonUp(
    COwnerCellCtl* ctl, int index, const QRect& cell, unsigned flags, const QPoint& point)
{
    log.push_back(Entry("up", index));
    COwnerCellCtlOwner::OnCellLButtonUp(ctl, index, cell, flags, point);
}

void RecordingCellOwner::OnCellLButtonDblClk(
    COwnerCellCtl* ctl, int index, const QRect& cell, unsigned flags, const QPoint& point)
{
    log.push_back(Entry("dbldown", index));
    COwnerCellCtlOwner::OnCellLButtonDblClk(ctl, index, cell, flags, point);
}

void RecordingCellOwner::OnCellRButtonDown(
    COwnerCellCtl* ctl, int index, const QRect& cell, unsigned flags, const QPoint& point)
{
    log.push_back(Entry("rdown", index));
    COwnerCellCtlOwner::OnCellRButtonDown(ctl, index, cell, flags, point);
}

void RecordingCellOwner::OnCellRButtonUp(
    COwnerCellCtl* ctl, int index, const QRect& cell, unsigned flags, const QPoint& point)
{
    log.push_back(Entry("rup", index));
    COwnerCellCtlOwner::OnCellRButtonUp(ctl, index, cell, flags, point);
}

void RecordingCellOwner::OnCellClick(COwnerCellCtl* ctl, unsigned flags, int index)
{
    log.push_back(Entry("click", index));
    if (!ownClicks)
        COwnerCellCtlOwner::OnCellClick(ctl, flags, index);
}

void RecordingCellOwner::OnCellDblClk(COwnerCellCtl* ctl, int index)
{
    log.push_back(Entry("dblclk", index));
    COwnerCellCtlOwner::OnCellDblClk(ctl, index);
}

void RecordingCellOwner::OnCellRDblClk(COwnerCellCtl* ctl, int index)
{
    log.push_back(Entry("rdblclk", index));
    COwnerCellCtlOwner::OnCellRDblClk(ctl, index);
}

void RecordingCellOwner::OnCellHover(COwnerCellCtl* ctl, int index)
{
    log.push_back(Entry("hover", index));
    COwnerCellCtlOwner::OnCellHover(ctl, index);
}

void RecordingCellOwner::OnCellSelectionChanged(COwnerCellCtl* ctl, int index)
{
    log.push_back(Entry("sel", index));
    selectionChanges.push_back(index);
    COwnerCellCtlOwner::OnCellSelectionChanged(ctl, index);
}

void RecordingCellOwner::OnCellTopChanged(COwnerCellCtl* ctl)
{
    ++topChanges;
    COwnerCellCtlOwner::OnCellTopChanged(ctl);
}

void RecordingCellOwner::OnCellLayoutChanged(COwnerCellCtl* ctl)
{
    ++layoutReports;
    COwnerCellCtlOwner::OnCellLayoutChanged(ctl);
}

VARIANT IntValue(int value)
{
    VARIANT result;
    VariantInit(&result);
    result.vt = VT_INT;
    result.intVal = value;
    return result;
}

} // namespace ownerctltest
