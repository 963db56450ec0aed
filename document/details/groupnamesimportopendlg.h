#pragma once

#include "document/details/documentimportopendlg.h"

// The file dialog of the import of group rows and positions; its Setup button runs the
// import's setup for the document, which edits the group names import settings in place.
class CGroupNamesImportOpenDlg : public CDocumentImportOpenDlg {
    Q_OBJECT

public:
    CGroupNamesImportOpenDlg(CTheDocument& document, const QString& title, const QString& initialFolder, QWidget* parent);

    // Installs who runs the setup; returns the one replaced.
    static SetupDialog SetSetupDialog(SetupDialog dialog);

private:
    static SetupDialog& TheSetupDialog();
};
