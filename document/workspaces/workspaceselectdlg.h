#pragma once

#include <QDialog>
#include <QHash>
#include <QString>

class CGridCtrl;
class CWorkspaceList;
class QLineEdit;
class QPushButton;

// "Select Workspace": the workspaces in a grid and a code box that finds one by its whole
// code, ignoring case. OK hands back the code of the current row, "No workspace" an empty
// code; Cancel leaves the result as it was.
class CWorkspaceSelectDlg : public QDialog {
    Q_OBJECT
public:
    enum ControlId : int {
        kNoWorkspaceId = 3264,
        kCodeId = 3534,
    };

    CWorkspaceSelectDlg(const CWorkspaceList& list, QString& result, QWidget* parent = nullptr);
    ~CWorkspaceSelectDlg() override;

    int DoModal();

    QLineEdit* CodeEdit() const { return m_code; }
    CGridCtrl* Grid() const { return m_grid; }
    QPushButton* OkButton() const { return m_ok; }
    QPushButton* NoWorkspaceButton() const { return m_noWorkspace; }

    void accept() override;

private:
    void OnCodeChanged(const QString& text);
    void OnGridNotify(int code);
    void OnNoWorkspace();
    void UpdateOk();
    QString CurrentCode() const;

    QString& m_result;
    CGridCtrl* m_grid = nullptr;
    QLineEdit* m_code = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_noWorkspace = nullptr;
    // Case-folded code to its row; the first row of a code wins.
    QHash<QString, int> m_rows;
    bool m_followingGrid = false;
};
