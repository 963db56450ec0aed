/*
 * Edits the shared connection settings through a private copy. The constructor loads the record
 * into the members, DoModal moves them into the controls, and each text change copies the controls
 * back to decide whether OK is enabled. Only OnOK writes the record, so cancelling drops the
 * edits. Connecting is left to the caller.
 */
#include "document/sqldialogs/sqlconnectdlg.h"

#include "document/sql/sqlsettings.h"
#include "shell/controls/dialogbuttons.h"
#include "shell/controls/dialogitem.h"
#include "shell/controls/dialogopeningsize.h"
#include "shell/modalrunner.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// isVisible is also false for a parent that was shown and then hidden, so such a parent is not
// made the owner either.
QWidget* OwnerIfShown(QWidget* parent)
{
    return parent && parent->isVisible() ? parent : nullptr;
}

QLineEdit* AddEdit(QWidget* owner, QFormLayout* form, const QString& label, int id)
{
    auto* edit = new QLineEdit(owner);
    SetDialogItemId(edit, id);
    auto* caption = new QLabel(label, owner);
    // The buddy link lets the label's mnemonic, such as Alt+H for "&Host:", move the focus to the
    // edit.
    caption->setBuddy(edit);
    form->addRow(caption, edit);
    return edit;
}

} // namespace

CSqlConnectDlg::CSqlConnectDlg(QWidget* parent)
    : QDialog(OwnerIfShown(parent))
{
    const SqlConnectionSettings& settings = GetSqlConnectionSettings();
    m_host = settings.Host;
    m_username = settings.Username;
    m_password = settings.Password;
    m_dbName = settings.DbName;
    m_rememberPassword = settings.RememberPassword;

    setWindowTitle(QStringLiteral("MySQL Connect"));
    SetDialogItemId(this, IDD);
    auto* column = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("MySQL Server"), this);
    auto* form = new QFormLayout(group);
    m_hostEdit = AddEdit(group, form, QStringLiteral("&Host:"), IDC_HOST);
    m_usernameEdit = AddEdit(group, form, QStringLiteral("&Username:"), IDC_USERNAME);
    m_passwordEdit = AddEdit(group, form, QStringLiteral("&Password:"), IDC_PASSWORD);
    m_passwordEdit->setEchoMode(QLineEdit::Password);
    m_databaseEdit = AddEdit(group, form, QStringLiteral("&Database:"), IDC_DATABASE);
    m_rememberCheck = new QCheckBox(QStringLiteral("&Remember password"), group);
    SetDialogItemId(m_rememberCheck, IDC_REMEMBER_PASSWORD);
    form->addRow(m_rememberCheck);
    column->addWidget(group);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_okButton = AddOkCancelButtons(*this, *buttons);
    column->addLayout(buttons);

    OpenAtTemplateSize(*this, QSize(171, 143));

    connect(m_okButton, &QPushButton::clicked, this, &CSqlConnectDlg::OnOK);
    // The check box is left out because its state has no bearing on the OK button; it is read
    // along with the edits at the next exchange.
    for (QLineEdit* edit : {m_hostEdit, m_usernameEdit, m_passwordEdit, m_databaseEdit})
        connect(edit, &QLineEdit::textChanged, this, &CSqlConnectDlg::UpdateControls);
}

int CSqlConnectDlg::DoModal()
{
    // The controls must be filled before the modal loop starts, since the constructor only loads
    // the members.
    OnInitDialog();
    return RunModal(*this);
}

void CSqlConnectDlg::OnInitDialog()
{
    DoDataExchange(false);
    // Filling the edits with their signals blocked triggers no update, so the button's state has
    // to be set here explicitly.
    UpdateControls();
}

void CSqlConnectDlg::DoDataExchange(bool saveAndValidate)
{
    if (saveAndValidate) {
        m_host = m_hostEdit->text();
        m_username = m_usernameEdit->text();
        m_password = m_passwordEdit->text();
        m_dbName = m_databaseEdit->text();
        m_rememberPassword = m_rememberCheck->isChecked();
        return;
    }
    // Filling one edit must not read the others back before they are filled.
    const QSignalBlocker host(m_hostEdit);
    const QSignalBlocker username(m_usernameEdit);
    const QSignalBlocker password(m_passwordEdit);
    const QSignalBlocker database(m_databaseEdit);
    m_hostEdit->setText(m_host);
    m_usernameEdit->setText(m_username);
    m_passwordEdit->setText(m_password);
    m_databaseEdit->setText(m_dbName);
    m_rememberCheck->setChecked(m_rememberPassword);
}

// An account without a password cannot be used from here.
void CSqlConnectDlg::UpdateControls()
{
    // The test below looks at the members, so they are refreshed from the controls first.
    DoDataExchange(true);
    m_okButton->setEnabled(!m_host.isEmpty() && !m_username.isEmpty() && !m_password.isEmpty()
                           && !m_dbName.isEmpty());
}

void CSqlConnectDlg::OnOK()
{
    // Picks up the check box too, whose last change may have come after the last text change.
    DoDataExchange(true);
    SqlConnectionSettings& settings = GetSqlConnectionSettings();
    settings.Host = m_host;
    settings.Username = m_username;
    settings.Password = m_password;
    settings.DbName = m_dbName;
    settings.RememberPassword = m_rememberPassword;
    accept();
}
