#pragma once

#include "document/details/documentimportopendlg.h"

// The file dialog of the details import; its Setup button runs the import setup for the
// document, which edits the details import settings in place.
class CDetailsItemsImportOpenDlg : public CDocumentImportOpenDlg {
    Q_OBJECT

public:
    CDetailsItemsImportOpenDlg(CTheDocument& document, const QString& title, const QString& initialFolder, QWidget* parent);

    // Installs who runs the setup; returns the one replaced.
    static SetupDialog SetSetupDialog(SetupDialog dialog);

private:
    static SetupDialog& TheSetupDialog();
};
