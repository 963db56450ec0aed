#pragma once

#include <QDialog>
#include <QString>

class QPlainTextEdit;
class QPushButton;

// Multi-line editor for job notes, optionally read-only. It stores nothing: the caller sets
// the text beforehand and fetches the result once the user has pressed OK.
class CNotesDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int IDD = 742;
    static constexpr int IDC_NOTES = 3649;

    // Read-only use hides OK and locks the box, so only Cancel (or Escape) closes it.
    CNotesDlg(const QString& notes, bool editable, QWidget* parent);

    // Runs the dialog; QDialog::Accepted after OK.
    int DoModal();

    // The text as the dialog was opened with, or as typed once OK was pressed.
    const QString& GetNotes() const { return m_notes; }

    QPlainTextEdit* NotesEdit() const { return m_edit; }
    QPushButton* OkButton() const { return m_ok; }

    void accept() override;

private:
    QString m_notes;
    QPlainTextEdit* m_edit;
    QPushButton* m_ok;
};
