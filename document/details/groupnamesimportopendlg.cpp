/*
 * Hands the base dialog a setup that is shared by the whole class and can be replaced.
 */
#include "document/details/groupnamesimportopendlg.h"

#include <utility>

CGroupNamesImportOpenDlg::CGroupNamesImportOpenDlg(CTheDocument& document, const QString& title, const QString& initialFolder, QWidget* parent)
    : CDocumentImportOpenDlg(document, title, initialFolder, parent, TheSetupDialog())
{
}

CGroupNamesImportOpenDlg::SetupDialog& CGroupNamesImportOpenDlg::TheSetupDialog()
{
    // Created on first use, so it exists however early SetSetupDialog is called.
    static SetupDialog dialog;
    return dialog;
}

CGroupNamesImportOpenDlg::SetupDialog CGroupNamesImportOpenDlg::SetSetupDialog(SetupDialog dialog)
{
    return std::exchange(TheSetupDialog(), std::move(dialog));
}
