/*
 * Shows the stored print settings, lets the user pick a printer or plug-in, a job file, a bitmap
 * or a PDF as output, and stores the choices on OK. A line of the destination box carries the
 * index of its PrintSetupEntry in m_entries, so sorting the lines leaves the entries in place. A
 * change of output or destination goes through OnDestinationChanged, which refreshes the profile
 * and then the enabling. Printer edits wait in the entries until accept, while plug-in changes and
 * the bitmap setup take effect at once.
 */
#include "print/setup/printsetupdlg.h"

#include "document/images/pluginsettings.h"
#include "foundation/errors/errorbox.h"
#include "foundation/errors/messagepresenter.h"
#include "foundation/graphics/colormanagementsettings.h"
#include "print/setup/dpibox.h"
#include "print/setup/printbitmapsetupdlg.h"
#include "print/setup/printsetuplog.h"
#include "printerplugins/printerplugindiscovery.h"
#include "printing/printerqueues.h"
#include "render/colormanagement/printerprofilesheet.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/controls/dialogbuttons.h"
#include "shell/controls/dialogitembuilding.h"
#include "shell/controls/dialogopeningsize.h"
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

#include <array>

namespace {

// The order is part of what is stored: the settings keep the index plus one, so "bottom/left" at
// index 2 is saved as 3. A new placement belongs at the end.
constexpr std::array kPlacements = {"centered", "top/left", "bottom/left", "top/right", "bottom/right",
                                    "left centered", "right centered", "top centered", "bottom centered"};

// The extension a bitmap file of the imaging engine's format takes.
QString ExtensionOfFormat(int format)
{
    // The numbers are those the bitmap setup offers. An unlisted one gives an empty text, which
    // OnBitmapSetup would put into the extension box.
    switch (format) {
    case 3:
        return QStringLiteral("tif");
    case 4:
        return QStringLiteral("tga");
    case 6:
        return QStringLiteral("bmp");
    case 10:
        return QStringLiteral("jpg");
    case 75:
        return QStringLiteral("png");
    default:
        return QString();
    }
}

QRadioButton* AddRadio(QButtonGroup& group, QWidget* parent, const QString& text, int id, int value)
{
    auto* radio = WithDialogItemId(new QRadioButton(text, parent), id);
    // The value is what checkedId() returns later: the output choice for one group, the stored
    // paperChoice for the other. It is separate from the control id.
    group.addButton(radio, value);
    return radio;
}

QCheckBox* NewCheck(QWidget* parent, const QString& text, int id)
{
    return WithDialogItemId(new QCheckBox(text, parent), id);
}

QPushButton* NewButton(QWidget* parent, const QString& text, int id)
{
    auto* button = WithDialogItemId(new QPushButton(text, parent), id);
    // Keeps Enter for the dialog's default button; an auto-default button with the focus would
    // take it.
    button->setAutoDefault(false);
    return button;
}

} // namespace

