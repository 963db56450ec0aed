#pragma once

#include "document/templates/designsource.h"

#include <QString>

#include <memory>

class CDesignTemplate;
class QWidget;

// The template file dialog: group templates (kind 4) are offered as "*.qxw" with that default
// extension, any other kind (or -1) all files. It starts in the folder of the last file
// chosen in it while the program runs; for kind -1 the filter last chosen is kept too. False
// when the user cancels; otherwise source names the chosen file.
bool ShowDesignFileDialog(QWidget* parent, const QString& title, int kind, bool save, DesignSource& source);
// The folder the next dialog starts in, as if a file had been chosen there: the designer
// gives the folder its job's templates are looked for in first whenever that changes, so
// that a template saved where the dialog starts is listed for the job.
void SetDesignFileDialogFolder(const QString& folder);

// The open dialog, then the template of whatever kind the chosen file holds (strict: a file
// that is no template raises); null when cancelled.
std::unique_ptr<CDesignTemplate> PromptOpenDesignTemplate(QWidget* parent, bool writable);
// The same for a template of the kind, offered with its kind's filter.
std::unique_ptr<CDesignTemplate> PromptOpenDesignTemplateOfKind(int kind, QWidget* parent, bool writable);
