/*
 * Lets the user choose a colour step for each keypad key, along with check boxes for the other
 * image correction options. Two tables drive the combo boxes: one gives the step texts, whose
 * index is the stored step, the other the label and item id of each key. OnInitDialog fills the
 * controls from the sheet's options copy and OnOK writes them back to it. EnableKeys ties the
 * combo boxes to the numeric keyboard check box.
 */
#include "mainframe/optionsimagecorrectppg.h"

#include "mainframe/optionsdlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The item index of a step's text is the step.
const char* const kStepTexts[] = {"--", "+R", "-R", "+G", "-G", "+B", "-B",
                                  "+Int.", "-Int.", "+Con.", "-Con.", "+Sat.", "-Sat."};

// A key's label and the item id of its combo box. The ids need a table because they do not follow
// the key order: "/" is key 10 but its id, 3663, lies below that of key 0, 3665.
struct KeyPlace {
    const char* label;
    int id;
};

// The keys in the order of the keypad table.
constexpr KeyPlace kKeyPlaces[kKeypadKeyCount] = {
    {"0", COptionsImageCorrectPpg::IDC_KEY_0},          {"1", COptionsImageCorrectPpg::IDC_KEY_0 + 1},
    {"2", COptionsImageCorrectPpg::IDC_KEY_0 + 2},      {"3", COptionsImageCorrectPpg::IDC_KEY_0 + 3},
    {"4", COptionsImageCorrectPpg::IDC_KEY_0 + 4},      {"5", COptionsImageCorrectPpg::IDC_KEY_0 + 5},
    {"6", COptionsImageCorrectPpg::IDC_KEY_0 + 6},      {"7", COptionsImageCorrectPpg::IDC_KEY_0 + 7},
    {"8", COptionsImageCorrectPpg::IDC_KEY_0 + 8},      {"9", COptionsImageCorrectPpg::IDC_KEY_0 + 9},
    {"/", COptionsImageCorrectPpg::IDC_KEY_DIVIDE},     {"*", COptionsImageCorrectPpg::IDC_KEY_MULTIPLY},
    {"-", COptionsImageCorrectPpg::IDC_KEY_MINUS},      {"+", COptionsImageCorrectPpg::IDC_KEY_PLUS},
    {".", COptionsImageCorrectPpg::IDC_KEY_DOT},
};

} // namespace

COptionsImageCorrectPpg::COptionsImageCorrectPpg(COptionsDlg& sheet)
    : COptionsPage(sheet, tr("Image Faces/Correct"))
    , m_arrowKeys(Identified(new QCheckBox(tr("&Arrow keys always select images")), IDC_ARROW_KEYS))
    , m_buttons(Identified(new QCheckBox(tr("Show +/- &buttons")), IDC_BUTTONS))
    , m_useKeyboard(Identified(new QCheckBox(tr("Use numberic &keyboard to color correct")), IDC_USE_KEYBOARD))
    , m_captureDevice(Identified(new QCheckBox(tr("Use &capture device")), IDC_CAPTURE_DEVICE))
    , m_facesToolbar(Identified(new QCheckBox(tr("Show faces toolbar")), IDC_FACES_TOOLBAR))
{
    auto* keys = new QGridLayout;
    // The key number indexes kKeyPlaces, m_keys and the options' KeypadCorrection alike, so the
    // three must keep one order.
    for (int key = 0; key < kKeypadKeyCount; ++key) {
        auto* combo = Identified(new QComboBox, kKeyPlaces[key].id);
        for (const char* text : kStepTexts)
            combo->addItem(QString::fromLatin1(text));
        m_keys[static_cast<std::size_t>(key)] = combo;
        auto* label = new QLabel(QString::fromLatin1(kKeyPlaces[key].label));
        label->setBuddy(combo);
        // Keys run down five rows, then on to the next pair of columns, label left and combo box
        // right. Key 12, "-", gets row 2 and column 4 for its label, and its combo box goes in
        // column 5.
        const int row = key % 5;
        const int column = (key / 5) * 2;
        keys->addWidget(label, row, column);
        keys->addWidget(combo, row, column + 1);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_arrowKeys);
    layout->addWidget(m_buttons);
    layout->addWidget(m_useKeyboard);
    layout->addLayout(keys);
    layout->addWidget(m_captureDevice);
    layout->addWidget(m_facesToolbar);
    layout->addStretch();
    // Only a click by the user arrives here; a setChecked in code does not, which is why
    // OnInitDialog calls EnableKeys itself.
    connect(m_useKeyboard, &QCheckBox::clicked, this, &COptionsImageCorrectPpg::EnableKeys);
}

void COptionsImageCorrectPpg::OnInitDialog()
{
    const COptions& options = Sheet().Options;
    m_arrowKeys->setChecked(options.ArrowKeysSelectImages);
    m_buttons->setChecked(options.ShowCorrectionButtons);
    m_useKeyboard->setChecked(options.UseNumericKeyboard);
    m_captureDevice->setChecked(options.UseCaptureDevice);
    // The faces toolbar is not chosen here: its value passes through as it was.
    m_facesToolbar->setChecked(options.ShowFacesToolbar);
    m_facesToolbar->hide();
    // A stored step is used directly as the item index: 3 selects "+G". Inserting a text in the
    // middle of kStepTexts would shift the meaning of stored steps.
    for (int key = 0; key < kKeypadKeyCount; ++key)
        KeyCombo(key)->setCurrentIndex(options.KeypadCorrection[static_cast<std::size_t>(key)]);
    EnableKeys();
}

void COptionsImageCorrectPpg::EnableKeys()
{
    for (QComboBox* combo : m_keys)
        combo->setEnabled(m_useKeyboard->isChecked());
}

bool COptionsImageCorrectPpg::OnOK()
{
    COptions& options = Sheet().Options;
    options.ArrowKeysSelectImages = m_arrowKeys->isChecked();
    options.ShowCorrectionButtons = m_buttons->isChecked();
    options.UseNumericKeyboard = m_useKeyboard->isChecked();
    options.UseCaptureDevice = m_captureDevice->isChecked();
    options.ShowFacesToolbar = m_facesToolbar->isChecked();
    // The steps are stored even when the numeric keyboard is off, since a disabled combo box keeps
    // its current index.
    for (int key = 0; key < kKeypadKeyCount; ++key)
        options.KeypadCorrection[static_cast<std::size_t>(key)] = KeyCombo(key)->currentIndex();
    return true;
}
