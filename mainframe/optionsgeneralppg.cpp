/*
 * Edits the measuring unit, the view size, the image editor's path and the thumbnail mode. Sizes
 * travel as inches in the sheet's options copy and as text in the edits; ShowSizes and ReadSize
 * convert between the two, and m_showsMetric records which unit the text is in. A click on a unit
 * button rereads the edits and shows them converted. OnOK checks both sizes before it stores
 * anything.
 */
#include "mainframe/optionsgeneralppg.h"

#include "mainframe/optionsdlg.h"

#include "document/documentsettings.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/fileopendialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

namespace {

constexpr double kMillimetresPerInch = 25.4;

// Whole millimetres, rounded half up: 8.5 inches is 215.9 mm and shows as 216.
QString MillimetreText(float inches)
{
    return QString::number(static_cast<int>(std::floor(inches * kMillimetresPerInch + 0.5)));
}

// The C locale writes a dot as the decimal separator whatever the user's locale, which is the form
// ReadSize parses.
QString InchText(float inches)
{
    return QLocale::c().toString(inches, 'f', 1);
}

// Millimetres become inches to the hundredth, rounded half up.
float InchesOfMillimetres(double millimetres)
{
    // For 216 mm the quotient is 8.5039, times 100 plus 0.5 is 850.89, and the floor of 850 gives
    // 8.5 inches, the size MillimetreText turned into 216.
    return static_cast<float>(std::floor(millimetres / kMillimetresPerInch * 100.0 + 0.5) / 100.0);
}

} // namespace

COptionsGeneralPpg::COptionsGeneralPpg(COptionsDlg& sheet)
    : COptionsPage(sheet, tr("General"))
    , m_imperial(Identified(new QRadioButton(tr("&Imperial (inch)")), IDC_IMPERIAL))
    , m_metric(Identified(new QRadioButton(tr("&Metric (mm)")), IDC_METRIC))
    , m_width(Identified(new QLineEdit, IDC_WIDTH))
    , m_height(Identified(new QLineEdit, IDC_HEIGHT))
    , m_editor(Identified(new QLineEdit, IDC_EDITOR))
    , m_resize(Identified(new QRadioButton(tr("&Resize (faster)")), IDC_RESIZE))
    , m_resample(Identified(new QRadioButton(tr("Re&sample (better quality)")), IDC_RESAMPLE))
{
    auto* units = new QGroupBox(tr("Units"));
    auto* unitsLayout = new QVBoxLayout(units);
    unitsLayout->addWidget(m_imperial);
    unitsLayout->addWidget(m_metric);
    auto* unitButtons = new QButtonGroup(this);
    unitButtons->addButton(m_imperial);
    unitButtons->addButton(m_metric);

    auto* size = new QGroupBox(tr("View size"));
    auto* sizeLayout = new QFormLayout(size);
    sizeLayout->addRow(tr("&width"), m_width);
    sizeLayout->addRow(tr("&height"), m_height);

    auto* editorRow = new QHBoxLayout;
    editorRow->addWidget(m_editor, 1);
    auto* pick = Identified(new QPushButton(QStringLiteral("...")), IDC_PICK_EDITOR);
    // Push buttons in a dialog are auto-default, so without this Enter could open the file choice
    // instead of ending the sheet.
    pick->setAutoDefault(false);
    editorRow->addWidget(pick);

    auto* drafts = new QGroupBox(tr("Thumbnails"));
    auto* draftsLayout = new QVBoxLayout(drafts);
    draftsLayout->addWidget(m_resize);
    draftsLayout->addWidget(m_resample);
    auto* draftButtons = new QButtonGroup(this);
    draftButtons->addButton(m_resize);
    draftButtons->addButton(m_resample);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(units);
    layout->addWidget(size);
    auto* editorLabel = new QLabel(tr("Image &editing application (EXE filename)"));
    editorLabel->setBuddy(m_editor);
    layout->addWidget(editorLabel);
    layout->addLayout(editorRow);
    layout->addWidget(drafts);
    layout->addStretch();

    // clicked comes from the user and not from setChecked, so filling the page in OnInitDialog
    // converts nothing.
    connect(m_imperial, &QRadioButton::clicked, this, &COptionsGeneralPpg::OnUnitsClicked);
    connect(m_metric, &QRadioButton::clicked, this, &COptionsGeneralPpg::OnUnitsClicked);
    connect(pick, &QPushButton::clicked, this, &COptionsGeneralPpg::OnPickEditor);
}

