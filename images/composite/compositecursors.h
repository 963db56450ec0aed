#pragma once

#include <QCursor>

// The composite control's own cursors: a plain arrow, and the arrow over a dotted
// rectangle with corner handles that says a drag will make a new element.
QCursor MakeCompositeArrowCursor();
QCursor MakeCompositeCreateCursor();
