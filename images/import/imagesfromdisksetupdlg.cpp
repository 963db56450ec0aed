/*
 * Edits the part of the disk import settings that decides how images are taken in: as references
 * or whole, with or without their path, and with which adjustments. The constructor loads the
 * settings into the controls and accept stores them, so Cancel changes none of the choices held in
 * the controls here. The path choices follow the reference box through UpdateControls, and the
 * adjustments are left to ImportAdjustControls.
 */
#include "images/import/imagesfromdisksetupdlg.h"

#include "images/import/diskimportsettings.h"
#include "shell/controls/dialogbuttons.h"
#include "shell/controls/dialogitembuilding.h"
#include "shell/modalrunner.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CImagesFromDiskSetupDlg::CImagesFromDiskSetupDlg(bool sqlJob, QWidget* parent)
    : QDialog(parent)
    , m_sqlJob(sqlJob)
    , m_reference(WithDialogItemId(new QCheckBox(QStringLiteral("Import preview only, when printing or exporting access &original file"), this),
                       IDC_REFERENCE))
    , m_keepPath(WithDialogItemId(new QRadioButton(QStringLiteral("&Remember the actual path of each image"), this), IDC_KEEP_PATH))
    , m_discardPath(WithDialogItemId(new QRadioButton(QStringLiteral("&Discard the path and search for images when required"), this),
                         IDC_DISCARD_PATH))
    , m_searchNote(WithDialogItemId(new QLabel(QStringLiteral("(set the search path(s) for images in vqAdmin or Options)"), this),
                        IDC_SEARCH_NOTE))
{
    setWindowTitle(QStringLiteral("Images From Disk Setup"));
    // Qt makes radio buttons under one parent exclude each other. A group of their own keeps these
    // two apart from the rotation radios, so choosing a rotation cannot clear the path choice.
    auto* pathGroup = new QButtonGroup(this);
    pathGroup->addButton(m_keepPath);
    pathGroup->addButton(m_discardPath);

    auto* column = new QVBoxLayout(this);
    column->addWidget(m_reference);
    column->addWidget(m_keepPath);
    column->addWidget(m_discardPath);
    column->addWidget(m_searchNote);
    m_adjust = new ImportAdjustControls(*this, *column);
    m_ok = AddOkCancelRow(*this, *column);
    connect(m_ok, &QPushButton::clicked, this, &CImagesFromDiskSetupDlg::accept);
    // clicked is sent for the user's clicks but not for setChecked, which is why the constructor
    // calls UpdateControls itself after loading.
    connect(m_reference, &QCheckBox::clicked, this, &CImagesFromDiskSetupDlg::UpdateControls);

    CDiskImportSettings& settings = GetDiskImportSettings();
    // For an SQL job the box is ticked and locked; accept then leaves the stored setting alone, so
    // the forced tick does not replace the choice made for other jobs.
    m_reference->setChecked(sqlJob || settings.Reference);
    m_reference->setEnabled(!sqlJob);
    (settings.KeepPath ? m_keepPath : m_discardPath)->setChecked(true);
    m_adjust->Load(settings.Rotate, settings.FlipVertical, settings.FlipHorizontal, settings.LUT, settings.LUTs,
                   settings.Sharpen);
    UpdateControls();
}

int CImagesFromDiskSetupDlg::DoModal()
{
    return RunModal(*this);
}

void CImagesFromDiskSetupDlg::UpdateControls()
{
    // Greyed radios keep their choice, and accept stores it all the same. It does no harm without
    // references, since the import looks at the path choice only together with the reference flag.
    const bool reference = m_reference->isChecked();
    m_keepPath->setEnabled(reference);
    m_discardPath->setEnabled(reference);
    m_searchNote->setEnabled(reference);
}

void CImagesFromDiskSetupDlg::accept()
{
    CDiskImportSettings& settings = GetDiskImportSettings();
    if (!m_sqlJob)
        settings.Reference = m_reference->isChecked();
    settings.KeepPath = m_keepPath->isChecked();
    m_adjust->Store(settings.Rotate, settings.FlipVertical, settings.FlipHorizontal, settings.LUT, settings.Sharpen);
    QDialog::accept();
}