CPrintSetupDlg::CPrintSetupDlg(QWidget* parent)
    : QDialog(parent)
    , m_output(new QButtonGroup(this))
    , m_destinations(WithDialogItemId(new QComboBox(this), IDC_DESTINATION))
    , m_properties(NewButton(this, QStringLiteral("Pr&operties"), IDC_PROPERTIES))
    , m_profile(WithDialogItemId(new QLineEdit(this), IDC_PROFILE))
    , m_chooseProfile(NewButton(this, QStringLiteral("..."), IDC_PROFILE_CHOOSE))
    , m_toFile(NewCheck(this, QStringLiteral("Print to &file"), IDC_TO_FILE))
    , m_filePerPage(NewCheck(this, QStringLiteral("&Individual file for each page"), IDC_FILE_PER_PAGE))
    , m_separatePages(NewCheck(this, QStringLiteral("S&eparate pages (don't batch)"), IDC_SEPARATE_PAGES))
    , m_paper(new QButtonGroup(this))
    , m_customOnly(NewCheck(this, QStringLiteral("Use custom paper sizes onl&y"), IDC_CUSTOM_ONLY))
    , m_align(WithDialogItemId(new QComboBox(this), IDC_ALIGN))
    , m_cutMarks(NewCheck(this, QStringLiteral("Honor cut &marks (if defined)"), IDC_CUT_MARKS))
    , m_copyFiles(NewCheck(this, QStringLiteral("Make copies of file for multiple copies"), IDC_COPY_FILES))
    , m_prefix(WithDialogItemId(new QLineEdit(this), IDC_PREFIX))
    , m_extension(WithDialogItemId(new QLineEdit(this), IDC_EXTENSION))
    , m_numberKind(WithDialogItemId(new CMenuList(this), IDC_NUMBER_KIND))
    , m_formatText(WithDialogItemId(new QLabel(QStringLiteral("Format: prefix#(copies).ext"), this), IDC_FORMAT_TEXT))
    , m_cutterInfo(NewCheck(this, QStringLiteral("Output cutter information (SCR cutter)"), IDC_CUTTER_INFO))
    , m_cutterSetup(NewButton(this, QStringLiteral("Setup"), IDC_CUTTER_SETUP))
    , m_mirror(NewCheck(this, QStringLiteral("Mirror"), IDC_MIRROR))
    , m_backprint(WithDialogItemId(new QLineEdit(this), IDC_BACKPRINT))
    , m_dpi(NewDpiBox(this, IDC_DPI,
                      {QStringLiteral("75"), QStringLiteral("100"), QStringLiteral("150"), QStringLiteral("200"),
                       QStringLiteral("300"), QStringLiteral("600")}))
    , m_bitmapSetup(NewButton(this, QStringLiteral("Set&up"), IDC_BITMAP_SETUP))
{
    setWindowTitle(QStringLiteral("Print setup"));
    // The text changes only through the profile chooser, which also knows whether the choice
    // belongs to an output kind, a printer or a plug-in.
    m_profile->setReadOnly(true);
    for (const char* placement : kPlacements)
        m_align->addItem(QString::fromLatin1(placement));
    // Has to come before LoadFromSettings, which looks up radio buttons that are only made and put
    // into their groups here.
    BuildLayout();

    // The first argument is the number stored as filenameUse; it is independent of the line's
    // place, so the lines can be reordered freely but not renumbered.
    m_numberKind->AddItem(2, LoadStringResource(IDS_NUMBER_SEQUENTIAL));
    m_numberKind->AddItem(0, LoadStringResource(IDS_NUMBER_IMAGE));
    m_numberKind->AddItem(1, LoadStringResource(IDS_NUMBER_IMAGE_TAG));
    m_numberKind->AddItem(3, LoadStringResource(IDS_COLUMN_NAME));
    // The box must have its lines and its selection before the settings are loaded, because
    // loading ends by showing the profile and enabling of the selected entry.
    FillDestinations();
    LoadFromSettings();

    // Connected last, so that filling the controls does not run the handlers again and again;
    // LoadFromSettings calls OnDestinationChanged once itself.
    connect(m_output, &QButtonGroup::idClicked, this, [this] { OnDestinationChanged(); });
    connect(m_destinations, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { OnDestinationChanged(); });
    connect(m_paper, &QButtonGroup::idClicked, this, [this] { EnableCustomSizesOnly(); });
    // Clicked is raised by the user only, not by setChecked, so OnFileToggled can clear the other
    // box without being called again for it.
    connect(m_toFile, &QCheckBox::clicked, this, [this] { OnFileToggled(m_toFile); });
    connect(m_filePerPage, &QCheckBox::clicked, this, [this] { OnFileToggled(m_filePerPage); });
    connect(m_properties, &QPushButton::clicked, this, &CPrintSetupDlg::OnProperties);
    connect(m_bitmapSetup, &QPushButton::clicked, this, &CPrintSetupDlg::OnBitmapSetup);
    connect(m_chooseProfile, &QPushButton::clicked, this, &CPrintSetupDlg::OnChooseProfile);
    connect(m_cutterSetup, &QPushButton::clicked, this, &CPrintSetupDlg::OnCutterSetup);
}

int CPrintSetupDlg::DoModal()
{
    return RunModal(*this);
}

