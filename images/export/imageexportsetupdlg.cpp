/*
 * Lets the user edit how exported images are named, sized, coloured and sharpened, against a
 * settings record held by reference. The constructor builds the widgets, then copies the record
 * into them and into m_naming, a working copy of the naming values per key. Clicks and typing
 * refresh the example name and the enabled states. accept() reads the numbers first, takes the
 * shown naming into m_naming and then writes the record. The radios and the record number the name
 * modes differently, so DialogModeOf and StoredModeOf convert on load and on store.
 */
#include "images/export/imageexportsetupdlg.h"

#include "images/export/exportfilename.h"
#include "images/export/imageexportsettings.h"
#include "images/import/lutchoicebox.h"

#include "foundation/text/ddxtextint.h"
#include "imaging/processinginterfaces.h"
#include "shell/controls/colourpicker.h"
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

#include <algorithm>
#include <optional>

namespace {

// These double as button ids in m_nameModeGroup, so checkedId() yields one of them directly, or -1
// while no radio is checked.
constexpr int kDialogOriginal = 0;
constexpr int kDialogFormat = 1;
constexpr int kDialogText = 2;
// The number the example shows.
constexpr std::int32_t kExampleNumber = 3;

// The radios come in another order than the stored modes.
std::int32_t DialogModeOf(std::int32_t stored)
{
    // A stored value that is neither text nor numbered shows as original, so one radio is checked
    // even for an unknown value.
    return stored == kExportNameText ? kDialogText : stored == kExportNameNumbered ? kDialogFormat : kDialogOriginal;
}

std::int32_t StoredModeOf(std::int32_t dialog)
{
    // The fallback also takes in -1, the id a button group gives when nothing is checked, and
    // stores it as original.
    return dialog == kDialogText ? kExportNameText : dialog == kDialogFormat ? kExportNameNumbered : kExportNameOriginal;
}

// The setup stores only widths a file name can sensibly have.
std::int32_t StoredWidth(int width)
{
    // An entry of 0 becomes 1 and 12 becomes 9, while 4 stays 4. Both accept() and UpdateExample()
    // go through here, so the example uses the width that OK would store.
    return std::clamp(width, 1, 9);
}

QLineEdit* NewTextEdit(QWidget* parent, int id)
{
    return WithDialogItemId(new QLineEdit(parent), id);
}

// The text is read as UTF-8, and an ampersand in it marks the shortcut key, as the 2 in "&24-bit".
QRadioButton* NewRadio(QWidget* parent, const char* text, int id)
{
    return WithDialogItemId(new QRadioButton(QString::fromUtf8(text), parent), id);
}

} // namespace

// BuildControls() has to come first, since OnInitDialog() writes into the widgets it creates.
CImagesExportSetupDlg::CImagesExportSetupDlg(CImageExportSettings& settings, QWidget* parent)
    : QDialog(parent)
    , m_settings(settings)
{
    setWindowTitle(QStringLiteral("Images Export Setup"));
    BuildControls();
    OnInitDialog();
}

CImagesExportSetupDlg::~CImagesExportSetupDlg() = default;

int CImagesExportSetupDlg::DoModal()
{
    return RunModal(*this);
}

// Gives null for a number that is no id in the group. BuildControls() uses it to place the radios,
// which works once they have been added to the group.
QRadioButton* CImagesExportSetupDlg::NameModeRadio(int dialogMode) const
{
    return qobject_cast<QRadioButton*>(m_nameModeGroup->button(dialogMode));
}

