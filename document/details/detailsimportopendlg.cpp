#include "document/details/detailsimportopendlg.h"

#include <utility>

namespace {

CDetailsItemsImportOpenDlg::SetupDialog& TheSetupDialog()
{
    static CDetailsItemsImportOpenDlg::SetupDialog dialog;
    return dialog;
}

} // namespace

CDetailsItemsImportOpenDlg::CDetailsItemsImportOpenDlg(CTheDocument& document, const QString& title,
                                                       const QString& initialFolder, QWidget* parent)
    : CFileImportOpenDlg(title, initialFolder, parent)
    , m_document(document)
{
}

CDetailsItemsImportOpenDlg::SetupDialog CDetailsItemsImportOpenDlg::SetSetupDialog(SetupDialog dialog)
{
    return std::exchange(TheSetupDialog(), std::move(dialog));
}

void CDetailsItemsImportOpenDlg::OnSetup()
{
    if (const SetupDialog& dialog = TheSetupDialog())
        dialog(m_document, this);
}