void CPrintSetupDlg::BuildLayout()
{
    auto* column = new QVBoxLayout(this);

    auto* output = new QGroupBox(QStringLiteral("Output"), this);
    auto* outputGrid = new QGridLayout(output);
    outputGrid->addWidget(AddRadio(*m_output, output, QStringLiteral("&Printer"), IDC_PRINTER, kPrinter), 0, 0);
    // The control was made as a child of the dialog; adding it to this layout makes it a child of
    // the group box, as happens with the other controls placed in the boxes.
    outputGrid->addWidget(m_destinations, 0, 1);
    outputGrid->addWidget(m_properties, 0, 2);
    outputGrid->addWidget(AddRadio(*m_output, output, QStringLiteral("Vellacord Print &Job file"), IDC_JOB_FILE, kJobFile), 1, 0, 1, 3);
    outputGrid->addWidget(AddRadio(*m_output, output, QStringLiteral("&Bitmap file"), IDC_BITMAP, kBitmap), 2, 0);
    outputGrid->addWidget(m_bitmapSetup, 2, 2);
    outputGrid->addWidget(AddRadio(*m_output, output, QStringLiteral("&PDF file"), IDC_PDF, kPdf), 3, 0);
    auto* dpiRow = new QHBoxLayout;
    dpiRow->addWidget(BuddyLabel(output, QStringLiteral("DPI:"), m_dpi));
    dpiRow->addWidget(m_dpi);
    outputGrid->addLayout(dpiRow, 3, 1);
    auto* profileRow = new QHBoxLayout;
    profileRow->addWidget(new QLabel(QStringLiteral("Color profile:"), output));
    profileRow->addWidget(m_profile, 1);
    profileRow->addWidget(m_chooseProfile);
    outputGrid->addLayout(profileRow, 4, 0, 1, 3);
    outputGrid->setColumnStretch(1, 1);
    column->addWidget(output);

    auto* files = new QGroupBox(QStringLiteral("Files"), this);
    auto* filesGrid = new QGridLayout(files);
    filesGrid->addWidget(m_toFile, 0, 0);
    filesGrid->addWidget(m_filePerPage, 0, 1);
    filesGrid->addWidget(m_separatePages, 1, 0);
    filesGrid->addWidget(m_copyFiles, 1, 1);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(BuddyLabel(files, QStringLiteral("Prefix:"), m_prefix));
    nameRow->addWidget(m_prefix, 1);
    nameRow->addWidget(m_numberKind);
    nameRow->addWidget(BuddyLabel(files, QStringLiteral("Ext:"), m_extension));
    nameRow->addWidget(m_extension);
    filesGrid->addLayout(nameRow, 2, 0, 1, 2);
    filesGrid->addWidget(m_formatText, 3, 0, 1, 2);
    column->addWidget(files);

    auto* paper = new QGroupBox(QStringLiteral("Paper"), this);
    auto* paperGrid = new QGridLayout(paper);
    paperGrid->addWidget(AddRadio(*m_paper, paper, QStringLiteral("Use &default size"), IDC_PAPER_DEFAULT, 0), 0, 0);
    // The value 1 is tested by ApplyEnabling and EnableCustomSizesOnly: only this choice opens the
    // box for custom sizes below it.
    paperGrid->addWidget(AddRadio(*m_paper, paper, QStringLiteral("Pick the best from defined si&zes"), IDC_PAPER_BEST, 1), 1, 0);
    paperGrid->addWidget(m_customOnly, 2, 0);
    paperGrid->addWidget(AddRadio(*m_paper, paper, QStringLiteral("Cut to &size"), IDC_PAPER_CUT, 2), 3, 0);
    auto* alignRow = new QHBoxLayout;
    alignRow->addWidget(BuddyLabel(paper, QStringLiteral("Placement:"), m_align));
    alignRow->addWidget(m_align);
    paperGrid->addLayout(alignRow, 0, 1);
    paperGrid->addWidget(m_cutMarks, 1, 1);
    paperGrid->addWidget(m_mirror, 2, 1);
    column->addWidget(paper);

    auto* other = new QGridLayout;
    other->addWidget(BuddyLabel(this, QStringLiteral("Backprint text"), m_backprint), 0, 0);
    other->addWidget(m_backprint, 0, 1);
    other->addWidget(m_cutterInfo, 1, 0, 1, 2);
    other->addWidget(m_cutterSetup, 1, 2);
    column->addLayout(other);
    AddOkCancelRow(*this, *column);
    OpenAtLayoutSize(*this);
}

