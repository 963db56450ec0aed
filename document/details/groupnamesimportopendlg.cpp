#include "document/details/groupnamesimportopendlg.h"

#include <utility>

namespace {

CGroupNamesImportOpenDlg::SetupDialog& TheSetupDialog()
{
    static CGroupNamesImportOpenDlg::SetupDialog dialog;
    return dialog;
}

} // namespace

CGroupNamesImportOpenDlg::CGroupNamesImportOpenDlg(CTheDocument& document, const QString& title,
                                                   const QString& initialFolder, QWidget* parent)
    : CFileImportOpenDlg(title, initialFolder, parent)
    , m_document(document)
{
}

CGroupNamesImportOpenDlg::SetupDialog CGroupNamesImportOpenDlg::SetSetupDialog(SetupDialog dialog)
{
    return std::exchange(TheSetupDialog(), std::move(dialog));
}

void CGroupNamesImportOpenDlg::OnSetup()
{
    if (const SetupDialog& dialog = TheSetupDialog())
        dialog(m_document, this);
}
