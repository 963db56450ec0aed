/*
 * Opens the shared connection on demand, looping between the connect dialog and the attempt to
 * connect. The dialog's OK stores its values in the connection settings record, and the address is
 * parsed from there, so each retry starts with what was last entered. Cancelling or a schema
 * mismatch ends the loop.
 */
#include "document/sqldialogs/connectdatabase.h"

#include "document/sql/mysqllibrary.h"
#include "document/sql/schemaversion.h"
#include "document/sql/sqlsettings.h"
#include "document/sqldialogs/sqlconnectdlg.h"
#include "document/sqldialogs/sqlhostname.h"
#include "foundation/errors/messagepresenter.h"

#include <QDialog>

bool ConnectDatabase(QWidget* parent)
{
    const auto& server = GetSqlServer();
    if (!server)
        return false;
    if (server->IsConnected())
        return true;
    for (;;) {
        CSqlConnectDlg dialog(parent);
        if (dialog.DoModal() != QDialog::Accepted)
            return false;
        const SqlConnectionSettings& settings = GetSqlConnectionSettings();
        const auto address = ParseSqlHostName(settings.Host);
        if (!address) {
            ShowMessage(InvalidHostNameMessage(settings.Host), QMessageBox::Warning, QMessageBox::Ok, parent);
            continue;
        }
        // A failed connect has told the user why; the dialog comes back with what was typed.
        if (!server->Connect(address->host, address->port, settings.Username, settings.Password, settings.DbName))
            continue;
        // The schema can be read only over an open connection, so a mismatch has to close it
        // again; otherwise the next call would find it connected and return true unchecked.
        const int schema = CheckSchemaVersion(*server);
        if (schema != SchemaFits) {
            server->Close();
            ShowMessage(SchemaVersionMessage(schema), QMessageBox::Warning, QMessageBox::Ok, parent);
            return false;
        }
        // Recorded only once both the connection and its schema are accepted.
        SetConnectedDatabaseName(settings.DbName);
        return true;
    }
}
