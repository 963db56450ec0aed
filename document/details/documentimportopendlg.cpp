#include "document/details/documentimportopendlg.h"

#include "document/backendhost.h"
#include "document/thedocument.h"
#include "foundation/files/pathtext.h"

#include <QDialog>

CDocumentImportOpenDlg::CDocumentImportOpenDlg(CTheDocument& document, const QString& title,
                                               const QString& initialFolder, QWidget* parent,
                                               const SetupDialog& setup)
    : CFileImportOpenDlg(title, initialFolder, parent)
    , m_document(document)
    , m_setup(setup)
{
}

void CDocumentImportOpenDlg::OnSetup()
{
    if (m_setup)
        m_setup(m_document, this);
}

QString ChooseImportFile(CDocumentImportOpenDlg& dialog, QString& folderSetting)
{
    if (dialog.DoModal() != QDialog::Accepted)
        return QString();
    const QString path = dialog.GetPathName();
    // The dialog's area is drawn again before the import keeps the window busy.
    if (QWidget* owner = dialog.parentWidget())
        owner->update();
    folderSetting = AddTrailingBackslash(GetFolderFromPath(path));
    return path;
}

QWidget* ImportMainWindow(CTheDocument& document)
{
    BackEndHost* host = document.GetBackEndHost();
    return host ? host->GetMainWindow() : nullptr;
}
