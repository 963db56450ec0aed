#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QLineEdit;
class QPushButton;

// "MySQL Connect": the server's address, the user name, the password and the database of the
// job database. It starts with the values of the connection settings record, and OK writes
// them back there; Cancel writes nothing.
class CSqlConnectDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int IDD = 803;
    static constexpr int IDC_HOST = 4016;
    static constexpr int IDC_USERNAME = 4017;
    static constexpr int IDC_PASSWORD = 4018;
    static constexpr int IDC_REMEMBER_PASSWORD = 4020;
    static constexpr int IDC_DATABASE = 4023;

    // A parent that is not shown yet (at start-up, before the main window) is not taken as the
    // owner, so that the dialog has a task-bar button of its own.
    explicit CSqlConnectDlg(QWidget* parent);

    // Fills the controls and runs the dialog; QDialog::Accepted after OK.
    int DoModal();
    void OnInitDialog();
    void UpdateControls();

    // When saving, the controls into the members; otherwise the members into the controls.
    void DoDataExchange(bool saveAndValidate);

    QLineEdit* HostEdit() const { return m_hostEdit; }
    QLineEdit* UsernameEdit() const { return m_usernameEdit; }
    QLineEdit* PasswordEdit() const { return m_passwordEdit; }
    QLineEdit* DatabaseEdit() const { return m_databaseEdit; }
    QCheckBox* RememberPasswordCheck() const { return m_rememberCheck; }
    QPushButton* OkButton() const { return m_okButton; }

public slots:
    void OnOK();

private:
    QString m_host;
    QString m_username;
    QString m_password;
    QString m_dbName;
    bool m_rememberPassword = false;

    QLineEdit* m_hostEdit;
    QLineEdit* m_usernameEdit;
    QLineEdit* m_passwordEdit;
    QLineEdit* m_databaseEdit;
    QCheckBox* m_rememberCheck;
    QPushButton* m_okButton;
};
