#pragma once

#include <QSize>

class QDialog;

// Dialogs are laid out by their layouts, but each was designed at a size in dialog units (its
// template): it opens at least that large, in the units of its own font, so that lists and
// grids get the room their columns were designed for, and never smaller than its layout asks
// for, so that no control is cut. A dialog the user has made larger keeps its size when it is
// shown again. An empty template leaves the layout's size hint alone to decide.
void OpenAtTemplateSize(QDialog& dialog, const QSize& templateUnits);
// The same for a dialog that has no design size: it opens at least at its layout's size hint,
// even where that is more than the window system would give a new window of its own accord.
void OpenAtLayoutSize(QDialog& dialog);

// The size the dialog takes as it opens, by the rule above.
QSize OpeningSize(const QDialog& dialog, const QSize& templateUnits);
