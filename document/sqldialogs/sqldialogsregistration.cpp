/*
 * Installs the job chooser and the properties dialog as callbacks for other code.
 */
#include "document/sqldialogs/sqldialogsregistration.h"

#include "document/sqldialogs/choosesqljob.h"
#include "document/sqljobchooser.h"

void RegisterSqlDialogs()
{
    SetSqlJobChooser(RunSqlJobChooser);
    SetSqlPropertiesDialog(RunSqlPropertiesJobDialog);
}