void CImagesExportSetupDlg::BuildControls()
{
    auto* column = new QVBoxLayout(this);

    auto* nameBox = new QGroupBox(QStringLiteral("Filename"), this);
    auto* nameGrid = new QGridLayout(nameBox);
    m_nameModeGroup = new QButtonGroup(this);
    m_nameModeGroup->addButton(NewRadio(nameBox, "origi&nal", IDC_NAME_ORIGINAL), kDialogOriginal);
    m_nameModeGroup->addButton(NewRadio(nameBox, "form&at", IDC_NAME_FORMAT), kDialogFormat);
    m_nameModeGroup->addButton(NewRadio(nameBox, "te&xt", IDC_NAME_TEXT), kDialogText);
    m_template = NewTextEdit(nameBox, IDC_NAME_TEMPLATE);
    m_prefix = NewTextEdit(nameBox, IDC_PREFIX);
    m_width = NewNumberEdit(nameBox, IDC_WIDTH);
    m_postfix = NewTextEdit(nameBox, IDC_POSTFIX);
    m_extension = NewTextEdit(nameBox, IDC_EXTENSION);
    m_example = WithDialogItemId(new QLabel(QStringLiteral("filename"), nameBox), IDC_EXAMPLE);
    nameGrid->addWidget(NameModeRadio(kDialogOriginal), 0, 0);
    nameGrid->addWidget(NameModeRadio(kDialogFormat), 1, 0);
    // The labels are made with a pointer to their edit, which is why the edits are created above
    // and laid out here.
    auto* formatRow = new QHBoxLayout;
    formatRow->addWidget(BuddyLabel(nameBox, QStringLiteral("&pre"), m_prefix));
    formatRow->addWidget(m_prefix);
    formatRow->addWidget(BuddyLabel(nameBox, QStringLiteral("+ &no-width"), m_width));
    formatRow->addWidget(m_width);
    formatRow->addWidget(BuddyLabel(nameBox, QStringLiteral("+ p&ost"), m_postfix));
    formatRow->addWidget(m_postfix);
    formatRow->addWidget(BuddyLabel(nameBox, QStringLiteral("+ e&xt"), m_extension));
    formatRow->addWidget(m_extension);
    nameGrid->addLayout(formatRow, 1, 1);
    nameGrid->addWidget(NameModeRadio(kDialogText), 2, 0);
    nameGrid->addWidget(m_template, 2, 1);
    auto* exampleRow = new QHBoxLayout;
    exampleRow->addWidget(new QLabel(QStringLiteral("eg."), nameBox));
    exampleRow->addWidget(m_example, 1);
    nameGrid->addLayout(exampleRow, 3, 1);
    column->addWidget(nameBox);

    auto* outputGrid = new QGridLayout;
    m_type = WithDialogItemId(new QComboBox(this), IDC_TYPE);
    outputGrid->addWidget(BuddyLabel(this, QStringLiteral("T&ype:"), m_type), 0, 0);
    outputGrid->addWidget(m_type, 0, 1, 1, 3);
    // The depth and size radios share the dialog as parent, and Qt treats sibling radios as one
    // exclusive set unless they are grouped. Two groups keep a click on a size from clearing the
    // chosen depth.
    auto* depthGroup = new QButtonGroup(this);
    m_bits24 = NewRadio(this, "&24-bit", IDC_BITS_24);
    m_bits8 = NewRadio(this, "&8-bit", IDC_BITS_8);
    depthGroup->addButton(m_bits24, 0);
    depthGroup->addButton(m_bits8, 1);
    outputGrid->addWidget(m_bits24, 1, 1);
    outputGrid->addWidget(m_bits8, 1, 2);
    auto* sizeGroup = new QButtonGroup(this);
    m_sameSize = NewRadio(this, "&Same size", IDC_SAME_SIZE);
    m_toSize = NewRadio(this, "&To Size (width x height):", IDC_TO_SIZE);
    sizeGroup->addButton(m_sameSize, 0);
    sizeGroup->addButton(m_toSize, 1);
    m_sizeX = NewNumberEdit(this, IDC_SIZE_X);
    m_sizeY = NewNumberEdit(this, IDC_SIZE_Y);
    outputGrid->addWidget(m_sameSize, 2, 1);
    outputGrid->addWidget(m_toSize, 3, 1);
    outputGrid->addWidget(m_sizeX, 3, 2);
    outputGrid->addWidget(m_sizeY, 3, 3);
    m_dpi = NewNumberEdit(this, IDC_DPI);
    outputGrid->addWidget(BuddyLabel(this, QStringLiteral("&DPI:"), m_dpi), 4, 0);
    outputGrid->addWidget(m_dpi, 4, 1);
    m_transparency = WithDialogItemId(new QCheckBox(QStringLiteral("Color t&ransparency"), this), IDC_TRANSPARENCY);
    m_colour = WithDialogItemId(new CColourPicker(this), IDC_TRANSPARENCY_COLOUR);
    outputGrid->addWidget(m_transparency, 5, 1);
    outputGrid->addWidget(m_colour, 5, 2);
    column->addLayout(outputGrid);

    auto* lutBox = new QGroupBox(QStringLiteral("Apply &LUT"), this);
    auto* lutRow = new QHBoxLayout(lutBox);
    m_lut = WithDialogItemId(new QComboBox(lutBox), IDC_LUT);
    m_editLuts = WithDialogItemId(new QPushButton(QStringLiteral("..."), lutBox), IDC_EDIT_LUTS);
    lutRow->addWidget(m_lut, 1);
    lutRow->addWidget(m_editLuts);
    column->addWidget(lutBox);

    auto* sharpenRow = new QHBoxLayout;
    m_sharpen = WithDialogItemId(new QCheckBox(QStringLiteral("S&harpen"), this), IDC_SHARPEN);
    m_kernel = WithDialogItemId(new CMenuList(this), IDC_KERNEL);
    m_strength = NewNumberEdit(this, IDC_STRENGTH);
    // Room for five digits in the current font, plus a margin of 12 pixels.
    m_strength->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    sharpenRow->addWidget(m_sharpen);
    sharpenRow->addWidget(BuddyLabel(this, QStringLiteral("&Kernel"), m_kernel));
    sharpenRow->addWidget(m_kernel);
    sharpenRow->addWidget(BuddyLabel(this, QStringLiteral("Stren&gth"), m_strength));
    sharpenRow->addWidget(m_strength);
    sharpenRow->addStretch();
    column->addLayout(sharpenRow);

    m_ok = AddOkCancelRow(*this, *column);
    // The tables are the export's own list; new ones are made for output work.
    connect(m_editLuts, &QPushButton::clicked, this, [this] { EditLutsOfChoiceBox(*m_lut, m_settings.LUTs, true, this); });
    connect(m_ok, &QPushButton::clicked, this, &CImagesExportSetupDlg::accept);
    // Both calls depend on the mode: one enables the edits that belong to it, the other picks the
    // naming rule by it.
    connect(m_nameModeGroup, &QButtonGroup::idClicked, this, [this] {
        EnableNameControls();
        UpdateExample();
    });
    // textChanged fires for setText() as well as for typing, so the example is also rebuilt while
    // the dialog is being filled.
    for (QLineEdit* edit : {m_prefix, m_width, m_postfix, m_extension, m_template})
        connect(edit, &QLineEdit::textChanged, this, &CImagesExportSetupDlg::UpdateExample);
    // Both size radios are connected, since the one that loses its check emits no clicked signal.
    // The casts give the braced list one element type.
    for (QAbstractButton* button : {static_cast<QAbstractButton*>(m_sameSize), static_cast<QAbstractButton*>(m_toSize),
                                    static_cast<QAbstractButton*>(m_sharpen), static_cast<QAbstractButton*>(m_transparency)})
        connect(button, &QAbstractButton::clicked, this, &CImagesExportSetupDlg::EnableSettingControls);
}

