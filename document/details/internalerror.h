#pragma once

#include <QString>

#include <functional>

// Reports an inconsistency that code saving a job cannot repair, without stopping the save:
// appends a dated entry to "<application name> Internal Error.txt" on the user's Desktop (the
// home folder where there is no Desktop) and asks the user, in a modal dialog, to send it to
// support. The caller carries on when the dialog closes.
void ReportInternalError(const char* sourceFile, unsigned int line, const QString& text);

// Appends the entry (the date line and the details line) to the report file, then shows the
// dialog and returns its result. A report file that cannot be written is skipped.
int ShowBugReport(const QString& caption, const QString& message, const QString& details,
                  const QString& reportFileName);

// Who shows the dialog. The default runs CBugDialog modally on the user-interface thread;
// tests put in their own to see what would have been shown. Returns the one replaced; an
// empty function restores the default.
using BugReportPresenter =
    std::function<int(const QString& caption, const QString& message, const QString& details)>;
BugReportPresenter SetBugReportPresenter(BugReportPresenter presenter);
