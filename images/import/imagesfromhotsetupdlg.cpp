#include "images/import/imagesfromhotsetupdlg.h"

#include "images/import/hotimportsettings.h"
#include "images/import/importadjustcontrols.h"
#include "shell/controls/dialogbuttons.h"
#include "shell/modalrunner.h"

#include <QPushButton>
#include <QVBoxLayout>

CImagesFromHotSetupDlg::CImagesFromHotSetupDlg(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Images From Hot Source Setup"));
    auto* column = new QVBoxLayout(this);
    m_adjust = new ImportAdjustControls(*this, *column);
    m_ok = AddOkCancelRow(*this, *column);
    connect(m_ok, &QPushButton::clicked, this, &CImagesFromHotSetupDlg::accept);
    CHotImportSettings& settings = GetHotImportSettings();
    m_adjust->Load(settings.Rotate, settings.FlipVertical, settings.FlipHorizontal, settings.LUT, settings.LUTs,
                   settings.Sharpen);
}

int CImagesFromHotSetupDlg::DoModal()
{
    return RunModal(*this);
}

void CImagesFromHotSetupDlg::accept()
{
    CHotImportSettings& settings = GetHotImportSettings();
    m_adjust->Store(settings.Rotate, settings.FlipVertical, settings.FlipHorizontal, settings.LUT, settings.Sharpen);
    QDialog::accept();
}
