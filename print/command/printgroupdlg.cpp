/*
 * Lets the user tick the groups to print and set the version, the copies and the output options.
 * Opening it loads the print settings into members and from there into the controls, and fills the
 * grid with one row per group. A change of version or copies mode recounts the copies of each row
 * and decides which rows may be ticked. OK writes the settings back and gathers the ticked rows
 * into m_selection, which the caller reads through GetGroupSelection after DoModal. The two
 * Transfer methods keep members and controls in step, so handlers read the controls first and
 * write them back last.
 */
#include "print/command/printgroupdlg.h"

#include "com/errorinfo.h"
#include "document/groups/groupcopies.h"
#include "document/groups/groupversions.h"
#include "document/subjects/groupcopycounts.h"
#include "document/thedocument.h"
#include "foundation/files/browseforfolder.h"
#include "foundation/text/fieldtext.h"
#include "foundation/text/nocaseorder.h"
#include "oleauto/bstr.h"
#include "oleauto/variantvalue.h"
#include "print/command/printcommandlog.h"
#include "document/printsettings/printdestination.h"
#include "document/printsettings/printsettings.h"
#include "print/setup/printsetupdlg.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/controls/dialogbuttons.h"
#include "shell/controls/dialogitem.h"
#include "shell/controls/dialogitembuilding.h"
#include "shell/controls/dialogopeningsize.h"
#include "shell/controls/drawtext.h"
#include "shell/controls/gridcellvalue.h"
#include "shell/controls/gridctrl.h"
#include "shell/controls/menulist.h"
#include "shell/modalrunner.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>
#include <limits>
#include <set>
#include <utility>

