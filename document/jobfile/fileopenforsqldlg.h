#pragma once

#include <QFileDialog>

#include <memory>

class QCheckBox;

// The open dialog of a job file whose content goes into a database job, with the check box
// "As independent job", which starts from its setting and writes its state back to it when
// the dialog goes.
class CFileOpenForSQLDlg : public QFileDialog {
    Q_OBJECT
public:
    CFileOpenForSQLDlg();
    ~CFileOpenForSQLDlg() override;

    QCheckBox* Independent() const { return m_independent; }

private:
    QCheckBox* m_independent;
};

std::unique_ptr<CFileOpenForSQLDlg> CreateOpenForSqlFileDialog();