void CPrintSetupDlg::AddDestination(std::unique_ptr<PrintSetupEntry> entry, const QString& text)
{
    // Sorted by text, with printers and plug-ins mixed: the user looks for a name, not a kind.
    int position = 0;
    // Equal texts count as smaller, so a later entry of the same name goes behind the earlier one.
    // With the lines "Draft" and "Proof", "label" is put at position 1, its case ignored.
    while (position < m_destinations->count() && QString::compare(m_destinations->itemText(position), text, Qt::CaseInsensitive) <= 0)
        ++position;
    // The line's data is the index the entry is about to get, so it must be read before push_back
    // and nothing may be added in between.
    m_destinations->insertItem(position, text, int(m_entries.size()));
    m_entries.push_back(std::move(entry));
}

void CPrintSetupDlg::FillDestinations()
{
    const CPrintSettings& settings = GetPrintSettings();
    // The entry of the line to select: the last one that matches the settings.
    int selected = -1;
    for (const QString& name : printing::ListPrinterNames()) {
        auto entry = std::make_unique<PrintSetupEntry>();
        entry->kind = PrintSetupEntry::kPrinter;
        // Queue names are exact: one differing in case is another queue.
        const bool remembered = name == settings.printer.GetName();
        // The remembered queue brings its stored device settings and profile along; another one
        // starts with its name alone.
        entry->printer = remembered ? settings.printer : PrinterSettings(name);
        // The number of entries so far is the index this one gets in AddDestination. A remembered
        // printer is also selected for job file, bitmap and PDF output, so it is there when the
        // user turns back to printing.
        if (remembered && settings.outputKind != PrintOutputKind::PrinterPlugIn)
            selected = int(m_entries.size());
        AddDestination(std::move(entry), name);
    }
    const std::optional<std::vector<CLSID>> plugIns = EnumPrinterPlugInClasses();
    if (!plugIns) {
        qCWarning(lcPrintSetup) << "The printer plug-ins cannot be listed: a plug-in folder could not be read";
        ShowMessage(QStringLiteral("Can't create Component Categories Manager"), QMessageBox::Warning, QMessageBox::Ok, this);
    }
    // A failed listing counts as an empty one here, so the dialog still opens with the printers
    // alone.
    for (const CLSID& clsid : plugIns.value_or(std::vector<CLSID>())) {
        auto entry = std::make_unique<PrintSetupEntry>();
        entry->kind = PrintSetupEntry::kPlugIn;
        const bool remembered = settings.plugIn.set && settings.plugIn.clsid == clsid;
        entry->plugIn = remembered ? settings.plugIn : ComClassInfo(clsid);
        if (remembered && settings.outputKind != PrintOutputKind::Printer)
            selected = int(m_entries.size());
        // Fetched in a statement of its own, because the call below moves the entry away and the
        // order in which arguments are evaluated is not fixed.
        const QString text = entry->plugIn.GetDisplayName();
        AddDestination(std::move(entry), text);
    }
    // With nothing remembered, -1 is searched for, which no line carries, and findData returns -1
    // as well: no line is selected. This also undoes the selection the box makes itself when its
    // first line is inserted.
    m_destinations->setCurrentIndex(m_destinations->findData(selected));
}

