#pragma once

#include <QFileDialog>

#include <initializer_list>

class QCheckBox;

// What the job-file dialogs with check boxes of their own share.
namespace jobfile {

// The default extension "qzh" and the job-file filter, for saving or opening.
void SetUpJobFileDialog(QFileDialog& dialog, bool save);
// A check box named by its control id, for a panel.
QCheckBox* CheckBox(int id, const char* text, bool checked);
// The panel of check boxes below the dialog's own controls; such a dialog is always the
// program's own, never the platform's.
void AddPanel(QFileDialog& dialog, int panelId, const std::initializer_list<QCheckBox*>& boxes);

} // namespace jobfile
