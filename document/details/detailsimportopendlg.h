#pragma once

#include "shell/fileimportopendlg.h"

#include <functional>

class CTheDocument;

// The file dialog of the details import; its Setup button runs the import setup for the
// document, which edits the details import settings in place.
class CDetailsItemsImportOpenDlg : public CFileImportOpenDlg {
    Q_OBJECT

public:
    CDetailsItemsImportOpenDlg(CTheDocument& document, const QString& title, const QString& initialFolder,
                               QWidget* parent);

    // Who runs the import setup, installed by the views that have it; none leaves Setup
    // doing nothing. Returns the one replaced.
    using SetupDialog = std::function<void(CTheDocument& document, QWidget* parent)>;
    static SetupDialog SetSetupDialog(SetupDialog dialog);

protected:
    void OnSetup() override;

private:
    CTheDocument& m_document;
};
