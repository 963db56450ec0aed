#pragma once

#include <QFileDialog>
#include <QString>
#include <QStringList>

// Turns a filter of description and pattern pairs ("Text Files (*.txt;*.csv)|*.txt;*.csv|
// All Files (*.*)|*.*||") into the file dialog's name filters, one per pair, each the
// description with its patterns in the parentheses the dialog reads.
QStringList NameFiltersOf(const QString& filter);

// The file-open dialog of the program's importers: an existing file, no default extension and
// no initial name, the caller's title (none: the dialog's own) and first folder, and room
// below the file list for the controls a subclass adds.
class CFileOpenDialog : public QFileDialog {
    Q_OBJECT

public:
    CFileOpenDialog(const QString& title, const QString& initialFolder, QWidget* parent,
                    const QString& filter);

    // QDialog::Accepted or QDialog::Rejected.
    int DoModal();
    // The chosen file after DoModal accepted.
    QString GetPathName() const;

protected:
    // Puts the controls under the dialog's own.
    void AddTemplate(QWidget* controls);

private:
    QString m_title;
};
