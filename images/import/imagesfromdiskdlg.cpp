/*
 * Builds the modeless import dialog, keeps its controls in step with the shared import options and
 * the state of the run, and answers the document's events. Clicks write straight into the option
 * objects, and UpdateControls then works out from them what is enabled, so it has to follow a
 * change that bears on this. Opening or closing the document leads there too, a close after the
 * run is stopped. The pause goes round through the document: OnPause switches the option and fires
 * an event, and OnEvent adds the held image when that event comes back.
 */
#include "images/import/imagesfromdiskdlg.h"

#include "document/images/imageevents.h"
#include "document/documentevents.h"
#include "document/thedocument.h"
#include "images/import/diskimportsettings.h"
#include "images/import/imageimportoptions.h"
#include "images/import/importsignals.h"
#include "images/import/imagesfromdisksetupdlg.h"
#include "shell/controls/dialogitembuilding.h"
#include "shell/controls/dialogunits.h"
#include "shell/controls/gridctrl.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

CImagesFromDiskDlg::CImagesFromDiskDlg(CTheDocument& document, QWidget* parent)
    : QDialog(parent)
    , m_document(document)
    , m_signals(std::make_shared<ImportSignals>(this))
{
    setWindowTitle(QStringLiteral("Images From Disk"));
    setModal(false);
    BuildControls();
    // Connected only after the controls exist, because OnEvent reaches into them as soon as the
    // document fires.
    m_document.Connect(this);
    LoadOptions();
    UpdateControls();
}

CImagesFromDiskDlg::~CImagesFromDiskDlg()
{
    // The run is ended first, while the widgets and the signals it works with still exist. Only
    // then is the channel closed and the document told to send no more events here.
    Stop();
    m_signals->Close();
    m_document.Disconnect(this);
}