void CPrintSetupDlg::LoadFromSettings()
{
    const CPrintSettings& settings = GetPrintSettings();
    // Printers and plug-ins share one radio button; which of the two is meant follows from the
    // selected line.
    int choice = kPrinter;
    if (settings.outputKind == PrintOutputKind::PrintJobFile)
        choice = kJobFile;
    else if (settings.outputKind == PrintOutputKind::BitmapFile)
        choice = kBitmap;
    else if (settings.outputKind == PrintOutputKind::PdfFile)
        choice = kPdf;
    m_output->button(choice)->setChecked(true);

    m_colorManagement = GetColorManagementSettings().Enabled;
    if (m_colorManagement) {
        m_profileJobFile = settings.profileJobFile;
        m_profileBitmap = settings.profileBitmap;
        m_profilePdf = settings.profilePdf;
    } else {
        // The notice takes the place of a profile name. It stays because OnDestinationChanged
        // leaves the profile alone while colour management is off.
        m_profile->setText(LoadStringResource(IDS_COLOR_MANAGEMENT_OFF));
        m_profile->setEnabled(false);
        m_chooseProfile->setEnabled(false);
    }

    if (QAbstractButton* paper = m_paper->button(settings.paperChoice))
        paper->setChecked(true);
    m_customOnly->setChecked(settings.customSizesOnly);
    m_separatePages->setChecked(settings.separatePages);
    // Stored placements count from 1, so 1 selects "centered" at index 0. A stored 0 selects no
    // line, and accept then saves 1.
    m_align->setCurrentIndex(settings.align - 1);
    m_cutMarks->setChecked(settings.cutMarksOn);
    // One stored number is spread over two boxes: 1 is a single file for the job, 2 a file per
    // page, and any other value leaves both clear.
    m_toFile->setChecked(settings.toFile == 1);
    m_filePerPage->setChecked(settings.toFile == 2);
    // What the box showed is remembered for accept. With copyFiles and rerenderCopies both set,
    // the box starts clear, and an untouched box leaves copyFiles set.
    m_copyFilesShown = settings.copyFiles && !settings.rerenderCopies;
    m_copyFiles->setChecked(m_copyFilesShown);
    m_prefix->setText(settings.filenamePrefix);
    // Must be in the box before OnDestinationChanged below, because EnableFileControls puts this
    // text aside when PDF is the output.
    m_extension->setText(settings.filenameExt);
    m_numberKind->SetValue(settings.filenameUse);
    m_mirror->setChecked(settings.mirror);
    m_backprint->setText(settings.backprintText);
    m_dpi->setEditText(QString::number(settings.pdfDpi));
    m_cutterInfo->setChecked(settings.printCutter);
    // Brings profile and enabling in line with the loaded values; no signal does so yet.
    OnDestinationChanged();
}

int CPrintSetupDlg::OutputChoiceValue() const
{
    return m_output->checkedId();
}

PrintSetupEntry* CPrintSetupDlg::SelectedEntry() const
{
    const int line = m_destinations->currentIndex();
    if (line < 0)
        return nullptr;
    return m_entries[std::size_t(m_destinations->itemData(line).toInt())].get();
}

std::optional<PrintOutputKind> CPrintSetupDlg::EffectiveKind() const
{
    switch (OutputChoiceValue()) {
    case kJobFile:
        return PrintOutputKind::PrintJobFile;
    case kBitmap:
        return PrintOutputKind::BitmapFile;
    case kPdf:
        return PrintOutputKind::PdfFile;
    default:
        break;
    }
    const PrintSetupEntry* entry = SelectedEntry();
    // Reached only for the printer choice; the file outputs have a kind even when no destination
    // is selected.
    if (!entry)
        return std::nullopt;
    return entry->kind == PrintSetupEntry::kPlugIn ? PrintOutputKind::PrinterPlugIn : PrintOutputKind::Printer;
}

void CPrintSetupDlg::OnDestinationChanged()
{
    // The profile is refreshed for the new output or line before the controls are enabled; the
    // latter does not depend on it.
    if (m_colorManagement)
        RefreshProfile();
    ApplyEnabling();
}

void CPrintSetupDlg::ApplyEnabling()
{
    const int choice = OutputChoiceValue();
    const std::optional<PrintOutputKind> kind = EffectiveKind();
    // Without a kind this is false for whatever is asked, so the controls that are only closed for
    // job files, such as mirror and cut marks, stay open then.
    const auto is = [&kind](PrintOutputKind k) { return kind == k; };
    m_destinations->setEnabled(choice == kPrinter);
    m_properties->setEnabled(choice == kPrinter && SelectedEntry());
    m_bitmapSetup->setEnabled(is(PrintOutputKind::BitmapFile));
    m_dpi->setEnabled(is(PrintOutputKind::PdfFile));
    // Paper size and print-to-file belong to real printers: a plug-in line closes these controls
    // though the printer button is checked.
    for (QAbstractButton* paper : m_paper->buttons())
        paper->setEnabled(is(PrintOutputKind::Printer));
    m_toFile->setEnabled(is(PrintOutputKind::Printer));
    m_filePerPage->setEnabled(is(PrintOutputKind::Printer));
    m_customOnly->setEnabled(is(PrintOutputKind::Printer) && m_paper->checkedId() == 1);
    m_cutMarks->setEnabled(!is(PrintOutputKind::PrintJobFile));
    m_formatText->setEnabled(!is(PrintOutputKind::PrintJobFile));
    m_mirror->setEnabled(!is(PrintOutputKind::PrintJobFile));
    m_align->setEnabled(is(PrintOutputKind::Printer) || is(PrintOutputKind::PrintJobFile) || is(PrintOutputKind::PrinterPlugIn));
    // Kept apart because these controls also depend on the two file boxes, whose clicks run only
    // this part.
    EnableFileControls();
}

