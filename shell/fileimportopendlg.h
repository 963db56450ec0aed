#pragma once

#include "shell/fileopendialog.h"

class QPushButton;

// Opens a text or CSV file to import; its "&Setup" button opens the caller's import settings
// while the file dialog stays open. Each importer derives its own dialog and overrides OnSetup.
class CFileImportOpenDlg : public CFileOpenDialog {
    Q_OBJECT

public:
    static constexpr int IDD_TEMPLATE = 185;
    static constexpr int IDC_SETUP = 1507;

    CFileImportOpenDlg(const QString& title, const QString& initialFolder, QWidget* parent);

    static QString Filter();

    QPushButton* SetupButton() const { return m_setup; }

protected:
    virtual void OnSetup();

private:
    QPushButton* m_setup;
};
