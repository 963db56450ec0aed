/*
 * Turns two level pairs into widget positions and plays press, move and release there in order;
 * the move names the left button as held, not as its cause.
 */
#include "curvedrag.h"

#include "render/luts/lutcurveeditor.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

void DragOnCurve(CLutCurveEditor& editor, const QPoint& from, const QPoint& to)
{
    QTest::mousePress(&editor, Qt::LeftButton, Qt::NoModifier, editor.PositionOf(from));
    const QPoint at = editor.PositionOf(to);
    QMouseEvent move(QEvent::MouseMove, at, editor.mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&editor, &move);
    QTest::mouseRelease(&editor, Qt::LeftButton, Qt::NoModifier, at);
}