namespace {

// The grid's own text: the headings of its three columns.
const QString kGridText = QStringLiteral("Groups (select to print)|Copies|Extras");

constexpr int kDialogWidthUnits = 300;
constexpr int kDialogHeightUnits = 290;

// Which basis the copies count of each mode asks for: the group's own setting, the subjects
// in the photo, of the folder, the subjects' orders.
constexpr std::int32_t kOwnSetting = -1;
// Indexed by the copies mode, which is also the id of the radio button. Slot 0 is a filler, since
// CountCopies answers mode 0 before it looks here; mode 4, for example, gives basis 2.
constexpr std::int32_t kBasisOfMode[] = {0, kOwnSetting, 0, 1, 2};
// Compared with a group's CopiesFrom setting: a group that has this value is counted per version
// even in mode 1.
constexpr std::uint32_t kCopiesFromOrders = 2;

// How a row can be printed: not at all, in the group's default version in place of the
// chosen one, or in the chosen version itself.
enum Printability { kNotPrintable = 0, kDefaultInstead = 1, kAsChosen = 2 };

// An empty version means the default one. A version the group lacks falls back to the default, but
// one it has without a page layout does not: that group is not printable even if its default has a
// layout.
Printability PrintabilityOf(const CGroupVersions& versions, const QString& version)
{
    const bool defaultLaid = !versions.Default.PageLayout.isEmpty();
    if (version.isEmpty())
        return defaultLaid ? kAsChosen : kNotPrintable;
    if (const std::int32_t number = versions.FindVersion(version))
        return versions.GetVersion(number).PageLayout.isEmpty() ? kNotPrintable : kAsChosen;
    return defaultLaid ? kDefaultInstead : kNotPrintable;
}

// Sums in 64 bits, so that narrowing is left to Clamped at the end of the count.
std::int64_t SumOf(const VersionCopies& copies)
{
    std::int64_t sum = 0;
    for (const auto& [code, count] : copies)
        sum += count;
    return sum;
}

// A version without an entry counts as 0 copies.
std::int64_t CountOf(const VersionCopies& copies, const QString& version)
{
    const auto found = copies.find(version);
    return found == copies.end() ? 0 : found->second;
}

// Limits a count and does not let it wrap: 3000000000 becomes 2147483647.
std::int32_t Clamped(std::int64_t count)
{
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(count, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// A cell's number; a value the standard conversion cannot make a number of is raised as the
// COM error it gives.
std::int32_t CellNumber(const CGridCtrl& grid, int row, int column)
{
    // A cell without a value is read through its text; RecountCopies writes the copies as text.
    oleauto::Variant value = grid.GetItemValue(row, column);
    if (IsEmptyValue(value))
        value = oleauto::Variant(grid.GetItemText(row, column));
    // The exception ends up in accept, which keeps it for DoModal.
    ThrowIfComFailed(value.ChangeType(VT_I4));
    return value.get().lVal;
}

// The tick is the value of the group cell, while the group's title is the text of the same cell.
bool CellTicked(const CGridCtrl& grid, int row)
{
    return ValueAsBool(grid.GetItemValue(row, CPrintGroupDlg::kGroupColumn));
}

// The cells of a column: their kind, on one line, centred in height.
CGridCtrl::ItemInfo CellTemplate(int kind, unsigned alignment)
{
    // The mask names the two fields that are filled in below; the others are not meant to be
    // applied.
    CGridCtrl::ItemInfo cell;
    cell.mask = CGridCtrl::ItemMask::Kind | CGridCtrl::ItemMask::Format;
    cell.kind = kind;
    cell.format = alignment | DT_VCENTER | DT_SINGLELINE;
    return cell;
}

// The range has to be widened before a value is set: a spin box starts with 0 to 99 and would cut
// a larger number from the settings down to that.
QSpinBox* NumberField(QWidget* parent, int id, int minimum)
{
    auto* field = WithDialogItemId(new QSpinBox(parent), id);
    field->setRange(minimum, std::numeric_limits<int>::max());
    return field;
}

QPushButton* Button(QWidget* parent, int id, const QString& text)
{
    return WithDialogItemId(new QPushButton(text, parent), id);
}

QCheckBox* CheckBox(QWidget* parent, int id, const QString& text)
{
    return WithDialogItemId(new QCheckBox(text, parent), id);
}

} // namespace

// Builds the controls, lays them out, connects them and only then loads their contents. Widgets
// and layouts get a parent, which deletes them, so there is nothing to release by hand.
CPrintGroupDlg::CPrintGroupDlg(CTheDocument* document, QWidget* parent)
    : QDialog(parent)
    , m_document(document)
    , m_destinationText(WithDialogItemId(new QLabel(this), IDC_DESTINATION))
    , m_versionLabel(WithDialogItemId(new QLabel(QStringLiteral(" Use version "), this), IDC_VERSION_LABEL))
    , m_versions(WithDialogItemId(new CMenuList(this), IDC_VERSION))
    , m_copiesModes(new QButtonGroup(this))
    , m_grid(WithDialogItemId(new CGridCtrl(this), IDC_GROUPS))
    , m_printExtras(CheckBox(this, IDC_PRINT_EXTRAS, QStringLiteral("Print &extra copies")))
    , m_additionalLabel(
          WithDialogItemId(new QLabel(QStringLiteral("pl&us an additional copies per group:"), this), IDC_ADDITIONAL_LABEL))
    , m_additional(NumberField(this, IDC_ADDITIONAL, 0))
    , m_pathLabel(new QLabel(QStringLiteral("&Path:"), this))
    , m_path(WithDialogItemId(new QLineEdit(this), IDC_PATH))
    , m_browse(Button(this, IDC_BROWSE, QStringLiteral("&Browse")))
    , m_nextNumberLabel(new QLabel(QStringLiteral("Next se&quential number:"), this))
    , m_nextNumber(NumberField(this, IDC_NEXT_NUMBER, std::numeric_limits<int>::min()))
    , m_useDrafts(CheckBox(this, IDC_USE_DRAFTS, QStringLiteral("Use internal (&thumbnail) images")))
    , m_oneAtATime(CheckBox(this, IDC_ONE_AT_A_TIME, QStringLiteral("Print one group at a ti&me")))
    , m_ok(nullptr)
{
    setWindowTitle(QStringLiteral("Print"));
    OpenAtTemplateSize(*this, QSize(kDialogWidthUnits, kDialogHeightUnits));
    m_grid->SetDlgCtrlID(IDC_GROUPS);
    // A label's shortcut needs a buddy to lead to: with this one, the shortcut in "pl&us" moves
    // the focus to the number field.
    m_additionalLabel->setBuddy(m_additional);
    m_pathLabel->setBuddy(m_path);
    m_nextNumberLabel->setBuddy(m_nextNumber);
    m_versionLabel->setBuddy(m_versions);

    auto* column = new QVBoxLayout(this);
    auto* printer = new QGroupBox(QStringLiteral("Printer"), this);
    auto* printerRow = new QHBoxLayout(printer);
    // Otherwise the label would guess the format, and a destination name that looks like markup
    // would be shown as rich text.
    m_destinationText->setTextFormat(Qt::PlainText);
    printerRow->addWidget(m_destinationText, 1);
    auto* setup = Button(printer, IDC_SETUP, QStringLiteral("&Setup"));
    printerRow->addWidget(setup);
    column->addWidget(printer);

    auto* versionRow = new QHBoxLayout;
    versionRow->addWidget(m_versionLabel);
    versionRow->addWidget(m_versions, 1);
    column->addLayout(versionRow);

    auto* copies = new QGroupBox(QStringLiteral("Copies"), this);
    auto* copiesColumn = new QVBoxLayout(copies);
    const struct {
        int id;
        const char* text;
    } modes[] = {
        {IDC_COPIES_ONE, "one on&ly"},
        {IDC_COPIES_NAMES, "as pre-&defined in Names mode"},
        {IDC_COPIES_PHOTO, "for all subjects &in photo"},
        {IDC_COPIES_FOLDER, "for all subjects in &folder"},
        {IDC_COPIES_ORDERS, "according to subject's &order"},
    };
    // The buttons get the ids 0 to 4 in the order of the list above. These ids are the values of
    // m_copiesMode, so a new order also means changing kBasisOfMode and the mode numbers tested in
    // CountCopies.
    int mode = 0;
    for (const auto& entry : modes) {
        auto* button = WithDialogItemId(new QRadioButton(QString::fromUtf8(entry.text), copies), entry.id);
        m_copiesModes->addButton(button, mode++);
        copiesColumn->addWidget(button);
    }
    column->addWidget(copies);

    auto* gridRow = new QHBoxLayout;
    gridRow->addWidget(m_grid, 1);
    auto* side = new QVBoxLayout;
    auto* selectAll = Button(this, IDC_SELECT_ALL, QStringLiteral("Select &All"));
    auto* selectNone = Button(this, IDC_SELECT_NONE, QStringLiteral("Select &None"));
    side->addWidget(selectAll);
    side->addWidget(selectNone);
    side->addStretch();
    gridRow->addLayout(side);
    column->addLayout(gridRow, 1);

    auto* fields = new QGridLayout;
    fields->addWidget(m_printExtras, 0, 0, 1, 3);
    fields->addWidget(m_additionalLabel, 1, 0);
    fields->addWidget(m_additional, 1, 1);
    fields->addWidget(m_pathLabel, 2, 0);
    fields->addWidget(m_path, 2, 1);
    fields->addWidget(m_browse, 2, 2);
    fields->addWidget(m_nextNumberLabel, 3, 0);
    fields->addWidget(m_nextNumber, 3, 1);
    fields->addWidget(m_useDrafts, 4, 0, 1, 3);
    fields->addWidget(m_oneAtATime, 5, 0, 1, 3);
    fields->setColumnStretch(1, 1);
    column->addLayout(fields);
    // m_ok is null up to here, and both OnInitDialog and UpdateOk use it without a check.
    m_ok = AddOkCancelRow(*this, *column);

    connect(setup, &QPushButton::clicked, this, &CPrintGroupDlg::OnSetup);
    connect(m_browse, &QPushButton::clicked, this, &CPrintGroupDlg::OnBrowse);
    connect(selectAll, &QPushButton::clicked, this, [this] { SelectAll(true); });
    connect(selectNone, &QPushButton::clicked, this, [this] { SelectAll(false); });
    // The clicked signals come from the user and not from setChecked, so TransferToControls can
    // set the buttons without starting these handlers.
    connect(m_printExtras, &QCheckBox::clicked, this, &CPrintGroupDlg::OnPrintExtras);
    connect(m_copiesModes, &QButtonGroup::idClicked, this, &CPrintGroupDlg::OnCopiesModeChange);
    connect(m_versions, &CMenuList::notify, this, [this](const NMHDR& header) {
        if (header.code == CMenuList::NotifyChoice)
            OnVersionChange();
    });
    // The end of an edit in a cell may have changed a tick, so the OK button is looked at again.
    connect(m_grid, &CGridCtrl::notify, this, [this](const CGridCtrl::NotifyRecord& record) {
        if (record.hdr.code == CGridCtrl::GN_ENDEDIT)
            UpdateOk();
    });
    // Has to come last, because it fills and reads back the controls made above.
    OnInitDialog();
}

CPrintGroupDlg::~CPrintGroupDlg() = default;

// Exceptions must not travel through Qt's event loop, so accept stores a failure and it is thrown
// again here, once the loop has ended. The exchange empties m_failure first, so a later run does
// not raise the same failure again.
int CPrintGroupDlg::DoModal()
{
    const int result = RunModal(*this);
    if (m_failure)
        std::rethrow_exception(std::exchange(m_failure, nullptr));
    return result;
}

// A group that was not ticked, or whose total came to 0, gives an empty selection. The map is
// filled by TakeChoices, so this is of use after the dialog was accepted.
GroupSelection CPrintGroupDlg::GetGroupSelection(const CObjectID& group) const
{
    const auto found = m_selection.find(group);
    return found == m_selection.end() ? GroupSelection() : found->second;
}

// The id travels with the row as its data, so it is still the right one after the grid has been
// sorted by title. Data that cannot be read as a string gives an empty id.
CObjectID CPrintGroupDlg::RowGroup(int row) const
{
    oleauto::Variant data = m_grid->GetRowData(row);
    if (FAILED(data.ChangeType(VT_BSTR)))
        return {};
    return CObjectID(oleauto::ToQString(data.get().bstrVal));
}

// The order matters. The members have to reach the controls before OnCopiesModeChange runs,
// because that begins by reading the controls back and would otherwise replace the loaded settings
// with the widgets' initial values. The grid needs its rows before the copies can be counted.
void CPrintGroupDlg::OnInitDialog()
{
    const CPrintSettings& settings = GetPrintSettings();
    // Only whether copies were counted survives from one run to the next.
    m_copiesMode = settings.copiesOne ? 1 : 0;
    m_additionalCopies = settings.copiesExtra;
    m_pathText = settings.GetFilenamePath();
    m_nextNumberValue = settings.nextNumber;
    m_useDraftsOn = settings.useDrafts;
    m_oneAtATimeOn = settings.batchPrint != 0;

    FillGrid();
    FillVersions();
    TransferToControls();
    ShowDestination();
    OnCopiesModeChange();
    // A width of 0 hides the column; the width to restore was measured in FillGrid.
    m_grid->SetColumnWidth(kExtrasColumn, m_printExtrasOn ? m_extrasWidth : 0);
    m_grid->SetFillColumn(kGroupColumn);
    // Also covers a dialog without a document, where RecountCopies returns before it gets to the
    // button.
    m_ok->setEnabled(false);
}

// Makes one unticked row per group with its title, its extra copies and its id. The copies column
// stays blank until RecountCopies fills it.
void CPrintGroupDlg::FillGrid()
{
    // The previous state is kept and put back at the end, so a caller that had switched drawing
    // off finds it still off.
    const bool redraw = m_grid->SetRedraw(false);
    m_grid->EditingEnabled = true;
    m_grid->SetColumnCount(kExtrasColumn + 1);
    m_grid->SetFixedRowCount(1);
    QString headings = kGridText;
    for (int column = kGroupColumn; column <= kExtrasColumn; ++column) {
        m_grid->SetItemText(0, column, ExtractField(headings, QLatin1Char('|')));
        const unsigned alignment = column == kGroupColumn ? DT_LEFT : DT_CENTER;
        m_grid->SetItemFormat(0, column, alignment | DT_SINGLELINE | DT_VCENTER);
    }
    m_grid->SetColumnTemplate(kGroupColumn, CellTemplate(CGridCtrl::CellKind::CheckBox, DT_LEFT));
    const CGridCtrl::ItemInfo numberCell = CellTemplate(CGridCtrl::CellKind::Integer, DT_CENTER);
    m_grid->SetColumnTemplate(kCopiesColumn, numberCell);
    m_grid->SetColumnTemplate(kExtrasColumn, numberCell);

    if (m_document) {
        for (const CObjectID& group : m_document->GetGroups()) {
            const int row = m_grid->InsertRow(m_document->GetGroupTitle(group));
            m_grid->SetItemValue(row, kGroupColumn, oleauto::Variant(false));
            m_grid->SetItemValue(row, kExtrasColumn, oleauto::Variant(m_document->GetGroupCopies(group).ExtraCopies));
            // The cast picks the id's string form, which RowGroup turns back into an id.
            m_grid->SetRowData(row, oleauto::Variant(static_cast<const QString&>(group)));
        }
    }
    // By the titles: the ticks in the column are no order.
    m_grid->SortRowsWith(
        [this](int a, int b, qintptr) {
            // Ignores case, so "anna" comes before "Bert".
            return m_grid->GetItemText(a, kGroupColumn).compare(m_grid->GetItemText(b, kGroupColumn), Qt::CaseInsensitive);
        },
        true, 0);
    m_grid->AutoSizeColumn(kCopiesColumn);
    m_grid->AutoSizeColumn(kExtrasColumn);
    m_grid->SetFillColumn(kGroupColumn);
    m_grid->SetRedraw(redraw);
    // Measured while the column is still visible and fitted to its contents. After OnInitDialog
    // has set the width to 0 it could no longer be read from the grid.
    m_extrasWidth = m_grid->GetColumnWidth(kExtrasColumn);
}

// Collects the version codes of all groups into one list. The set holds each name once and in
// order, so a version that many groups share appears as a single choice.
void CPrintGroupDlg::FillVersions()
{
    std::set<QString, NoCaseTextLess> names;
    if (m_document) {
        for (const CObjectID& group : m_document->GetGroups()) {
            const CGroupVersions versions = m_document->GetGroupVersions(group);
            for (std::size_t i = 0; i < versions.Order.size(); ++i) {
                // A version without a code is left out: an empty name would mean the default.
                const QString code = versions.GetVersionAt(i).Code;
                if (!code.isEmpty())
                    names.insert(code);
            }
        }
    }
    m_versions->RemoveAll();
    // The default view has the value 0 and the named versions count from 1. OnVersionChange relies
    // on this to tell them apart by value, so a version whose name equals the default's text is
    // still recognised.
    m_versions->AddItem(0, LoadStringResource(IDS_DEFAULT_IMAGE_VIEW), true);
    int value = 0;
    for (const QString& name : names)
        m_versions->AddItem(++value, name);
    // Without named versions the default is the one choice left, and the list is disabled.
    m_versionLabel->setEnabled(!names.empty());
    m_versions->setEnabled(!names.empty());
}

// Stores the default as an empty string, the form that PrintabilityOf, CountCopies and the
// selection use for it.
void CPrintGroupDlg::OnVersionChange()
{
    m_version = m_versions->GetValueInt() != 0 ? m_versions->CurrentText() : QString();
    RecountCopies();
}

// Mode 0 prints each ticked group once, so the additional and extra copies are disabled with it,
// just as TakeChoices leaves them out. The recount that follows writes the copies column anew and
// replaces numbers typed there; the extras keep theirs.
void CPrintGroupDlg::OnCopiesModeChange()
{
    TransferFromControls();
    const bool counted = m_copiesMode != 0;
    m_additionalLabel->setEnabled(counted);
    m_additional->setEnabled(counted);
    m_printExtras->setEnabled(counted);
    RecountCopies();
}

// Hides or shows the column without touching its numbers, so they are still there when the box is
// ticked again.
void CPrintGroupDlg::OnPrintExtras()
{
    TransferFromControls();
    m_grid->SetColumnWidth(kExtrasColumn, m_printExtrasOn ? m_extrasWidth : 0);
    m_grid->ApplyFillMode();
    m_grid->update();
}

void CPrintGroupDlg::OnBrowse()
{
    // Reads the fields first, because the transfer back below writes all of them and would undo
    // edits that are not yet in the members.
    TransferFromControls();
    m_pathText = BrowseForFolder(this, m_pathText, QStringLiteral("Path to print file to"));
    TransferToControls();
}

void CPrintGroupDlg::OnSetup()
{
    CPrintSetupDlg setup(this);
    setup.DoModal();
    // The setup dialog may have changed the output, and with it which fields apply.
    ShowDestination();
}

// Enables the path and number fields to suit the current output. Runs at opening and again after
// the setup dialog, and takes its values from the print settings each time.
void CPrintGroupDlg::ShowDestination()
{
    const CPrintSettings& settings = GetPrintSettings();
    m_destination = PrintDestinationName(settings);
    const PrintOutputKind kind = settings.outputKind;
    // A printer counts as file output when it is told to print to a file.
    const bool fileOutput = kind == PrintOutputKind::BitmapFile || kind == PrintOutputKind::PdfFile
        || (kind == PrintOutputKind::Printer && settings.toFile != 0);
    // A print job file needs a folder too, but it is not part of fileOutput, so the sequential
    // number below stays disabled for it.
    const bool hasFolder = fileOutput || kind == PrintOutputKind::PrintJobFile;
    m_pathLabel->setEnabled(hasFolder);
    m_path->setEnabled(hasFolder);
    m_browse->setEnabled(hasFolder);
    const bool numbered = fileOutput && settings.filenameUse == 2;
    m_nextNumberLabel->setEnabled(numbered);
    m_nextNumber->setEnabled(numbered);
    m_pathText = settings.GetFilenamePath();
    m_destinationText->setText(m_destination);
    m_path->setText(m_pathText);
}

// Returns 1 for mode 0 and for a mode outside the table, which also keeps the index below in
// range. It needs a document for the other modes; RecountCopies, which calls it, has checked for
// one.
std::int32_t CPrintGroupDlg::CountCopies(const CObjectID& group)
{
    if (m_copiesMode <= 0 || m_copiesMode >= static_cast<std::int32_t>(std::size(kBasisOfMode)))
        return 1;
    const GroupCopyCounts counts = m_document->CountGroupCopies(group, kBasisOfMode[m_copiesMode]);
    // By version, only the chosen version's copies count; otherwise those of all versions are
    // added up. Take 2 default copies and 1 of "A" without a subject, and a subject with 3 of "A".
    // With "A" chosen, that is 1 + 3 = 4 by version and 2 + 1 + 3 = 6 otherwise.
    const bool byVersion = m_copiesMode == 4
        || (m_copiesMode == 1 && m_document->GetGroupCopies(group).CopiesFrom == kCopiesFromOrders);
    std::int64_t total = byVersion ? CountOf(counts.WithoutSubject, m_version) : SumOf(counts.WithoutSubject);
    for (const auto& [subject, copies] : counts.BySubject)
        total += byVersion ? CountOf(copies, m_version) : SumOf(copies);
    return Clamped(total);
}

// Brings each row in line with the chosen version and copies mode: its count, its look and what
// may be edited. It has to run after a change to either of them.
void CPrintGroupDlg::RecountCopies()
{
    if (!m_document)
        return;
    const QColor black(0, 0, 0);
    const QColor grey(128, 128, 128);
    // Starts below the heading row, as the other loops over the grid do.
    for (int row = m_grid->GetFixedRowCount(); row < m_grid->GetRowCount(); ++row) {
        const CObjectID group = RowGroup(row);
        const Printability printability = PrintabilityOf(m_document->GetGroupVersions(group), m_version);
        const bool printable = printability != kNotPrintable;
        m_grid->SetItemText(row, kCopiesColumn, printable ? QString::number(CountCopies(group)) : QString());
        QFont font = m_grid->font();
        // Bold marks a group that has the chosen version, normal weight one where the default
        // stands in for it; grey, set below, marks one that cannot print.
        font.setWeight(printability == kAsChosen ? QFont::Bold : QFont::Normal);
        m_grid->SetItemFont(row, kGroupColumn, font);
        m_grid->SetItemFgColour(row, kGroupColumn, printable ? black : grey);
        // SelectAll reads this flag to find the rows it must not tick.
        m_grid->SetItemReadOnly(row, kGroupColumn, !printable);
        // In mode 0 the count is fixed at 1, so there is nothing to edit.
        const bool numbersEditable = m_copiesMode != 0 && printable;
        m_grid->SetItemReadOnly(row, kCopiesColumn, !numbersEditable);
        m_grid->SetItemReadOnly(row, kExtrasColumn, !numbersEditable);
        m_grid->SetItemFgColour(row, kExtrasColumn, numbersEditable ? black : grey);
        // The row may have been ticked under another version. Left ticked, it would enter the
        // selection, or in a counting mode fail on its blank copies cell.
        if (!printable)
            m_grid->SetItemValue(row, kGroupColumn, oleauto::Variant(false));
    }
    m_grid->update();
    // Ticks may just have been removed, perhaps the last one.
    UpdateOk();
}

// Checking the button from code does not send idClicked, so the handler is called directly. A mode
// without a button changes nothing.
void CPrintGroupDlg::SetCopiesMode(std::int32_t mode)
{
    if (QAbstractButton* button = m_copiesModes->button(mode)) {
        button->setChecked(true);
        OnCopiesModeChange();
    }
}

void CPrintGroupDlg::SelectAll(bool ticked)
{
    // A row that cannot print keeps no tick, as the recount leaves it: ticked, it would count
    // for a page that never comes, and its empty copies could not be read at OK.
    for (int row = m_grid->GetFixedRowCount(); row < m_grid->GetRowCount(); ++row) {
        // Clearing goes to all rows, since a row that cannot print may always lose its tick.
        if (!ticked || !m_grid->IsItemReadOnly(row, kGroupColumn))
            m_grid->SetItemValue(row, kGroupColumn, oleauto::Variant(ticked));
    }
    m_grid->update();
    UpdateOk();
}

// OK needs at least one ticked row, and the loop stops at the first it finds. Called wherever
// ticks can change: after an edit, a select button or a recount.
void CPrintGroupDlg::UpdateOk()
{
    bool anyTicked = false;
    for (int row = m_grid->GetFixedRowCount(); row < m_grid->GetRowCount() && !anyTicked; ++row)
        anyTicked = CellTicked(*m_grid, row);
    m_ok->setEnabled(anyTicked);
}

// When a cell cannot be read, the dialog closes as rejected and the exception waits in m_failure
// for DoModal to throw it. The caller thus gets the error and not a partial selection.
void CPrintGroupDlg::accept()
{
    try {
        TakeChoices();
    } catch (...) {
        qCWarning(lcPrintCommand) << "The print choices could not be read";
        m_failure = std::current_exception();
        QDialog::reject();
        return;
    }
    QDialog::accept();
}

void CPrintGroupDlg::TakeChoices()
{
    TransferFromControls();
    CPrintSettings& settings = GetPrintSettings();
    settings.copiesOne = m_copiesMode != 0;
    settings.copiesExtra = m_additionalCopies;
    settings.SetFilenamePath(m_pathText);
    settings.nextNumber = m_nextNumberValue;
    settings.useDrafts = m_useDraftsOn;
    settings.batchPrint = m_oneAtATimeOn ? 1 : 0;

    // Choices from an earlier run of the same dialog must not mix with these.
    m_selection.clear();
    for (int row = m_grid->GetFixedRowCount(); row < m_grid->GetRowCount(); ++row) {
        if (!CellTicked(*m_grid, row))
            continue;
        const CObjectID group = RowGroup(row);
        if (m_copiesMode == 0) {
            // The selection is keyed by the chosen version even where the group's default will
            // stand in for it; the fallback is not resolved here.
            m_selection[group][m_version] = 1;
            continue;
        }
        // The extras are read only while they are switched on, so numbers in the hidden column
        // have no effect.
        const std::int64_t extras = m_printExtrasOn ? CellNumber(*m_grid, row, kExtrasColumn) : 0;
        // The first operand is widened so that the whole sum is made in 64 bits. Copies of 3, 2
        // additional and 1 extra give 6.
        const std::int64_t total = std::int64_t(CellNumber(*m_grid, row, kCopiesColumn)) + m_additionalCopies + extras;
        // A ticked group whose total is 0 gets no entry and is treated like one that was not
        // ticked.
        if (total != 0)
            m_selection[group][m_version] = Clamped(total);
    }
}

// Writes the members to the controls but leaves the grid alone. Members have to be current
// beforehand, or typed values are overwritten.
void CPrintGroupDlg::TransferToControls()
{
    if (QAbstractButton* button = m_copiesModes->button(m_copiesMode))
        button->setChecked(true);
    m_additional->setValue(m_additionalCopies);
    m_printExtras->setChecked(m_printExtrasOn);
    m_path->setText(m_pathText);
    m_nextNumber->setValue(m_nextNumberValue);
    m_useDrafts->setChecked(m_useDraftsOn);
    m_oneAtATime->setChecked(m_oneAtATimeOn);
    m_destinationText->setText(m_destination);
}

// The counterpart of TransferToControls. The destination is a label and is not read back, and the
// grid's ticks and numbers are read by TakeChoices.
void CPrintGroupDlg::TransferFromControls()
{
    // checkedId gives -1 when no button is checked; that becomes mode 0, one copy.
    m_copiesMode = std::max(0, m_copiesModes->checkedId());
    m_additionalCopies = m_additional->value();
    m_printExtrasOn = m_printExtras->isChecked();
    m_pathText = m_path->text();
    m_nextNumberValue = m_nextNumber->value();
    m_useDraftsOn = m_useDrafts->isChecked();
    m_oneAtATimeOn = m_oneAtATime->isChecked();
}
