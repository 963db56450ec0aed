/*
 * Lets the user choose how bitmap output is made and keeps the choices in the shared print
 * settings. The constructor lays out the controls, fills the lists, copies the stored values in
 * and only then connects the signals. The dialog's own fields are written back in accept, which
 * checks resolution and strength first, so a refused value leaves the settings untouched and the
 * dialog open. The look-up table editor is handed the settings' table list while the dialog is
 * still open.
 */
#include "print/setup/printbitmapsetupdlg.h"

#include "images/import/lutchoicebox.h"
#include "imaging/processinginterfaces.h"
#include "print/setup/dpibox.h"
#include "document/printsettings/printsettings.h"
#include "render/luts/lutsdlg.h"
#include "shell/controls/dialogbuttons.h"
#include "shell/controls/dialogitembuilding.h"
#include "shell/controls/dialogopeningsize.h"
#include "shell/controls/menulist.h"
#include "shell/controls/numberedit.h"
#include "shell/modalrunner.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The settings store the engine's own type numbers, so that a bitmap output writes what it was
// set to without a table of its own.
struct FormatChoice {
    const char* text;
    // Serves as the item's value in m_format and so becomes bitmapFormat. The print setup's
    // ExtensionOfFormat switches on the same five numbers, so a format added here needs its
    // extension there.
    int code;
};
constexpr std::array kFormats = {FormatChoice{"JPEG", 10}, FormatChoice{"TIFF", 3}, FormatChoice{"TARGA", 4},
                                 FormatChoice{"PNG", 75}, FormatChoice{"Windows bitmap (BMP)", 6}};

} // namespace

CPrintBitmapSetupDlg::CPrintBitmapSetupDlg(QWidget* parent)
    : QDialog(parent)
    , m_dpi(NewDpiBox(this, IDC_DPI, {QStringLiteral("75"), QStringLiteral("100"), QStringLiteral("150"), QStringLiteral("200"), QStringLiteral("300")}))
    , m_format(WithDialogItemId(new CMenuList(this), IDC_FORMAT))
    , m_lut(WithDialogItemId(new QComboBox(this), IDC_LUT))
    , m_lutEdit(WithDialogItemId(new QPushButton(QStringLiteral("..."), this), IDC_LUT_EDIT))
    , m_sharpen(WithDialogItemId(new QCheckBox(QStringLiteral("&Sharpen"), this), IDC_SHARPEN))
    , m_kernel(WithDialogItemId(new CMenuList(this), IDC_KERNEL))
    , m_strength(NewNumberEdit(this, IDC_STRENGTH))
    , m_rotation(new QButtonGroup(this))
{
    setWindowTitle(QStringLiteral("Print Bitmap Setup"));
    // A push button in a dialog is an auto-default one unless told otherwise, and Enter could then
    // open the editor instead of confirming.
    m_lutEdit->setAutoDefault(false);
    m_lutEdit->setToolTip(QStringLiteral("Edit the look-up tables"));

    auto* column = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    fields->addRow(BuddyLabel(this, QStringLiteral("&DPI:"), m_dpi), m_dpi);
    fields->addRow(BuddyLabel(this, QStringLiteral("&Format:"), m_format), m_format);
    auto* lutRow = new QHBoxLayout;
    lutRow->addWidget(m_lut, 1);
    lutRow->addWidget(m_lutEdit);
    fields->addRow(BuddyLabel(this, QStringLiteral("Apply &LUT"), m_lut), lutRow);
    column->addLayout(fields);

    auto* sharpening = new QHBoxLayout;
    sharpening->addWidget(m_sharpen);
    sharpening->addWidget(BuddyLabel(this, QStringLiteral("&Kernel"), m_kernel));
    sharpening->addWidget(m_kernel);
    sharpening->addWidget(BuddyLabel(this, QStringLiteral("S&trength"), m_strength));
    sharpening->addWidget(m_strength);
    column->addLayout(sharpening);

    auto* rotation = new QGroupBox(QStringLiteral("Rotation"), this);
    auto* rotations = new QHBoxLayout(rotation);
    const std::array<const char*, 4> angles = {"&0°", "&90°", "&180°", "&270°"};
    for (std::size_t k = 0; k < m_rotations.size(); ++k) {
        // The control ids run on from IDC_ROTATE_0, while the group id is the plain index, which
        // is also what the settings store: 2 stands for 180°.
        m_rotations[k] = WithDialogItemId(new QRadioButton(QString::fromUtf8(angles[k]), rotation), IDC_ROTATE_0 + int(k));
        m_rotation->addButton(m_rotations[k], int(k));
        rotations->addWidget(m_rotations[k]);
    }
    column->addWidget(rotation);
    AddOkCancelRow(*this, *column);
    OpenAtLayoutSize(*this);

    // The lists must have their items before SetValue below looks for the stored ones.
    for (const FormatChoice& format : kFormats)
        m_format->AddItem(format.code, QString::fromLatin1(format.text));
    for (const int kernel : {3, 5, 7})
        m_kernel->AddItem(kernel, QString::number(kernel));

    const CPrintSettings& settings = GetPrintSettings();
    m_dpi->setEditText(QString::number(settings.bitmapDpi));
    m_format->SetValue(settings.bitmapFormat);
    // A stored rotation outside 0 to 3 has no button; none is then checked, and accept keeps the
    // stored number.
    if (QAbstractButton* angle = m_rotation->button(settings.bitmapRotation))
        angle->setChecked(true);
    m_sharpen->setChecked(settings.sharpen.on);
    m_kernel->SetValue(settings.sharpen.kernel);
    m_strength->setText(QString::number(settings.sharpen.strength));
    FillLuts(settings.lutId);
    // Called by hand because the toggled signal is not connected yet, so setting the tick above
    // did not reach this method.
    EnableSharpen();

    connect(m_sharpen, &QCheckBox::toggled, this, &CPrintBitmapSetupDlg::EnableSharpen);
    connect(m_lutEdit, &QPushButton::clicked, this, &CPrintBitmapSetupDlg::OnEditLuts);
}