void CImagesFromDiskDlg::BuildControls()
{
    // Sizes are counted in dialog units rather than pixels, so the grid and preview follow the
    // dialog font.
    const QSize units = DialogBaseUnits();
    m_grid = WithDialogItemId(new CGridCtrl(this), IDC_LIST);
    m_grid->SetDlgCtrlID(IDC_LIST);
    m_grid->setObjectName(QStringLiteral("qelGridCtl"));
    m_grid->EditingEnabled = false;
    m_grid->RowMode = true;
    m_grid->HeaderClickEnabled = false;
    m_grid->SetColumnCount(2);
    m_grid->SetFixedRowCount(0);
    m_grid->SetFixedColumnCount(0);
    m_grid->SetDefaultRowHeight(units.height());
    // The first column keeps a narrow width of two units; the second is the fill column.
    m_grid->SetColumnWidth(0, 2 * units.width());
    m_grid->FillMode = 1;
    m_grid->SetFillColumn(1);
    m_grid->setMinimumSize(40 * units.width(), 10 * units.height());
    connect(m_grid, &CGridCtrl::notify, this,
            [this](const CGridCtrl::NotifyRecord& record) { OnGridNotify(record.hdr.code, record.row, record.column); });

    // This label only holds the preview's place in the layout. The real control is attached to it
    // by its id at the end, once the layout has been built.
    auto* previewItem = WithDialogItemId(new QLabel(this), IDC_PREVIEW);
    previewItem->setMinimumSize(24 * units.width(), 10 * units.height());
    m_file = WithDialogItemId(new QLabel(this), IDC_FILE);
    m_status = WithDialogItemId(new QLabel(this), IDC_STATUS);
    m_result = WithDialogItemId(new QLabel(this), IDC_RESULT);
    m_overall = WithDialogItemId(new QProgressBar(this), IDC_OVERALL);
    m_current = WithDialogItemId(new QProgressBar(this), IDC_CURRENT);
    for (QProgressBar* bar : {m_overall, m_current}) {
        // Both bars count in percent, whatever the number of files.
        bar->setRange(0, 100);
        bar->setValue(0);
        bar->setTextVisible(false);
    }
    m_start = WithDialogItemId(new QPushButton(QStringLiteral("&Start"), this), IDC_START);
    m_stop = WithDialogItemId(new QPushButton(QStringLiteral("S&top"), this), IDC_STOP);
    m_hide = WithDialogItemId(new QPushButton(QStringLiteral("Hide"), this), IDC_HIDE);
    m_setup = WithDialogItemId(new QPushButton(QStringLiteral("Set&up ..."), this), IDC_SETUP);
    m_emptyList = WithDialogItemId(new QPushButton(QStringLiteral("&Empty list"), this), IDC_EMPTY_LIST);
    m_addFolder = WithDialogItemId(new QPushButton(QStringLiteral("&directory ..."), this), IDC_ADD_FOLDER);
    m_addMask = WithDialogItemId(new QPushButton(QStringLiteral("using &mask ..."), this), IDC_ADD_MASK);
    m_addSelected = WithDialogItemId(new QPushButton(QStringLiteral("se&lected ..."), this), IDC_ADD_SELECTED);
    m_pause = WithDialogItemId(new QCheckBox(QStringLiteral("&Pause importing"), this), IDC_PAUSE);
    m_useExif = WithDialogItemId(new QCheckBox(QStringLiteral("Use E&XIF information (if available)"), this), IDC_USE_EXIF);
    m_useBarcode = WithDialogItemId(new QCheckBox(QStringLiteral("Use image &barcode information"), this), IDC_USE_BARCODE);
    m_importLead = WithDialogItemId(new QCheckBox(QStringLiteral("Import lead image"), this), IDC_IMPORT_LEAD);
    m_dontMatch = WithDialogItemId(new QCheckBox(QStringLiteral("don't match it"), this), IDC_DONT_MATCH);
    m_order = new QButtonGroup(this);
    auto* numeric = WithDialogItemId(new QRadioButton(QStringLiteral("numeric"), this), IDC_ORDER_NUMERIC);
    auto* alphabetic = WithDialogItemId(new QRadioButton(QStringLiteral("alphabetic"), this), IDC_ORDER_ALPHABETIC);
    // The button ids are the setting's own values, so the click handler below can store the id it
    // gets without translating it.
    m_order->addButton(numeric, CDiskImportSettings::kNumericOrder);
    m_order->addButton(alphabetic, CDiskImportSettings::kAlphabeticOrder);
    m_mode = new QButtonGroup(this);
    const struct {
        const char* text;
        int id;
    } modes[] = {{"Only lead image has barcode", IDC_MODE_LEAD},
                 {"All images have barcode", IDC_MODE_ALL},
                 {"Only images to be matched have barcode", IDC_MODE_MATCHED}};
    // The index doubles as the button id and as the BarcodeModes value: the third text gets id 2,
    // which is kMatchedImagesHaveBarcode. Rows must therefore stay in the order of that
    // enumeration.
    for (int k = 0; k < 3; ++k) {
        auto* radio = WithDialogItemId(new QRadioButton(QString::fromLatin1(modes[k].text), this), modes[k].id);
        m_mode->addButton(radio, k);
        m_modeRadios.push_back(radio);
    }

    auto* addBox = new QGroupBox(QStringLiteral("Add files"), this);
    auto* addRow = new QHBoxLayout(addBox);
    addRow->addWidget(m_addFolder);
    addRow->addWidget(m_addMask);
    addRow->addWidget(m_addSelected);
    addRow->addWidget(numeric);
    addRow->addWidget(alphabetic);
    auto* barcodeBox = new QGroupBox(this);
    auto* barcodeColumn = new QVBoxLayout(barcodeBox);
    barcodeColumn->addWidget(m_useExif);
    barcodeColumn->addWidget(m_useBarcode);
    for (QRadioButton* radio : m_modeRadios)
        barcodeColumn->addWidget(radio);
    auto* leadRow = new QHBoxLayout;
    leadRow->addWidget(m_importLead);
    leadRow->addWidget(m_dontMatch);
    barcodeColumn->addLayout(leadRow);

    auto* side = new QVBoxLayout;
    side->addWidget(previewItem, 1);
    side->addWidget(m_file);
    side->addWidget(m_current);
    side->addWidget(m_status);
    side->addWidget(m_overall);
    side->addWidget(m_result);
    side->addWidget(m_pause);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {m_start, m_stop, m_setup, m_hide})
        buttons->addWidget(button);
    side->addLayout(buttons);

    auto* left = new QVBoxLayout;
    left->addWidget(m_grid, 1);
    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(m_emptyList);
    listButtons->addStretch();
    left->addLayout(listButtons);
    left->addWidget(addBox);
    left->addWidget(barcodeBox);
    auto* row = new QHBoxLayout(this);
    row->addLayout(left, 3);
    row->addLayout(side, 2);

    m_preview = new CImageCtl(this);
    m_preview->AttachDlgItem(IDC_PREVIEW, this);

    connect(m_start, &QPushButton::clicked, this, &CImagesFromDiskDlg::Start);
    // The controls are refreshed after the stop, so that they are judged by the run state it
    // leaves behind.
    connect(m_stop, &QPushButton::clicked, this, [this] {
        Stop();
        UpdateControls();
    });
    // The clicked signal comes from the user's action and not from setChecked. LoadOptions and
    // OnEvent can therefore set the box without setting off OnPause, which would switch the option
    // again.
    connect(m_pause, &QCheckBox::clicked, this, &CImagesFromDiskDlg::OnPause);
    // Hiding does not stop a run; the worker goes on and the dialog keeps answering events.
    connect(m_hide, &QPushButton::clicked, this, &QWidget::hide);
    connect(m_setup, &QPushButton::clicked, this, &CImagesFromDiskDlg::OnSetup);
    connect(m_emptyList, &QPushButton::clicked, this, &CImagesFromDiskDlg::EmptyList);
    connect(m_addFolder, &QPushButton::clicked, this, &CImagesFromDiskDlg::OnAddFolder);
    connect(m_addMask, &QPushButton::clicked, this, &CImagesFromDiskDlg::OnAddMask);
    connect(m_addSelected, &QPushButton::clicked, this, &CImagesFromDiskDlg::OnAddSelected);
    connect(m_order, &QButtonGroup::idClicked, this, [](int id) { GetDiskImportSettings().Order = id; });
    connect(m_useExif, &QCheckBox::clicked, this, [](bool on) { GetImageImportOptions().UseExif = on; });
    // The casts give the list one element type, since two kinds of pointer would not be deduced to
    // a common one if the controls differed, and all three share one handler.
    for (QAbstractButton* button : {static_cast<QAbstractButton*>(m_useBarcode), static_cast<QAbstractButton*>(m_importLead),
                                    static_cast<QAbstractButton*>(m_dontMatch)})
        connect(button, &QAbstractButton::clicked, this, &CImagesFromDiskDlg::OnBarcodeControls);
    // The id that comes with the signal is dropped, as the handler reads the group itself.
    connect(m_mode, &QButtonGroup::idClicked, this, &CImagesFromDiskDlg::OnBarcodeControls);
}

