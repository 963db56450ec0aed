#pragma once

#include "document/details/documentimportopendlg.h"

// Choosing the seating file, with the file's description one button away: a user who sees the
// wrong file type in the list can mend the description before opening. The setup is installed
// from above, as this level cannot open the dialog itself.
class CGroupNamesImportOpenDlg : public CDocumentImportOpenDlg {
    Q_OBJECT

public:
    CGroupNamesImportOpenDlg(CTheDocument& document, const QString& title, const QString& initialFolder, QWidget* parent);

    // Installs who runs the setup; returns the one replaced.
    static SetupDialog SetSetupDialog(SetupDialog dialog);

private:
    static SetupDialog& TheSetupDialog();
};
