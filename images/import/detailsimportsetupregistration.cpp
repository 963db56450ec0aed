/*
 * Registers a callback that builds the setup dialog for the document it is given and runs it
 * modally.
 */
#include "images/import/detailsimportsetupregistration.h"

#include "document/details/detailsimportopendlg.h"
#include "images/import/itemsdetailsimportsetupdlg.h"

void RegisterDetailsImportSetupDialog()
{
    CDetailsItemsImportOpenDlg::SetSetupDialog([](CTheDocument& document, QWidget* parent) {
        CItemsDetailsImportSetupDlg dialog(&document, parent);
        dialog.DoModal();
    });
}