void CImagesFromDiskDlg::LoadOptions()
{
    const ImageImportOptions& options = GetImageImportOptions();
    const std::int32_t order = GetDiskImportSettings().Order;
    // An order other than alphabetic shows as numeric. The 0 and 1 looked up here have to match
    // the ids given in BuildControls; an id without a button changes nothing.
    if (QAbstractButton* button = m_order->button(order == CDiskImportSettings::kAlphabeticOrder ? 1 : 0))
        button->setChecked(true);
    // The box means paused and the option means going, hence the negation.
    m_pause->setChecked(!options.ImportGo);
    m_useExif->setChecked(options.UseExif);
    m_useBarcode->setChecked(options.UseBarcode);
    // A mode outside 0 to 2 finds no button, and no radio is ticked by this call.
    if (QAbstractButton* button = m_mode->button(options.BarcodeMode))
        button->setChecked(true);
    m_importLead->setChecked(options.ImportLeadImage);
    m_dontMatch->setChecked(options.DontMatchLead);
}

// Copies the whole barcode group into the options, whichever control was clicked, and only then
// updates the controls, since what is enabled is decided from the options and not from the boxes.
void CImagesFromDiskDlg::OnBarcodeControls()
{
    ImageImportOptions& options = GetImageImportOptions();
    options.UseBarcode = m_useBarcode->isChecked();
    // With no radio ticked checkedId gives -1, which becomes 0, the lead image mode.
    options.BarcodeMode = std::max(m_mode->checkedId(), 0);
    options.ImportLeadImage = m_importLead->isChecked();
    options.DontMatchLead = m_dontMatch->isChecked();
    UpdateControls();
}