int CPrintBitmapSetupDlg::DoModal()
{
    return RunModal(*this);
}

void CPrintBitmapSetupDlg::FillLuts(const QString& chosenId)
{
    // Two tables may share an id; the later one is the one the settings mean.
    FillLutChoiceBox(*m_lut, GetPrintSettings().luts, chosenId, LutChoiceMatch::Last);
}

void CPrintBitmapSetupDlg::EnableSharpen()
{
    m_kernel->setEnabled(m_sharpen->isChecked());
    m_strength->setEnabled(m_sharpen->isChecked());
}

void CPrintBitmapSetupDlg::OnEditLuts()
{
    // The box is filled anew because the tables may have changed in the editor; without an answer
    // its lines and choice stay as they are.
    if (const std::optional<CObjectID> chosen = EditLuts(GetPrintSettings().luts, true, CObjectID(ChosenLutId(*m_lut)), this))
        FillLuts(QString(*chosen));
}

void CPrintBitmapSetupDlg::accept()
{
    // An empty box is no resolution at all, refused as 0 is; other text must be a number.
    std::optional<int> dpi = 0;
    // "150" gives 150 and passes, an empty box keeps the 0 and gets the beep, and a text that
    // yields no number ends in the silent return below.
    if (!m_dpi->currentText().trimmed().isEmpty())
        dpi = ReadNumberEdit(m_dpi->lineEdit());
    if (!dpi || !IsPositiveResolution(*m_dpi, *dpi))
        return;
    CPrintSettings& settings = GetPrintSettings();
    // The strength is open only while sharpening is ticked, and must be one the engine takes.
    std::optional<int> strength = settings.sharpen.strength;
    if (m_sharpen->isChecked()) {
        // Starting from the stored strength means that with sharpening off the old number is
        // written back, whatever text the closed box holds.
        strength = ReadNumberEditWithin(m_strength, 0, qyvImage::kMaxSharpenStrength);
        if (!strength)
            return;
    }
    // No check follows this point, so the settings are never left half written.
    settings.bitmapDpi = *dpi;
    // A stored format, kernel or rotation the dialog does not offer stays as it was.
    if (m_format->HasCurrent())
        settings.bitmapFormat = m_format->GetValueInt();
    // The group answers -1 when no button is checked.
    if (m_rotation->checkedId() >= 0)
        settings.bitmapRotation = m_rotation->checkedId();
    settings.lutId = ChosenLutId(*m_lut);
    settings.sharpen.on = m_sharpen->isChecked();
    if (m_kernel->HasCurrent())
        settings.sharpen.kernel = std::int16_t(m_kernel->GetValueInt());
    settings.sharpen.strength = std::int16_t(*strength);
    QDialog::accept();
}
