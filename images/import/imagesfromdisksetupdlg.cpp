#include "images/import/imagesfromdisksetupdlg.h"

#include "foundation/text/ddxtextint.h"
#include "images/import/diskimportsettings.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/controls/dialogbuttons.h"
#include "shell/controls/dialogitembuilding.h"
#include "shell/controls/menulist.h"
#include "shell/controls/numberedit.h"
#include "shell/modalrunner.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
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
    , m_rotationGroup(new QButtonGroup(this))
    , m_flipVertical(WithDialogItemId(new QCheckBox(QStringLiteral("&Vertical"), this), IDC_FLIP_VERTICAL))
    , m_flipHorizontal(WithDialogItemId(new QCheckBox(QStringLiteral("&Horizontal"), this), IDC_FLIP_HORIZONTAL))
    , m_lut(WithDialogItemId(new QComboBox(this), IDC_LUT))
    , m_editLuts(WithDialogItemId(new QPushButton(QStringLiteral("..."), this), IDC_EDIT_LUTS))
    , m_sharpen(WithDialogItemId(new QCheckBox(QStringLiteral("&Sharpen"), this), IDC_SHARPEN))
    , m_kernel(WithDialogItemId(new CMenuList(this), IDC_KERNEL))
    , m_strength(NewNumberEdit(this, IDC_STRENGTH))
{
    setWindowTitle(QStringLiteral("Images From Disk Setup"));
    const struct {
        const char* text;
        int id;
    } rotations[] = {{"&0°", IDC_ROTATE_0}, {"&90°", IDC_ROTATE_90}, {"&180°", IDC_ROTATE_180}, {"2&70°", IDC_ROTATE_270}};
    auto* rotationRow = new QHBoxLayout;
    for (int k = 0; k < 4; ++k) {
        auto* radio = WithDialogItemId(new QRadioButton(QString::fromUtf8(rotations[k].text), this), rotations[k].id);
        m_rotations[std::size_t(k)] = radio;
        m_rotationGroup->addButton(radio, k);
        rotationRow->addWidget(radio);
    }
    // The table editor comes with the look-up-table dialogs; until then the button waits.
    m_editLuts->setEnabled(false);
    auto* pathGroup = new QButtonGroup(this);
    pathGroup->addButton(m_keepPath);
    pathGroup->addButton(m_discardPath);

    auto* column = new QVBoxLayout(this);
    column->addWidget(m_reference);
    column->addWidget(m_keepPath);
    column->addWidget(m_discardPath);
    column->addWidget(m_searchNote);
    auto* rotationBox = new QGroupBox(QStringLiteral("Rotate"), this);
    rotationBox->setLayout(rotationRow);
    column->addWidget(rotationBox);
    auto* flipRow = new QHBoxLayout;
    flipRow->addWidget(new QLabel(QStringLiteral("Flip"), this));
    flipRow->addWidget(m_flipVertical);
    flipRow->addWidget(m_flipHorizontal);
    flipRow->addStretch();
    column->addLayout(flipRow);
    auto* lutRow = new QHBoxLayout;
    lutRow->addWidget(new QLabel(QStringLiteral("LUT"), this));
    lutRow->addWidget(m_lut, 1);
    lutRow->addWidget(m_editLuts);
    column->addLayout(lutRow);
    auto* sharpenRow = new QHBoxLayout;
    sharpenRow->addWidget(m_sharpen);
    sharpenRow->addWidget(new QLabel(QStringLiteral("kernel"), this));
    sharpenRow->addWidget(m_kernel);
    sharpenRow->addWidget(new QLabel(QStringLiteral("strength"), this));
    sharpenRow->addWidget(m_strength);
    column->addLayout(sharpenRow);
    m_ok = AddOkCancelRow(*this, *column);
    connect(m_ok, &QPushButton::clicked, this, &CImagesFromDiskSetupDlg::accept);
    connect(m_reference, &QCheckBox::clicked, this, &CImagesFromDiskSetupDlg::UpdateControls);
    connect(m_sharpen, &QCheckBox::clicked, this, &CImagesFromDiskSetupDlg::UpdateControls);

    CDiskImportSettings& settings = GetDiskImportSettings();
    m_reference->setChecked(sqlJob || settings.Reference);
    m_reference->setEnabled(!sqlJob);
    (settings.KeepPath ? m_keepPath : m_discardPath)->setChecked(true);
    m_rotations[std::size_t(settings.Rotate >= 0 && settings.Rotate <= 3 ? settings.Rotate : 0)]->setChecked(true);
    m_flipVertical->setChecked(settings.FlipVertical);
    m_flipHorizontal->setChecked(settings.FlipHorizontal);
    for (int kernel : {3, 5, 7})
        m_kernel->AddItem(kernel, QString::number(kernel));
    m_sharpen->setChecked(settings.Sharpen.on);
    m_kernel->SetValue(int(settings.Sharpen.kernel));
    int strength = settings.Sharpen.strength;
    DDX_TextInt(false, m_strength, strength, strength, false);
    FillLutBox(settings.LUT);
    UpdateControls();
}

int CImagesFromDiskSetupDlg::DoModal()
{
    return RunModal(*this);
}

void CImagesFromDiskSetupDlg::FillLutBox(const QString& chosenId)
{
    m_lut->setUpdatesEnabled(false);
    m_lut->clear();
    m_lut->addItem(LoadStringResource(IDS_NONE), QString());
    int chosen = 0;
    for (const LutEntry& entry : GetDiskImportSettings().LUTs.GetEntries()) {
        m_lut->addItem(entry.name, QString(entry.id));
        if (chosen == 0 && !chosenId.isEmpty() && QString(entry.id) == chosenId)
            chosen = m_lut->count() - 1;
    }
    m_lut->setCurrentIndex(chosen);
    m_lut->setUpdatesEnabled(true);
}

void CImagesFromDiskSetupDlg::UpdateControls()
{
    const bool reference = m_reference->isChecked();
    m_keepPath->setEnabled(reference);
    m_discardPath->setEnabled(reference);
    m_searchNote->setEnabled(reference);
    m_kernel->setEnabled(m_sharpen->isChecked());
    m_strength->setEnabled(m_sharpen->isChecked());
}

void CImagesFromDiskSetupDlg::accept()
{
    CDiskImportSettings& settings = GetDiskImportSettings();
    if (!m_sqlJob)
        settings.Reference = m_reference->isChecked();
    settings.KeepPath = m_keepPath->isChecked();
    const int rotation = m_rotationGroup->checkedId();
    settings.Rotate = rotation >= 0 && rotation <= 3 ? rotation : 0;
    settings.FlipVertical = m_flipVertical->isChecked();
    settings.FlipHorizontal = m_flipHorizontal->isChecked();
    settings.LUT = m_lut->currentData().toString();
    settings.Sharpen.on = m_sharpen->isChecked();
    settings.Sharpen.kernel = std::int16_t(m_kernel->GetValueInt());
    int strength = settings.Sharpen.strength;
    DDX_TextInt(true, m_strength, strength, strength, false);
    settings.Sharpen.strength = std::int16_t(strength);
    QDialog::accept();
}