void CImagesExportSetupDlg::OnInitDialog()
{
    // Loads every naming key and not just the one on show, because accept() writes back all
    // entries of m_naming.
    for (const ImageExportNamingKey& key : kImageExportNamingKeys) {
        Naming& naming = m_naming[key.key];
        naming.mode = DialogModeOf(m_settings.GetOriginalFilename(key.key));
        naming.prefix = m_settings.GetFilenamePre(key.key);
        naming.postfix = m_settings.GetFilenamePost(key.key);
        naming.text = m_settings.GetFilenameText(key.key);
    }
    // Has to be set before the first setText() below: UpdateExample() returns at once while the
    // index is -1, and EditedKey() would turn -1 into an index far beyond the table.
    m_keyIndex = 0;
    // Each size serves as both value and caption. The list is filled before SetValue() further
    // down selects an entry.
    for (int kernel : {3, 5, 7})
        m_kernel->AddItem(kernel, QString::number(kernel));

    // With false as its first argument the call moves the value into the edit. The width is shown
    // as stored and is clamped when it is read back.
    int width = m_settings.FilenameWidth;
    DDX_TextInt(false, m_width, width, width, false);
    m_extension->setText(m_settings.FilenameExt);
    ShowNaming();

    // Stays at the first entry when the record's type matches no code in the table, and OK would
    // then store that first entry's code. The code travels as item data, so the order of the list
    // has no bearing on the stored value.
    int chosenType = 0;
    for (const ImageExportFileType& type : ImageExportFileTypes) {
        m_type->addItem(QString::fromLatin1(type.name), type.code);
        if (type.code == m_settings.Type)
            chosenType = m_type->count() - 1;
    }
    m_type->setCurrentIndex(chosenType);

    (m_settings.Bits != 24 ? m_bits8 : m_bits24)->setChecked(true);
    (m_settings.SameSize ? m_sameSize : m_toSize)->setChecked(true);
    // The cast gives the strength the same pair type as the other three, which the braced list
    // needs to deduce its element type.
    for (auto [edit, value] : {std::pair{m_sizeX, m_settings.SizeX}, std::pair{m_sizeY, m_settings.SizeY},
                               std::pair{m_dpi, m_settings.DPI}, std::pair{m_strength, std::int32_t(m_settings.Sharpen.strength)}}) {
        int shown = value;
        DDX_TextInt(false, edit, shown, shown, false);
    }
    m_sharpen->setChecked(m_settings.Sharpen.on);
    m_kernel->SetValue(int(m_settings.Sharpen.kernel));
    m_transparency->setChecked(m_settings.TransparencyUse);
    m_colour->SetColour(m_settings.TransparencyColor);
    FillLutChoiceBox(*m_lut, m_settings.LUTs, m_settings.LUT);

    // The setChecked() calls above emit no clicked signal, so the enabled states have to be worked
    // out here once the values are in.
    EnableNameControls();
    UpdateExample();
    EnableSettingControls();
}

