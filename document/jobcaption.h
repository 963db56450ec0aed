#pragma once

#include <QString>

class CTheDocument;
class QWidget;

// The main window's caption: the program's title, then " - " and the job's file name when a
// job with a name is open.
QString JobCaption(const QString& jobFileName);
// Gives the main window of a mode's frame the caption of the document's job, as every mode
// shows it. A frame shown on its own (a test host) keeps its own title.
void ShowJobCaption(QWidget& frame, CTheDocument* document);
