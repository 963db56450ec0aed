/*
 * Passes RunDetailsFieldsSheet to SetDetailFieldsSheet as a function, without building a sheet
 * here.
 */
#include "details/detailsdialogsregistration.h"

#include "details/detailsfieldsdlg.h"
#include "document/details/detailfieldssheet.h"

void RegisterDetailsDialogs()
{
    SetDetailFieldsSheet(RunDetailsFieldsSheet);
}