// Works out the enabled state afresh from the run, the options and the document, so it can be
// called at any time and as often as needed. The pause box, the order buttons and Hide are not
// touched here and stay usable during a run.
void CImagesFromDiskDlg::UpdateControls()
{
    const bool idle = !IsRunning();
    const ImageImportOptions& options = GetImageImportOptions();
    for (QWidget* control : std::initializer_list<QWidget*>{m_setup, m_emptyList, m_addFolder, m_addMask, m_addSelected,
                                                             m_useExif, m_useBarcode})
        control->setEnabled(idle);
    for (QRadioButton* radio : m_modeRadios)
        radio->setEnabled(idle && options.UseBarcode);
    // The conditions nest. With barcodes on and mode 1 the radios are enabled but both lead boxes
    // are not; in mode 0 the import box is enabled, and the box beside it only while the lead
    // image is to be imported.
    const bool leadMode = idle && options.UseBarcode && options.BarcodeMode == ImageImportOptions::kLeadImageHasBarcode;
    m_importLead->setEnabled(leadMode);
    m_dontMatch->setEnabled(leadMode && options.ImportLeadImage);
    // Importing adds images to the document, so an open and writable one is required.
    m_start->setEnabled(idle && m_document.IsOpen() && !m_document.IsReadOnly());
    m_stop->setEnabled(!idle);
}

void CImagesFromDiskDlg::OnSetup()
{
    CImagesFromDiskSetupDlg setup(m_document.IsSqlKind(), this);
    setup.DoModal();
    // Reached once the modal setup has closed, however the user left it.
    UpdateControls();
}

void CImagesFromDiskDlg::OnPause()
{
    ImageImportOptions& options = GetImageImportOptions();
    // The option is switched before the event is fired, because OnEvent reads the option and not
    // the event. This dialog is a listener of the document too, so resuming releases the held
    // image from within Fire.
    options.ImportGo = !options.ImportGo;
    ImageImportGoEvent go(m_pause->isChecked());
    m_document.Fire(go);
}

bool CImagesFromDiskDlg::OnEvent(EventSource* /*source*/, Event& event)
{
    if (dynamic_cast<FileNewEvent*>(&event) || dynamic_cast<FileOpenEvent*>(&event)) {
        UpdateControls();
    } else if (dynamic_cast<FileCloseEvent*>(&event)) {
        // The run has to end with the document, as its images would have nowhere to go.
        Stop();
        UpdateControls();
        // A back end may announce the close before it counts as closed: look again once the
        // close is through.
        QTimer::singleShot(0, this, &CImagesFromDiskDlg::UpdateControls);
    } else if (dynamic_cast<ImageImportGoEvent*>(&event)) {
        // Taken from the option, so the box is also right when the event was fired from elsewhere.
        m_pause->setChecked(!GetImageImportOptions().ImportGo);
        if (GetImageImportOptions().ImportGo && m_held) {
            // The member is emptied before the record is added. Adding fires further events, and
            // one that came back here with the record still held would add the same image twice.
            const std::shared_ptr<DiskImportRecord> held = std::move(m_held);
            m_held.reset();
            AddRecord(held);
        }
    } else if (auto* added = dynamic_cast<ImageAddedEvent*>(&event)) {
        // Images added while this dialog is adding none are passed over. For its own, the event
        // supplies the new image's id, and the record supplies the barcode and the match choice
        // that decide the placement.
        if (m_adding)
            m_placement.Place(m_document, added->ImageID, m_adding->barcode, m_adding->dontMatch);
    }
    return true;
}
