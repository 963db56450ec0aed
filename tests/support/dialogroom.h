#pragma once

#include <QSize>

class QDialog;

// What tests of dialogs expect of one that has opened: room for what it shows. Compiled into
// the test programs of dialogs, which link the common controls.
namespace dialogtest {

// At least as large as its layout asks for and as its design, given in dialog units of the
// dialog's own font (empty: it has none).
void ExpectRoomy(const QDialog& dialog, const QSize& templateUnits = QSize());

// Each column of a grid or list in sight at least as wide as its heading.
void ExpectHeadingsWhole(const QDialog& dialog);

} // namespace dialogtest
