/*
 * Puts up the export dialog around the shared export settings: it builds the controls, asks the
 * document's views once for the selected and the shown images, and loads the stored choices.
 * UpdateControls() derives what can be pressed from m_running, the copy box and the selection, and
 * has to run again when one of them changes. The setup dialog works on the same settings record.
 * Stop and close requests during a run raise flags for the run to notice, while a close at rest
 * stores the controls in the record and ends the modal loop.
 */
#include "images/export/imagesexportdlg.h"

#include "document/images/imageevents.h"
#include "document/thedocument.h"
#include "foundation/files/browseforfolder.h"
#include "foundation/text/fieldtext.h"
#include "images/export/imageexportsettings.h"
#include "images/export/imageexportsetupdlg.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/controls/dialogitembuilding.h"
#include "shell/controls/dialogunits.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// The order matters: LoadControls() and UpdateControls() need the widgets, and both look at
// m_selectedIds, which AskViews() fills.
CImagesExportDlg::CImagesExportDlg(CTheDocument& document, QWidget* parent)
    : QDialog(parent)
    , m_document(document)
    , m_settings(GetImageExportSettings())
{
    setWindowTitle(QStringLiteral("Export images"));
    BuildControls();
    AskViews();
    LoadControls();
    UpdateControls();
}

CImagesExportDlg::~CImagesExportDlg() = default;

int CImagesExportDlg::DoModal()
{
    return exec();
}

