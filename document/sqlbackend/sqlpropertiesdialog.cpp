#include "document/sqlbackend/sqlpropertiesdialog.h"

#include "document/sqlbackend/sqlbackendlog.h"

#include <utility>

namespace {

SqlPropertiesDialog& InstalledDialog()
{
    static SqlPropertiesDialog dialog;
    return dialog;
}

} // namespace

SqlPropertiesDialog SetSqlPropertiesDialog(SqlPropertiesDialog dialog)
{
    return std::exchange(InstalledDialog(), std::move(dialog));
}

bool RunSqlPropertiesDialog(QWidget* parent, std::shared_ptr<sql::Server> connection, std::int32_t jobId,
                            SqlJobProperties& properties)
{
    const SqlPropertiesDialog& dialog = InstalledDialog();
    if (!dialog) {
        qCWarning(lcSqlBackend) << "no properties dialog is installed";
        return false;
    }
    return dialog(parent, std::move(connection), jobId, properties);
}