void CPrintSetupDlg::EnableFileControls()
{
    const int choice = OutputChoiceValue();
    const PrintSetupEntry* entry = SelectedEntry();
    const bool printer = choice == kPrinter && entry && entry->kind == PrintSetupEntry::kPrinter;
    // Prefix, number and extension matter where the program names the files itself: for bitmap and
    // PDF output, and for a printer only with a file for each page.
    const bool named = (printer && m_filePerPage->isChecked()) || choice == kBitmap || choice == kPdf;
    m_copyFiles->setEnabled(choice == kPrinter || choice == kBitmap || choice == kPdf);
    m_prefix->setEnabled(named);
    const bool pdf = choice == kPdf;
    // Acts only on a switch to or from PDF. From "tif" the choice of PDF puts "tif" aside and
    // shows "pdf"; leaving PDF brings "tif" back. Without the test a second call under PDF would
    // put "pdf" aside and lose the user's extension.
    if (pdf != m_showingPdfExtension) {
        if (pdf)
            m_otherExtension = m_extension->text();
        m_extension->setText(pdf ? QStringLiteral("pdf") : m_otherExtension);
        m_showingPdfExtension = pdf;
    }
    m_extension->setEnabled(named && !pdf);
    m_numberKind->setEnabled(named);
    // Open only while neither file box is ticked, since both of those already settle how pages are
    // divided.
    m_separatePages->setEnabled(printer && !m_filePerPage->isChecked() && !m_toFile->isChecked());
}

void CPrintSetupDlg::EnableCustomSizesOnly()
{
    // The output button is test enough here: the paper buttons can be clicked only while
    // ApplyEnabling has opened them for a real printer.
    m_customOnly->setEnabled(OutputChoiceValue() == kPrinter && m_paper->checkedId() == 1);
}

void CPrintSetupDlg::OnFileToggled(QCheckBox* changed)
{
    // One file for the job and one file per page exclude each other.
    if (changed->isChecked())
        (changed == m_toFile ? m_filePerPage : m_toFile)->setChecked(false);
    // Clearing the other box raised no click, so the enabling is brought up to date here for both.
    // Unticking a box leaves the other clear, and accept then stores 0.
    EnableFileControls();
}

// Points at the dialog's own copy for the file output in use, so the caller can read and change it
// in place. Null means that the profile belongs to the selected printer or plug-in.
QString* CPrintSetupDlg::DialogProfileOfChoice()
{
    switch (OutputChoiceValue()) {
    case kJobFile:
        return &m_profileJobFile;
    case kBitmap:
        return &m_profileBitmap;
    case kPdf:
        return &m_profilePdf;
    default:
        return nullptr;
    }
}

void CPrintSetupDlg::RefreshProfile()
{
    if (const QString* profile = DialogProfileOfChoice()) {
        m_profile->setText(*profile);
        return;
    }
    PrintSetupEntry* entry = SelectedEntry();
    if (!entry) {
        m_profile->clear();
    } else if (entry->kind == PrintSetupEntry::kPlugIn) {
        // Asking a plug-in means making one, so its answer is kept for the line.
        if (!entry->plugInProfile)
            RunUnderStandardHandler([&] { entry->plugInProfile = GetPlugInProfileName(entry->plugIn); });
        // If asking failed, nothing was kept: the box is blank and the next refresh asks again. An
        // empty name that was really answered is kept and not asked for twice.
        m_profile->setText(entry->plugInProfile.value_or(QString()));
    } else {
        m_profile->setText(entry->printer.GetProfileName());
    }
}