void CImagesExportDlg::BuildControls()
{
    // Minimum sizes are multiples of these units and not fixed pixels: with a unit 7 pixels wide,
    // the folder field is at least 40 * 7 = 280 pixels wide.
    const QSize units = DialogBaseUnits();
    m_path = WithDialogItemId(new QLineEdit(this), IDC_PATH);
    m_path->setMinimumWidth(40 * units.width());
    m_browse = WithDialogItemId(new QPushButton(QStringLiteral("B&rowse..."), this), IDC_BROWSE);
    m_all = WithDialogItemId(new QRadioButton(QStringLiteral("&All"), this), IDC_ALL);
    // The button's resource text carries a second choice after "|" that this dialog does not
    // offer; only the first part is shown.
    QString selectedText = QStringLiteral("S&elected|&Primary");
    m_selected = WithDialogItemId(new QRadioButton(ExtractField(selectedText, QLatin1Char('|')), this), IDC_SELECTED);
    m_filtered = WithDialogItemId(new QRadioButton(QStringLiteral("&Filtered"), this), IDC_FILTERED);
    // The ids are the Choice values, so StoreControls() can compare checkedId() with them. The
    // filtered radio belongs to the group although it is hidden later, so checking it clears the
    // other two.
    m_choice = new QButtonGroup(this);
    m_choice->addButton(m_all, kAll);
    m_choice->addButton(m_selected, kSelected);
    m_choice->addButton(m_filtered, kFiltered);
    m_includeOff = WithDialogItemId(new QCheckBox(QStringLiteral("I&nclude off"), this), IDC_INCLUDE_OFF);
    m_copyOriginals = WithDialogItemId(
        new QCheckBox(QStringLiteral("Copy &original image files (unadorned, same filename)"), this), IDC_COPY_ORIGINALS);
    m_useDrafts =
        WithDialogItemId(new QCheckBox(QStringLiteral("Use &internal (thumbnail) images"), this), IDC_USE_DRAFTS);
    m_exportWith = WithDialogItemId(new QLabel(QStringLiteral("Export with:"), this), IDC_EXPORT_WITH);
    m_withMask = WithDialogItemId(new QCheckBox(QStringLiteral("&Mask"), this), IDC_WITH_MASK);
    m_withBackground = WithDialogItemId(new QCheckBox(QStringLiteral("&Background"), this), IDC_WITH_BACKGROUND);
    m_setup = WithDialogItemId(new QPushButton(QStringLiteral("Set&up..."), this), IDC_SETUP);
    m_file = WithDialogItemId(new QLabel(this), IDC_FILE);
    m_status = WithDialogItemId(new QLabel(this), IDC_STATUS);
    m_result = WithDialogItemId(new QLabel(this), IDC_RESULT);
    m_current = WithDialogItemId(new QProgressBar(this), IDC_CURRENT);
    m_overall = WithDialogItemId(new QProgressBar(this), IDC_OVERALL);
    for (QProgressBar* bar : {m_current, m_overall}) {
        // The range is fixed at 0 to 100, so both bars take percentages whatever the number of
        // images.
        bar->setRange(0, 100);
        bar->setValue(0);
        bar->setTextVisible(false);
    }
    auto* previewItem = WithDialogItemId(new QLabel(QStringLiteral("Image"), this), IDC_PREVIEW);
    previewItem->setMinimumSize(30 * units.width(), 12 * units.height());
    m_start = WithDialogItemId(new QPushButton(QStringLiteral("&Start"), this), IDC_START);
    m_stop = WithDialogItemId(new QPushButton(QStringLiteral("S&top"), this), IDC_STOP);
    m_exit = WithDialogItemId(new QPushButton(QStringLiteral("Exit"), this), IDC_EXIT);
    // Enter in the folder field then presses Start, as long as the button is enabled.
    m_start->setDefault(true);

    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(m_path, 1);
    folderRow->addWidget(m_browse);
    auto* imagesBox = new QGroupBox(QStringLiteral("Images"), this);
    auto* imagesColumn = new QVBoxLayout(imagesBox);
    // Adding a control to the box's layout makes the box its parent. The radios stay exclusive
    // through m_choice.
    for (QWidget* control : std::initializer_list<QWidget*>{m_all, m_selected, m_filtered, m_includeOff})
        imagesColumn->addWidget(control);
    auto* withRow = new QHBoxLayout;
    withRow->addWidget(m_exportWith);
    withRow->addWidget(m_withMask);
    withRow->addWidget(m_withBackground);
    withRow->addStretch();
    auto* optionsColumn = new QVBoxLayout;
    optionsColumn->addWidget(m_copyOriginals);
    optionsColumn->addWidget(m_useDrafts);
    optionsColumn->addLayout(withRow);
    optionsColumn->addWidget(m_setup, 0, Qt::AlignLeft);
    optionsColumn->addStretch();
    auto* choices = new QHBoxLayout;
    choices->addWidget(imagesBox);
    choices->addLayout(optionsColumn, 1);

    auto* progress = new QVBoxLayout;
    progress->addWidget(m_file);
    progress->addWidget(m_current);
    progress->addWidget(m_status);
    progress->addWidget(m_overall);
    progress->addWidget(m_result);
    progress->addStretch();
    auto* runRow = new QHBoxLayout;
    runRow->addLayout(progress, 1);
    runRow->addWidget(previewItem, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {m_start, m_stop, m_exit})
        buttons->addWidget(button);

    auto* column = new QVBoxLayout(this);
    column->addWidget(new QLabel(QStringLiteral("Export to folder:"), this));
    column->addLayout(folderRow);
    column->addLayout(choices);
    column->addLayout(runRow, 1);
    column->addLayout(buttons);

    // The preview attaches to a dialog item by its id, so the placeholder label carrying
    // IDC_PREVIEW has to exist by now.
    m_preview = new CImageCtl(this);
    m_preview->AttachDlgItem(IDC_PREVIEW, this);

    connect(m_browse, &QPushButton::clicked, this, &CImagesExportDlg::OnBrowse);
    // A user's click emits clicked and setChecked() does not, so loading the box leaves the first
    // update to the constructor.
    connect(m_copyOriginals, &QCheckBox::clicked, this, &CImagesExportDlg::UpdateControls);
    connect(m_setup, &QPushButton::clicked, this, &CImagesExportDlg::RunSetup);
    connect(m_start, &QPushButton::clicked, this, &CImagesExportDlg::OnStart);
    connect(m_stop, &QPushButton::clicked, this, &CImagesExportDlg::OnStop);
    // reject() ends in done(), so Exit, Escape and the window's close button share the handling
    // there.
    connect(m_exit, &QPushButton::clicked, this, &QDialog::reject);
}

void CImagesExportDlg::AskViews()
{
    // The views answer while the event is fired; what they answer now is what the dialog
    // works on for its whole life.
    ImageSelectionRequestEvent selection;
    m_document.Fire(selection);
    // A Kind of 1 carries a single id and 2 a list. With another value m_selectedIds stays empty,
    // which disables the selected choice.
    if (selection.Kind == 1)
        m_selectedIds.append(selection.ImageID);
    else if (selection.Kind == 2)
        m_selectedIds = selection.ImageIDs;
    ImageSetRequestEvent shown(ImageSetRequestEvent::All);
    m_document.Fire(shown);
    m_filteredIds = shown.ImageIDs;
}

