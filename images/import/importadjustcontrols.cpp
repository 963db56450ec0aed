#include "images/import/importadjustcontrols.h"

#include "foundation/graphics/sharpenvalues.h"
#include "foundation/text/ddxtextint.h"
#include "images/import/lutchoicebox.h"
#include "shell/controls/dialogitembuilding.h"
#include "shell/controls/menulist.h"
#include "shell/controls/numberedit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

ImportAdjustControls::ImportAdjustControls(QWidget& dialog, QBoxLayout& column)
    : QObject(&dialog)
    , m_dialog(dialog)
    , m_rotationGroup(new QButtonGroup(&dialog))
    , m_flipVertical(WithDialogItemId(new QCheckBox(QStringLiteral("&Vertical"), &dialog), IDC_FLIP_VERTICAL))
    , m_flipHorizontal(WithDialogItemId(new QCheckBox(QStringLiteral("&Horizontal"), &dialog), IDC_FLIP_HORIZONTAL))
    , m_lut(WithDialogItemId(new QComboBox(&dialog), IDC_LUT))
    , m_editLuts(WithDialogItemId(new QPushButton(QStringLiteral("..."), &dialog), IDC_EDIT_LUTS))
    , m_sharpen(WithDialogItemId(new QCheckBox(QStringLiteral("&Sharpen"), &dialog), IDC_SHARPEN))
    , m_kernel(WithDialogItemId(new CMenuList(&dialog), IDC_KERNEL))
    , m_strength(NewNumberEdit(&dialog, IDC_STRENGTH))
{
    const struct {
        const char* text;
        int id;
    } rotations[] = {{"&0°", IDC_ROTATE_0}, {"&90°", IDC_ROTATE_90}, {"&180°", IDC_ROTATE_180}, {"2&70°", IDC_ROTATE_270}};
    auto* rotationRow = new QHBoxLayout;
    for (int k = 0; k < 4; ++k) {
        auto* radio = WithDialogItemId(new QRadioButton(QString::fromUtf8(rotations[k].text), &dialog), rotations[k].id);
        m_rotations[std::size_t(k)] = radio;
        m_rotationGroup->addButton(radio, k);
        rotationRow->addWidget(radio);
    }
    // The editor needs the list, which comes with the values.
    m_editLuts->setEnabled(false);
    for (int kernel : {3, 5, 7})
        m_kernel->AddItem(kernel, QString::number(kernel));

    auto* rotationBox = new QGroupBox(QStringLiteral("Rotate"), &dialog);
    rotationBox->setLayout(rotationRow);
    column.addWidget(rotationBox);
    auto* flipRow = new QHBoxLayout;
    flipRow->addWidget(new QLabel(QStringLiteral("Flip"), &dialog));
    flipRow->addWidget(m_flipVertical);
    flipRow->addWidget(m_flipHorizontal);
    flipRow->addStretch();
    column.addLayout(flipRow);
    auto* lutRow = new QHBoxLayout;
    lutRow->addWidget(new QLabel(QStringLiteral("LUT"), &dialog));
    lutRow->addWidget(m_lut, 1);
    lutRow->addWidget(m_editLuts);
    column.addLayout(lutRow);
    auto* sharpenRow = new QHBoxLayout;
    sharpenRow->addWidget(m_sharpen);
    sharpenRow->addWidget(new QLabel(QStringLiteral("kernel"), &dialog));
    sharpenRow->addWidget(m_kernel);
    sharpenRow->addWidget(new QLabel(QStringLiteral("strength"), &dialog));
    sharpenRow->addWidget(m_strength);
    column.addLayout(sharpenRow);
    connect(m_sharpen, &QCheckBox::clicked, this, &ImportAdjustControls::UpdateControls);
    connect(m_editLuts, &QPushButton::clicked, this, [this] {
        if (m_luts)
            EditLutsOfChoiceBox(*m_lut, *m_luts, false, &m_dialog);
    });
}

void ImportAdjustControls::Load(std::int32_t rotate, bool flipVertical, bool flipHorizontal, const QString& lutId,
                                LutList& luts, const SharpenValues& sharpen)
{
    m_rotations[std::size_t(rotate >= 0 && rotate <= 3 ? rotate : 0)]->setChecked(true);
    m_flipVertical->setChecked(flipVertical);
    m_flipHorizontal->setChecked(flipHorizontal);
    m_sharpen->setChecked(sharpen.on);
    m_kernel->SetValue(int(sharpen.kernel));
    int strength = sharpen.strength;
    DDX_TextInt(false, m_strength, strength, strength, false);

    m_luts = &luts;
    FillLutChoiceBox(*m_lut, luts, lutId);
    m_editLuts->setEnabled(true);
    UpdateControls();
}

void ImportAdjustControls::Store(std::int32_t& rotate, bool& flipVertical, bool& flipHorizontal, QString& lutId,
                                 SharpenValues& sharpen) const
{
    const int rotation = m_rotationGroup->checkedId();
    rotate = rotation >= 0 && rotation <= 3 ? rotation : 0;
    flipVertical = m_flipVertical->isChecked();
    flipHorizontal = m_flipHorizontal->isChecked();
    lutId = ChosenLutId(*m_lut);
    sharpen.on = m_sharpen->isChecked();
    sharpen.kernel = std::int16_t(m_kernel->GetValueInt());
    int strength = sharpen.strength;
    DDX_TextInt(true, m_strength, strength, strength, false);
    sharpen.strength = std::int16_t(strength);
}

void ImportAdjustControls::UpdateControls()
{
    m_kernel->setEnabled(m_sharpen->isChecked());
    m_strength->setEnabled(m_sharpen->isChecked());
}
