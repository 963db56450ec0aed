#pragma once

#include <QPoint>

class CLutCurveEditor;

// The left button pressed on the editor at the level pair from, moved with the button held
// and released at to. The move goes to the widget as an event: the test library would only
// move the cursor, which no window system of the tests turns into an event.
void DragOnCurve(CLutCurveEditor& editor, const QPoint& from, const QPoint& to);
