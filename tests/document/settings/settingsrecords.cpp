/*
 * Assigns a freshly built value into each global record, so references from the accessors stay
 * valid. Tests store values first and reset afterwards, so the stored section must survive this
 * call.
 */
#include "document/settings/settingsrecords.h"

#include "document/documentsettings.h"
#include "document/images/facecapturelimits.h"
#include "document/jobfile/jobfilesettings.h"
#include "document/orders/ordersfilter.h"
#include "document/settings/detailscolumns.h"
#include "document/settings/options.h"
#include "document/settings/optionsvariables.h"
#include "document/sql/sqlsettings.h"

void ResetSettingsRecords()
{
    GetOptions() = COptions{};
    GetOptionsVariables() = OptionsVariables{};
    GetSqlConnectionSettings() = SqlConnectionSettings{};
    GetDocumentSettings() = DocumentSettings{};
    GetFaceCaptureLimits() = FaceCaptureLimits{};
    GetJobFileSettings() = JobFileSettings{};
    GetOrdersFilterSettings() = OrdersFilterSettings{};
    GetDetailsColumnList() = DefaultDataColumns();
    // Preview sizes go by number: -2 is the group size, -1 the individual one.
    SetImagePreviewSize(-2, 0);
    SetImagePreviewSize(-1, 0);
}