void CPrintSetupDlg::OnChooseProfile()
{
    PrinterProfileRequest request;
    request.profile = m_profile->text();
    QString* dialogProfile = DialogProfileOfChoice();
    PrintSetupEntry* entry = SelectedEntry();
    if (dialogProfile) {
        const std::optional<PrintOutputKind> kind = EffectiveKind();
        // The kind is there without a test, because a dialog profile exists only for the three
        // file outputs and EffectiveKind has a value for those.
        request.outputKind = *kind;
    } else if (!entry) {
        return;
    } else if (entry->kind == PrintSetupEntry::kPlugIn) {
        request.outputKind = PrintOutputKind::PrinterPlugIn;
        request.deviceName = entry->plugIn.GetDisplayName();
    } else {
        request.outputKind = PrintOutputKind::Printer;
        request.deviceName = entry->printer.GetName();
    }
    // No answer means that the shown profile and its owner both stay unchanged.
    const std::optional<QString> chosen = ChoosePrinterProfile(request, this);
    if (!chosen)
        return;
    m_profile->setText(*chosen);
    if (dialogProfile)
        *dialogProfile = *chosen;
    else if (entry->kind == PrintSetupEntry::kPlugIn)
        RunUnderStandardHandler([&] {
            // The plug-in is told first, so the kept answer changes only if it did not raise an
            // error.
            SetPlugInProfileName(entry->plugIn, *chosen);
            entry->plugInProfile = *chosen;
        });
    else
        entry->printer.SetProfileName(*chosen);
}

void CPrintSetupDlg::OnProperties()
{
    PrintSetupEntry* entry = SelectedEntry();
    if (!entry)
        return;
    if (entry->kind == PrintSetupEntry::kPrinter) {
        if (entry->printer.EditDevMode(this)) {
            // New device settings may come with a profile of their own.
            entry->printer.ClearProfileName();
            // With colour management off the box holds the notice, which must not be replaced by a
            // profile name.
            if (m_colorManagement)
                RefreshProfile();
        }
        return;
    }
    // Made for this one call and released on return; the entry itself keeps only the class
    // description.
    const ComPtr<IBmpDumpPlugIn> plugIn = MakePrinterPlugIn(entry->plugIn.clsid);
    if (!plugIn) {
        qCWarning(lcPrintSetup).noquote() << "The printer plug-in" << entry->plugIn.GetDisplayName() << "could not be made";
        ShowMessage(QStringLiteral("Cannot create printer plug-in."), QMessageBox::Warning, QMessageBox::Ok, this);
        return;
    }
    // A plug-in that fails to be asked for its settings raises a COM error, reported as any is.
    RunUnderStandardHandler([&] {
        const ComPtr<IBmpDumpSettings> settings = QueryBmpDumpSettings(plugIn.Get());
        // Only S_OK counts as a change; other success codes such as S_FALSE leave the kept profile
        // and the stored settings alone.
        if (!settings || settings->ShowProperties(std::uintptr_t(winId())) != S_OK)
            return;
        // New properties may bring a profile of their own.
        entry->plugInProfile.reset();
        // Saved at once from this instance, which is about to go, so a later Cancel of the print
        // setup does not take the plug-in's settings back.
        if (!SaveObjectSettings(GetBmpDumpSection(), plugIn.Get()))
            qCWarning(lcPrintSetup).noquote() << "The settings of the printer plug-in" << entry->plugIn.GetDisplayName() << "could not be saved";
    });
}

void CPrintSetupDlg::OnBitmapSetup()
{
    // Read beforehand, because the bitmap setup writes the settings itself on OK. Going from 3 to
    // 75 sets the extension to "png", while an unchanged format leaves an extension the user
    // typed.
    const int format = GetPrintSettings().bitmapFormat;
    CPrintBitmapSetupDlg dialog(this);
    if (dialog.DoModal() == QDialog::Accepted && GetPrintSettings().bitmapFormat != format)
        m_extension->setText(ExtensionOfFormat(GetPrintSettings().bitmapFormat));
}

void CPrintSetupDlg::OnCutterSetup()
{
    if (CPrint::CCutter* cutter = GetPrintSettings().GetCutter())
        cutter->Setup(this);
}

