#pragma once

#include <QFileDialog>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QCheckBox;
class QWidget;

// The job-file dialogs of the file commands and the options dialog.

// The filter of the job-file dialogs in the pipe-separated form of the string table: the
// job files' text, "  (*.qzh)|*.qzh|", the all files' text, " (*.*)|*.*||". Built once.
const QString& GetJobFileFilter();
// The same filter as the name filters of a file dialog.
QStringList JobFileNameFilters();

// An open (save false) or save dialog for job files: the default extension "qzh" and the
// job-file filter. The caller owns it.
std::unique_ptr<QFileDialog> CreateFileDialog(bool save);
// An open dialog without filter or default extension, which its caller sets up further.
std::unique_ptr<QFileDialog> CreateOpenFileDialog();

// Shows the dialog over the owner (none: over no window) with the title, starting in the
// remembered job-file folder; the user must name a file in an existing folder, and for an
// open dialog an existing file; a save dialog asks before replacing a file. False when the
// user cancels; otherwise the chosen path, whose folder becomes the remembered one.
bool ShowFileDialog(QWidget* owner, const QString& title, bool save, QFileDialog& dialog, QString& path);
// The same for an open dialog that allows several files: every chosen path is appended to
// the list, which is then sorted (case-sensitive, ascending).
bool ShowMultiFileDialog(QWidget* owner, const QString& title, QFileDialog& dialog, QStringList& paths);

// The save dialog of the export to a job file, with three check boxes that start from the
// settings of the same names and write their states back to them when the dialog goes.
class CFileExportToOpenDlg : public QFileDialog {
    Q_OBJECT
public:
    CFileExportToOpenDlg();
    ~CFileExportToOpenDlg() override;

    QCheckBox* IncludeImages() const { return m_includeImages; }
    QCheckBox* IncludeOrders() const { return m_includeOrders; }
    QCheckBox* IncludeOffer() const { return m_includeOffer; }

private:
    QCheckBox* m_includeImages;
    QCheckBox* m_includeOrders;
    QCheckBox* m_includeOffer;
};

std::unique_ptr<CFileExportToOpenDlg> CreateExportFileDialog();
