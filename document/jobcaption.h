#pragma once

#include <QString>

// The main window's caption: the program's title, then " - " and the job's file name when a
// job with a name is open.
QString JobCaption(const QString& jobFileName);
