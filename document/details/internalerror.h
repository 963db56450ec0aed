#pragma once

#include <QString>

// Reports an inconsistency that code saving a job cannot repair, without stopping the save:
// appends a dated entry to "<application name> Internal Error.txt" on the user's Desktop (the
// home folder where there is no Desktop) and asks the user, in a modal dialog, to send it to
// support. The caller carries on when the dialog closes.
void ReportInternalError(const char* sourceFile, unsigned int line, const QString& text);

// Appends the entry (the date line and the details line) to the report file, then shows the
// dialog through PresentMessage (the caption, the message as its text, the details) and
// returns its result. A report file that cannot be written is skipped.
int ShowBugReport(const QString& caption, const QString& message, const QString& details,
                  const QString& reportFileName);
