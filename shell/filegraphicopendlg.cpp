/*
 * Extends the file-open dialog with a small panel that edits the shared graphics settings. The
 * constructor loads the controls from TheGraphicsSettings, clicks on the reference box enable or
 * disable the path choice, and DoModal writes the controls back once the dialog has closed.
 */
#include "shell/filegraphicopendlg.h"

#include "foundation/graphics/graphicssettings.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

CFileGraphicOpenDlg::CFileGraphicOpenDlg(const QString& title, const QString& initialFolder,
                                         QWidget* parent)
    : CFileOpenDialog(title, initialFolder, parent, Filter())
{
    auto* controls = new QWidget(this);
    m_reference = new QCheckBox(
        QStringLiteral("For graphic files open as a &reference only, when printing access &original file"), controls);
    m_keepPath = new QRadioButton(QStringLiteral("&Remember the actual path of the file"), controls);
    m_discardPath = new QRadioButton(QStringLiteral("&Discard the path and search for the file when required"), controls);
    m_searchNote = new QLabel(
        QStringLiteral("(set the search path(s) for files in File, Options, Paths, Graphics or Images)"), controls);
    // The group makes the two radios exclusive and ties each to its control id.
    auto* pathGroup = new QButtonGroup(controls);
    pathGroup->addButton(m_keepPath, IDC_KEEP_PATH);
    pathGroup->addButton(m_discardPath, IDC_DISCARD_PATH);

    auto* column = new QVBoxLayout(controls);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_reference);
    column->addWidget(m_keepPath);
    column->addWidget(m_discardPath);
    column->addWidget(m_searchNote);
    AddTemplate(controls);

    const GraphicsSettings& settings = TheGraphicsSettings();
    // The controls must exist before this point, and exactly one radio is checked here, so
    // StoreSettings can read the pair from m_keepPath alone.
    m_reference->setChecked(settings.Reference);
    (settings.KeepPath ? m_keepPath : m_discardPath)->setChecked(true);
    // Setting a check from code does not emit clicked, so the first enabled state has to be worked
    // out by hand.
    EnablePathChoice();
    connect(m_reference, &QCheckBox::clicked, this, &CFileGraphicOpenDlg::EnablePathChoice);
}

// Hides the base method, which is not virtual: a call through a CFileOpenDialog pointer would run
// the dialog without storing the settings.
int CFileGraphicOpenDlg::DoModal()
{
    const int result = CFileOpenDialog::DoModal();
    // Runs whatever the result is, so the boxes count after Cancel too.
    StoreSettings();
    return result;
}

QString CFileGraphicOpenDlg::Filter()
{
    return LoadStringResource(IDS_GRAPHIC_FILES)
        + QStringLiteral(" (*.bmp;*.png;*.jpg;*.tif;*.wmf;*.emf)|*.bmp;*.png;*.jpg;*.tif;*.wmf;*.emf|")
        + LoadStringResource(IDS_BITMAP_FILES) + QStringLiteral(" (*.bmp;*.png;*.jpg;*.tif)|*.bmp;*.png;*.jpg;*.tif|")
        + LoadStringResource(IDS_VECTOR_FILES) + QStringLiteral(" (*.wmf;*.emf)|*.wmf;*.emf|")
        + LoadStringResource(IDS_ALL_FILES) + QStringLiteral(" (*.*)|*.*||");
}

void CFileGraphicOpenDlg::EnablePathChoice()
{
    // The choice keeps its selection while it does not apply.
    const bool reference = m_reference->isChecked();
    m_keepPath->setEnabled(reference);
    m_discardPath->setEnabled(reference);
    m_searchNote->setEnabled(reference);
}

void CFileGraphicOpenDlg::StoreSettings()
{
    GraphicsSettings& settings = TheGraphicsSettings();
    settings.Reference = m_reference->isChecked();
    // A disabled radio keeps its check, so the path choice is stored even while the reference box
    // is clear and comes back the next time.
    settings.KeepPath = m_keepPath->isChecked();
}