void CImagesExportDlg::LoadControls()
{
    m_path->setText(m_settings.Path);
    // The filtered choice has no button of its own to press: only a stored choice opens it.
    Choice choice = kAll;
    // Filtered wins when both flags are set. A stored selected choice opens as all when nothing is
    // selected, because its radio is disabled in that case.
    if (m_settings.DoFiltered)
        choice = kFiltered;
    else if (!m_selectedIds.isEmpty() && m_settings.DoSelected)
        choice = kSelected;
    ChoiceRadio(choice)->setChecked(true);
    // Hidden even when it is the checked one. The filtered choice then holds until the user clicks
    // another radio, after which this dialog shows no way back to it.
    m_filtered->hide();
    m_includeOff->setChecked(m_settings.DoOff);
    m_copyOriginals->setChecked(m_settings.CopyOriginals);
    m_useDrafts->setChecked(m_settings.UseDrafts);
    m_withMask->setChecked(m_settings.WithMask);
    m_withBackground->setChecked(m_settings.WithBackground);
}

void CImagesExportDlg::StoreControls()
{
    m_settings.Path = m_path->text();
    // The all choice has no flag of its own: it is stored as both flags false, which
    // LoadControls() reads back as its default.
    m_settings.DoSelected = m_choice->checkedId() == kSelected;
    m_settings.DoFiltered = m_choice->checkedId() == kFiltered;
    m_settings.DoOff = m_includeOff->isChecked();
    m_settings.CopyOriginals = m_copyOriginals->isChecked();
    m_settings.UseDrafts = m_useDrafts->isChecked();
    m_settings.WithMask = m_withMask->isChecked();
    m_settings.WithBackground = m_withBackground->isChecked();
}

QRadioButton* CImagesExportDlg::ChoiceRadio(Choice choice) const
{
    switch (choice) {
    case kSelected: return m_selected;
    case kFiltered: return m_filtered;
    default: return m_all;
    }
}

void CImagesExportDlg::UpdateControls()
{
    const bool idle = !m_running;
    // With the copy box ticked at rest, Setup and the rendering options are off while Start stays
    // on. During a run both flags are false, which leaves Stop as the one enabled button.
    const bool rendering = idle && !m_copyOriginals->isChecked();
    for (QWidget* control : std::initializer_list<QWidget*>{m_path, m_browse, m_all, m_includeOff, m_copyOriginals,
                                                             m_start, m_exit})
        control->setEnabled(idle);
    m_selected->setEnabled(idle && !m_selectedIds.isEmpty());
    for (QWidget* control :
         std::initializer_list<QWidget*>{m_setup, m_useDrafts, m_exportWith, m_withMask, m_withBackground})
        control->setEnabled(rendering);
    m_stop->setEnabled(!idle);
}

QString CImagesExportDlg::BrowseFolder(const QString& start)
{
    return BrowseForFolder(this, start, LoadStringResource(IDS_EXPORT_IMAGES_PATH));
}

void CImagesExportDlg::OnBrowse()
{
    // A cancelled picker gives back the start folder, so the field keeps its text then.
    m_path->setText(BrowseFolder(m_path->text()));
}

void CImagesExportDlg::RunSetup()
{
    // The setup writes other fields of the record than StoreControls() does, so neither overwrites
    // the other's values and the controls here need no reload afterwards.
    CImagesExportSetupDlg setup(m_settings, this);
    setup.DoModal();
}

void CImagesExportDlg::OnStop()
{
    // Nothing is interrupted here. The click arrives because the run serves the window's events,
    // and the run has to look at the flag itself.
    m_stopFlag = true;
}

void CImagesExportDlg::done(int result)
{
    // Exit is disabled during a run, so this is reached by Escape or the window's close button.
    // Returning without QDialog::done() keeps exec() going and the dialog in place for the run,
    // which still works with its members.
    if (m_running) {
        // The run's loop serves this window's events; the dialog closes once it is over.
        m_stopFlag = true;
        m_closeAfterRun = true;
        return;
    }
    // Stored whatever the result is, so leaving by Exit or Escape keeps the choices too.
    StoreControls();
    QDialog::done(result);
}
