#pragma once

#include "print/command/printselection.h"

class CTheDocument;
class QWidget;

// The print command: the views hear that a run begins, the user chooses group pages, versions
// and copies in the print dialog, and PrintChosenGroups prints them. Cancel ends it at once.
// Failures pass on to the caller, which shows them. User-interface thread only.
void PrintGroups(CTheDocument& document, QWidget* mainWindow);

// Prints the chosen group pages in the order of their titles (letter case aside) through the
// back end of the print settings, one job per batch (one group each, or all), while a progress
// window with Abort stands over the disabled main window; a version without a design is left
// out. A group's versions go out together: a failure or Abort takes effect before the next
// group. A job already started when a step throws is ended as failed, so that no half-written
// output stays behind. The views hear of the end of a run that went through.
void PrintChosenGroups(CTheDocument& document, const PrintSelection& selection, QWidget* mainWindow);