void COptionsGeneralPpg::OnInitDialog()
{
    const COptions& options = Sheet().Options;
    (options.UseMetricUnits ? m_metric : m_imperial)->setChecked(true);
    m_editor->setText(options.ImageEditor);
    (GetDocumentSettings().ResizeDraftOnly ? m_resize : m_resample)->setChecked(true);
    // This also sets m_showsMetric, which ReadSize depends on from then on.
    ShowSizes(options.ViewWidth, options.ViewHeight, options.UseMetricUnits);
}

float COptionsGeneralPpg::ReadSize(const QLineEdit& edit) const
{
    const double number = QLocale::c().toDouble(edit.text().trimmed());
    // The unit comes from m_showsMetric and not from the radio buttons: during a click the button
    // already names the new unit while the text is still in the old one.
    return m_showsMetric ? InchesOfMillimetres(number) : static_cast<float>(number);
}

void COptionsGeneralPpg::ShowSizes(float width, float height, bool metric)
{
    m_showsMetric = metric;
    m_width->setText(metric ? MillimetreText(width) : InchText(width));
    m_height->setText(metric ? MillimetreText(height) : InchText(height));
}

void COptionsGeneralPpg::OnUnitsClicked()
{
    // Both edits are read in the old unit before ShowSizes changes m_showsMetric and overwrites
    // them. With 8.5 shown in inches, a click on metric gives 216. Text that is not a number comes
    // back as zero.
    ShowSizes(ReadSize(*m_width), ReadSize(*m_height), m_metric->isChecked());
}

void COptionsGeneralPpg::OnPickEditor()
{
    const QString current = m_editor->text();
    // The choice opens in the current program's folder with that file selected; with an empty edit
    // it gets no folder. The chosen path goes only into the edit and reaches the options in OnOK.
    const QString folder = current.isEmpty() ? QString() : QFileInfo(current).absolutePath();
    CFileOpenDialog choice(LoadStringResource(IDS_IMAGE_EDITING_APPLICATION), folder, this,
                           LoadStringResource(IDS_APPLICATION_FILES) + QStringLiteral(" (*.exe)|*.exe||"));
    if (!current.isEmpty())
        choice.selectFile(current);
    if (choice.DoModal() == QDialog::Accepted)
        m_editor->setText(choice.GetPathName());
}

bool COptionsGeneralPpg::OnOK()
{
    const float width = ReadSize(*m_width);
    const float height = ReadSize(*m_height);
    // Width is checked before height, and the first size that is not positive gets the focus. This
    // also catches text that is no number, and metric sizes that round to nothing: 0.1 mm becomes
    // 0.00 inches. Nothing has been stored yet, so a refusal leaves the options as they were.
    for (auto [size, edit] : {std::pair{width, m_width}, std::pair{height, m_height}}) {
        if (size <= 0.0f) {
            QApplication::beep();
            edit->setFocus();
            return false;
        }
    }
    COptions& options = Sheet().Options;
    options.UseMetricUnits = m_metric->isChecked();
    options.ViewWidth = width;
    options.ViewHeight = height;
    options.ImageEditor = m_editor->text();
    // This one goes to the program-wide document settings, not to the sheet's copy.
    GetDocumentSettings().ResizeDraftOnly = m_resize->isChecked();
    return true;
}