std::int32_t CImagesExportSetupDlg::EditedKey() const
{
    return kImageExportNamingKeys[std::size_t(m_keyIndex)].key;
}

std::int32_t CImagesExportSetupDlg::NameMode() const
{
    return m_nameModeGroup->checkedId();
}

// The radio goes first because each setText() that changes an edit rebuilds the example, which
// reads the mode from the group. A mode without a button, such as the initial -1 of a Naming,
// leaves the radios as they are.
void CImagesExportSetupDlg::ShowNaming()
{
    const Naming& naming = m_naming[EditedKey()];
    if (QAbstractButton* radio = m_nameModeGroup->button(naming.mode))
        radio->setChecked(true);
    m_prefix->setText(naming.prefix);
    m_postfix->setText(naming.postfix);
    m_template->setText(naming.text);
}

// The counterpart of ShowNaming(). Width and extension are absent from both, since the record
// holds them once for all keys.
void CImagesExportSetupDlg::ReadNaming()
{
    Naming& naming = m_naming[EditedKey()];
    naming.mode = NameMode();
    naming.prefix = m_prefix->text();
    naming.postfix = m_postfix->text();
    naming.text = m_template->text();
}

// The extension edit is not touched here and so stays usable in all three modes.
void CImagesExportSetupDlg::EnableNameControls()
{
    const std::int32_t mode = NameMode();
    for (QWidget* edit : {static_cast<QWidget*>(m_prefix), static_cast<QWidget*>(m_width), static_cast<QWidget*>(m_postfix)})
        edit->setEnabled(mode == kDialogFormat);
    m_template->setEnabled(mode == kDialogText);
    m_example->setEnabled(mode == kDialogFormat || mode == kDialogText);
}

