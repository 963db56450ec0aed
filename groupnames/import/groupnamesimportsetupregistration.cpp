/*
 * Hands the import's open dialog a callback that runs the setup dialog modally over the given
 * parent and ignores its result.
 */
#include "groupnames/import/groupnamesimportsetupregistration.h"

#include "document/details/groupnamesimportopendlg.h"
#include "groupnames/import/groupnamesimportsetupdlg.h"

void RegisterGroupNamesImportSetupDialog()
{
    CGroupNamesImportOpenDlg::SetSetupDialog([](CTheDocument& document, QWidget* parent) {
        CGroupNamesImportSetupDlg dialog(document, parent);
        dialog.DoModal();
    });
}
