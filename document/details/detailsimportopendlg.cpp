#include "document/details/detailsimportopendlg.h"

#include <utility>

CDetailsItemsImportOpenDlg::CDetailsItemsImportOpenDlg(CTheDocument& document, const QString& title, const QString& initialFolder, QWidget* parent)
    : CDocumentImportOpenDlg(document, title, initialFolder, parent, TheSetupDialog())
{
}

CDetailsItemsImportOpenDlg::SetupDialog& CDetailsItemsImportOpenDlg::TheSetupDialog()
{
    static SetupDialog dialog;
    return dialog;
}

CDetailsItemsImportOpenDlg::SetupDialog CDetailsItemsImportOpenDlg::SetSetupDialog(SetupDialog dialog)
{
    return std::exchange(TheSetupDialog(), std::move(dialog));
}