void CPrintSetupDlg::accept()
{
    // With colour management on, an empty profile is refused for all outputs but PDF, which may go
    // without one.
    if (OutputChoiceValue() != kPdf && m_colorManagement && m_profile->text().isEmpty()) {
        ShowMessage(LoadStringResource(IDS_COLOR_PROFILE_REQUIRED), QMessageBox::Warning, QMessageBox::Ok, this);
        return;
    }
    const std::optional<PrintOutputKind> kind = EffectiveKind();
    // The printer choice without a line names no output: OK would keep the old one unseen.
    if (!kind) {
        ShowMessage(QStringLiteral("Please choose a printer."), QMessageBox::Warning, QMessageBox::Ok, this);
        m_destinations->setFocus();
        return;
    }
    CPrintSettings& settings = GetPrintSettings();
    // The resolution box is only open for PDF output; otherwise the stored one stays.
    std::optional<int> dpi = settings.pdfDpi;
    if (*kind == PrintOutputKind::PdfFile) {
        // Read before anything is stored, so that a refused resolution leaves the settings as they
        // were.
        dpi = ReadNumberEdit(m_dpi->lineEdit());
        if (!dpi || !IsPositiveResolution(*m_dpi, *dpi))
            return;
    }
    // No check follows this point, so the settings are taken over as a whole.
    settings.outputKind = *kind;
    // Only one destination is remembered: choosing one forgets the other.
    if (const PrintSetupEntry* entry = SelectedEntry()) {
        // The selected line is stored for file outputs too, and FillDestinations selects it again
        // the next time.
        if (entry->kind == PrintSetupEntry::kPlugIn) {
            settings.SetPlugIn(entry->plugIn);
            settings.SetPrinter(PrinterSettings());
        } else {
            settings.SetPrinter(entry->printer);
            settings.SetPlugIn(ComClassInfo());
        }
    }
    // With colour management off the three copies were never loaded, and storing them would wipe
    // the profiles kept in the settings.
    if (m_colorManagement) {
        settings.profileJobFile = m_profileJobFile;
        settings.profileBitmap = m_profileBitmap;
        settings.profilePdf = m_profilePdf;
    }
    // The group answers -1 when the stored paper choice matched no button; the stored number is
    // then kept.
    settings.paperChoice = m_paper->checkedId() < 0 ? settings.paperChoice : m_paper->checkedId();
    settings.customSizesOnly = m_customOnly->isChecked();
    settings.separatePages = m_separatePages->isChecked();
    const int placement = m_align->currentIndex();
    // Turns the index back into the stored count from 1: index 8 becomes 9, and no selection
    // becomes 1, "centered".
    settings.align = placement >= 0 && placement < int(kPlacements.size()) ? placement + 1 : 1;
    settings.cutMarksOn = m_cutMarks->isChecked();
    settings.toFile = m_toFile->isChecked() ? 1 : m_filePerPage->isChecked() ? 2 : 0;
    // The box shows no copies while copies are rendered again; the stored choice stays unless
    // the user changed the box.
    if (m_copyFiles->isChecked() != m_copyFilesShown)
        settings.copyFiles = m_copyFiles->isChecked();
    settings.filenamePrefix = m_prefix->text();
    // While PDF is the output the box shows the fixed "pdf", so the extension put aside is the one
    // to store.
    settings.filenameExt = m_showingPdfExtension ? m_otherExtension : m_extension->text();
    // A kind the list does not offer (the image's unique number) stays as it was.
    const int numberKind = m_numberKind->HasCurrent() ? m_numberKind->GetValueInt() : settings.filenameUse;
    // The range reaches 4 although the list ends at 3, so that the unlisted kind survives. A
    // number outside it, such as 7, falls back to 2, the sequential one.
    settings.filenameUse = numberKind >= 0 && numberKind <= 4 ? numberKind : 2;
    settings.mirror = m_mirror->isChecked();
    settings.backprintText = m_backprint->text();
    // For outputs other than PDF this writes the stored resolution back unchanged.
    settings.pdfDpi = *dpi;
    settings.printCutter = m_cutterInfo->isChecked();
    QDialog::accept();
}
