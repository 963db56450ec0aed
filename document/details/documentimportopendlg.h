#pragma once

#include "shell/fileimportopendlg.h"

#include <functional>

class CTheDocument;

// The file dialog of an import into the document; its Setup button runs the import's own
// setup for the document, as installed by the views that have it (none: Setup does nothing).
class CDocumentImportOpenDlg : public CFileImportOpenDlg {
    Q_OBJECT

public:
    using SetupDialog = std::function<void(CTheDocument& document, QWidget* parent)>;

protected:
    CDocumentImportOpenDlg(CTheDocument& document, const QString& title, const QString& initialFolder,
                           QWidget* parent, const SetupDialog& setup);

    void OnSetup() override;

private:
    CTheDocument& m_document;
    const SetupDialog& m_setup;
};

// Shows the dialog; the file chosen, its folder (with the separator) stored in the setting.
// Empty, and the setting kept, when the user cancels.
QString ChooseImportFile(CDocumentImportOpenDlg& dialog, QString& folderSetting);

// The window an import opens its dialogs over and keeps disabled while it runs: the host's
// main window, none without a host.
QWidget* ImportMainWindow(CTheDocument& document);

// The same with a file dialog of that import's type, made for the call and gone before the
// import starts, titled title and starting in the setting's folder.
template <class OpenDialog>
QString ChooseImportFile(CTheDocument& document, const QString& title, QString& folderSetting)
{
    OpenDialog dialog(document, title, folderSetting, ImportMainWindow(document));
    return ChooseImportFile(dialog, folderSetting);
}
