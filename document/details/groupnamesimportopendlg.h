#pragma once

#include "shell/fileimportopendlg.h"

#include <functional>

class CTheDocument;

// The file dialog of the import of group rows and positions; its Setup button runs the
// import's setup for the document, which edits the group names import settings in place.
class CGroupNamesImportOpenDlg : public CFileImportOpenDlg {
    Q_OBJECT

public:
    CGroupNamesImportOpenDlg(CTheDocument& document, const QString& title, const QString& initialFolder,
                             QWidget* parent);

    // Who runs the setup, installed by the views that have it; none leaves Setup doing
    // nothing. Returns the one replaced.
    using SetupDialog = std::function<void(CTheDocument& document, QWidget* parent)>;
    static SetupDialog SetSetupDialog(SetupDialog dialog);

protected:
    void OnSetup() override;

private:
    CTheDocument& m_document;
};