void CImagesExportSetupDlg::UpdateExample()
{
    if (m_keyIndex < 0)
        return;
    ExportNameRule rule;
    // Original mode also falls to the numbered rule; EnableNameControls() greys the label then, so
    // the name shown does not read as the active one.
    rule.mode = NameMode() == kDialogText ? kExportNameText : kExportNameNumbered;
    // The field may be half typed at this point, so the text is converted without refusing it, and
    // a result of 0 is lifted to 1.
    rule.width = StoredWidth(TextIntFromText(m_width->text(), 0));
    rule.prefix = m_prefix->text();
    rule.postfix = m_postfix->text();
    rule.extension = m_extension->text();
    rule.pointWithoutExtension = true;
    ExportNameSource example;
    example.number = kExampleNumber;
    example.text = m_template->text();
    m_example->setText(ExportFileName(rule, example));
}

// A disabled control keeps its value and accept() stores it all the same, so a size, kernel or
// colour survives while its option is off.
void CImagesExportSetupDlg::EnableSettingControls()
{
    m_sizeX->setEnabled(m_toSize->isChecked());
    m_sizeY->setEnabled(m_toSize->isChecked());
    m_kernel->setEnabled(m_sharpen->isChecked());
    m_strength->setEnabled(m_sharpen->isChecked());
    m_colour->setEnabled(m_transparency->isChecked());
}

void CImagesExportSetupDlg::accept()
{
    // Every number is read before anything is stored, so that a refused one leaves the
    // record as it was.
    std::optional<int> numbers[5];
    // The order fixes the indices used further down: 0 is the width, 1 and 2 the sizes, 3 the DPI
    // and 4 the strength. Disabled edits are read as well.
    QLineEdit* const edits[5] = {m_width, m_sizeX, m_sizeY, m_dpi, m_strength};
    for (std::size_t k = 0; k < std::size(edits); ++k) {
        // A strength the engine refuses would end the whole export at its first image.
        const bool sharpening = edits[k] == m_strength && m_sharpen->isChecked();
        // The bound applies while sharpening is ticked; otherwise the strength is read like the
        // other numbers.
        numbers[k] = sharpening ? ReadNumberEditWithin(edits[k], 0, qyvImage::kMaxSharpenStrength)
                                : ReadNumberEdit(edits[k]);
        // An empty optional means the entry was refused. Returning without QDialog::accept() keeps
        // the dialog open for a correction.
        if (!numbers[k])
            return;
    }
    // Must precede the loop below, which copies m_naming to the record; without it the values from
    // opening would be stored again in place of the edits.
    ReadNaming();

    m_settings.FilenameWidth = StoredWidth(*numbers[0]);
    // Keys that were not on show go back with the texts they were loaded with. Their mode has
    // passed through both conversions, so an unknown one is written as kExportNameOriginal.
    for (const auto& [key, naming] : m_naming) {
        m_settings.OriginalFilename[key] = StoredModeOf(naming.mode);
        m_settings.FilenamePre[key] = naming.prefix;
        m_settings.FilenamePost[key] = naming.postfix;
        m_settings.FilenameText[key] = naming.text;
    }
    m_settings.FilenameExt = m_extension->text();
    m_settings.Type = m_type->currentData().toInt();
    // Either 8 or 24 is written, whatever was loaded: a record holding 16 opens as 8-bit and is
    // stored as 8.
    m_settings.Bits = m_bits8->isChecked() ? 8 : 24;
    m_settings.SameSize = m_sameSize->isChecked();
    m_settings.SizeX = *numbers[1];
    m_settings.SizeY = *numbers[2];
    m_settings.DPI = *numbers[3];
    m_settings.LUT = ChosenLutId(*m_lut);
    m_settings.Sharpen.on = m_sharpen->isChecked();
    m_settings.Sharpen.kernel = std::int16_t(m_kernel->GetValueInt());
    m_settings.Sharpen.strength = std::int16_t(*numbers[4]);
    m_settings.TransparencyUse = m_transparency->isChecked();
    m_settings.TransparencyColor = m_colour->GetColour();
    // Closes the dialog last, so that the caller of DoModal() finds the record complete.
    QDialog::accept();
}
