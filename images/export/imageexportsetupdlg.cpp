#include "images/export/imageexportsetupdlg.h"

#include "images/export/imageexportsettings.h"
#include "shell/modalrunner.h"

CImagesExportSetupDlg::CImagesExportSetupDlg(CImageExportSettings& settings, QWidget* parent)
    : QDialog(parent)
    , m_settings(settings)
{
    setWindowTitle(QStringLiteral("Images Export Setup"));
}

CImagesExportSetupDlg::~CImagesExportSetupDlg() = default;

int CImagesExportSetupDlg::DoModal()
{
    return RunModal(*this);
}

QRadioButton* CImagesExportSetupDlg::NameModeRadio(int) const
{
    return nullptr;
}

void CImagesExportSetupDlg::accept()
{
    QDialog::accept();
}
