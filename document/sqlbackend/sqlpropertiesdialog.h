#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QWidget;

namespace sql {
class Server;
}

// The properties of an SQL job as the properties dialog shows and gives them back.
struct SqlJobProperties {
    QString name;
    // On return: 0 if the user picked the "no value" entry, -1 if nothing is selected.
    std::int32_t seasonId = 0;
    std::int32_t workspaceId = 0;
    std::int32_t accountId = 0;
    std::int32_t offerId = 0;
    std::int32_t subSampleId = -1; // out only
    // In: the job's file name and the folder of its open file; out: both empty while the
    // "Auxiliary file" box is not ticked. The folder may hold job tokens.
    QString auxiliaryName;
    QString auxiliaryFolder;
};

// How the SQL back end shows its properties dialog: the SQL dialogs, which build on the back
// end, install the job dialog at start-up; tests install their own. True after OK, with the
// properties as the user left them; false, the properties as they were, otherwise.
using SqlPropertiesDialog = std::function<bool(QWidget* parent, std::shared_ptr<sql::Server> connection,
                                               std::int32_t jobId, SqlJobProperties& properties)>;

// Installs the dialog; returns the one replaced. An empty function removes it.
SqlPropertiesDialog SetSqlPropertiesDialog(SqlPropertiesDialog dialog);

// The installed dialog's answer; false (cancelled) without one, and the lack is logged.
bool RunSqlPropertiesDialog(QWidget* parent, std::shared_ptr<sql::Server> connection, std::int32_t jobId,
                            SqlJobProperties& properties);
