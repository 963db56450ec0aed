/*
 * Edits the shared details-import settings in a dialog whose grid has one row for each field the
 * text file can hold, with the place of that field in the file. The constructor builds the
 * controls, adds the job's subject fields to the search list and the grid, loads the settings and
 * then applies them to what is enabled and shown. Clicks run the Apply methods again, which change
 * only the look of the dialog. The settings are written in accept alone, so a cancelled dialog
 * leaves them as they were. Grid rows are found by position, which ties the tables and row
 * constants below together.
 */
#include "images/import/itemsdetailsimportsetupdlg.h"

#include "document/details/detailsimportsettings.h"
#include "document/thedocument.h"
#include "foundation/text/leadinginteger.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/controls/dialogbuttons.h"
#include "shell/controls/dialogitembuilding.h"
#include "shell/controls/dialogunits.h"
#include "shell/controls/drawtext.h"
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
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>

namespace {

using Settings = DetailsImportSettings;
using Dlg = CItemsDetailsImportSetupDlg;

// Kept in ItemUniqueField when subjects are searched by key; other text there is taken as the name
// of a subject field.
const QString kKeySearch = QStringLiteral("{key}");
// Split at "|" into the headings of row 0, so the order here must agree with the grid's column
// constants.
const QString kGridText = QStringLiteral("Position|From|To|Field#");
const QColor kFixedRowColour(224, 224, 224);
constexpr int kNumberColumnUnits = 20;
// The row of "Key" in the grid: the ninth entry of kFixedRows, as row 0 holds the headings. accept
// reads the key's numbers from this row, so an entry added above "Key" must move it.
constexpr int kKeyRow = 9;
// The first row after the 19 entries of kFixedRows, which fill rows 1 to 19. Another entry there
// needs a higher value here, or it would share its row with the first subject field.
constexpr int kFirstDetailFieldRow = 20;
// The search list's values: no search, the key, then the subject fields from 2.
constexpr int kNoSearch = 0;
constexpr int kKeySearchValue = 1;
// Subject field i has the value 2 + i, so the third field is 4.
constexpr int kFirstFieldSearch = 2;

// When a fixed row of the grid is shown.
enum class Shown { Always, GroupOneField, GroupTwoFields, GroupNamed, GroupRowNames, KeySearch, ImageId, Flag };

// One grid row with a fixed meaning: its caption, the settings member its numbers are loaded from
// and stored in, and the condition under which it is shown. The member pointers let Load and
// accept run through the table without naming a field.
struct FixedRow {
    const char* text;
    ImportFieldPos Settings::*setting;
    Shown shown;
    // For Shown::Flag: the check box, or else the settings flag without one, read with 3149.
    int check;
    bool Settings::*flag;
};

// The order is the row order of the grid. SetUpGrid, Load, ApplyRowVisibility and accept each
// count rows from 1 along this table, so an entry may move only together with kKeyRow. In a
// Shown::Flag entry a check of 0 means there is no box, and flag must then point to a member, as
// it is dereferenced.
constexpr FixedRow kFixedRows[] = {
    {"Folder", &Settings::FieldFolder, Shown::Always, 0, nullptr},
    {"Folder (extra)", &Settings::FieldFolder2, Shown::Always, 0, nullptr},
    {"Family", &Settings::FieldFamily, Shown::Always, 0, nullptr},
    {"Group - name row & position", &Settings::FieldGroupRowAndPosition, Shown::GroupOneField, 0, nullptr},
    {"Group - name row", &Settings::FieldGroupRow, Shown::GroupTwoFields, 0, nullptr},
    {"Group - name position in row", &Settings::FieldGroupRowPosition, Shown::GroupTwoFields, 0, nullptr},
    {"Group folder name", &Settings::FieldGroupNamed, Shown::GroupNamed, 0, nullptr},
    {"Group row name", &Settings::FieldGroupRowName, Shown::GroupRowNames, 0, nullptr},
    {"Key", &Settings::FieldKey, Shown::KeySearch, 0, nullptr},
    {"Image-id (number/tag/filename)", &Settings::FieldImage, Shown::ImageId, 0, nullptr},
    {"Image-pose", &Settings::FieldPose, Shown::Flag, Dlg::IDC_IMPORT_POSE, nullptr},
    {"Image-primary", &Settings::FieldPrimary, Shown::Flag, Dlg::IDC_IMPORT_PRIMARY, nullptr},
    {"Image-background", &Settings::FieldBackground, Shown::Flag, Dlg::IDC_IMPORT_BACKGROUND, nullptr},
    {"Image-cropping", &Settings::FieldCropping, Shown::Flag, Dlg::IDC_IMPORT_CROPPING, nullptr},
    {"Image-corrections", &Settings::FieldCorrections, Shown::Flag, Dlg::IDC_IMPORT_CORRECTIONS, nullptr},
    {"Image-mask", &Settings::FieldMask, Shown::Flag, Dlg::IDC_IMPORT_MASK, nullptr},
    {"Image-chromakey", &Settings::FieldChromakey, Shown::Flag, 0, &Settings::ImportChromakey},
    {"Image-chromakey-protect", &Settings::FieldChromaProtect, Shown::Flag, 0, &Settings::ImportChromaProtect},
    {"Retouch-flag", &Settings::FieldRetouch, Shown::Flag, 0, &Settings::ImportRetouch},
};

// The check boxes of the settings' flags that the dialog shows.
struct FlagCheck {
    int id;
    const char* text;
    bool Settings::*flag;
};

// These boxes are laid out together in the image group and are enabled only while matching with
// images is on.
constexpr FlagCheck kImageChecks[] = {
    {Dlg::IDC_IMPORT_POSE, "&pose", &Settings::ImportPose},
    {Dlg::IDC_IMPORT_PRIMARY, "primary", &Settings::ImportPrimary},
    {Dlg::IDC_IMPORT_BACKGROUND, "bac&kground", &Settings::ImportBackground},
    {Dlg::IDC_IMPORT_CROPPING, "&cropping", &Settings::ImportCropping},
    {Dlg::IDC_IMPORT_CORRECTIONS, "corrections", &Settings::ImportCorrections},
    {Dlg::IDC_IMPORT_MASK, "mask", &Settings::ImportMask},
};

constexpr FlagCheck kOtherChecks[] = {
    {Dlg::IDC_SKIP_FIRST_LINE, "I&gnore first line", &Settings::SkipFirstLine},
    {Dlg::IDC_GROUP_NAMED, "Folder name field (blank = home folder)", &Settings::FormGroupNamed},
    {Dlg::IDC_GROUP_ROW_NAMES, "Row name", &Settings::FormGroupRowNames},
    {Dlg::IDC_MATCH_IMAGES, "Match &with images as well", &Settings::ItemMatchImage},
};

// Load and accept both go through this visit, so a box added to either table is loaded and stored
// without more code. Flags without a box, such as ImportRetouch, are not visited and keep their
// values.
template <class Visit>
void ForEachFlagCheck(Visit visit)
{
    for (const FlagCheck& check : kImageChecks)
        visit(check);
    for (const FlagCheck& check : kOtherChecks)
        visit(check);
}

struct RadioChoice {
    int id;
    const char* text;
};

// Each button gets two numbers: the dialog item id, by which it is found, and its index in the
// list, which is its id in the group. The index is what the settings store, so a change of order
// would change the meaning of stored choices.
QButtonGroup* RadioGroup(QWidget* parent, QBoxLayout& layout, std::initializer_list<RadioChoice> choices)
{
    // The button group keeps the choices apart when two sets share a parent, as the two sets in
    // the images box do; by parent alone they would exclude each other.
    auto* group = new QButtonGroup(parent);
    int index = 0;
    for (const RadioChoice& choice : choices) {
        auto* button = WithDialogItemId(new QRadioButton(QString::fromUtf8(choice.text), parent), choice.id);
        group->addButton(button, index++);
        layout.addWidget(button);
    }
    return group;
}

// The index stored for the group: the checked one when it is in range, else 0 (no choice
// counts as out of range).
std::int32_t StoredChoice(const QButtonGroup& group, int highest)
{
    const int checked = group.checkedId();
    return checked >= 0 && checked <= highest ? checked : 0;
}

// An index without a button is ignored and leaves the group with no choice. A stored FileType of 5
// thus shows neither type, and accept turns it into 0 through StoredChoice.
void Check(QButtonGroup& group, int index)
{
    if (QAbstractButton* button = group.button(index))
        button->setChecked(true);
}

// A 0 means no number and is shown as an empty cell.
QString NumberText(std::int32_t value)
{
    return value == 0 ? QString() : QString::number(value);
}

} // namespace

CItemsDetailsImportSetupDlg::CItemsDetailsImportSetupDlg(CTheDocument* document, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Setup subject details text file import"));
    BuildControls();
    m_search->AddItem(kNoSearch, LoadStringResource(IDS_NONE) + QStringLiteral(" - ") + LoadStringResource(IDS_DONT_SEARCH));
    m_search->AddItem(kKeySearchValue, LoadStringResource(IDS_KEY));
    QStringList fieldNames;
    // Without a document the dialog still works, with the fixed rows and the label but no subject
    // fields.
    if (document) {
        const DetailFields& fields = document->GetSubjectDetailFields();
        for (int i = 0; i < fields.GetCount(); ++i)
            fieldNames.append(fields.GetAt(i).Name);
    }
    // Must be set before SetUpGrid, which sizes the grid through LabelRow.
    m_detailFieldCount = static_cast<int>(fieldNames.size());
    for (int i = 0; i < m_detailFieldCount; ++i)
        m_search->AddItem(kFirstFieldSearch + i, fieldNames.at(i));
    SetUpGrid();
    // The names must be in the grid before Load, which reads them back from the cells to look up
    // each field's numbers.
    for (int i = 0; i < m_detailFieldCount; ++i)
        m_grid->SetItemText(DetailFieldRow(i), kPositionColumn, fieldNames.at(i));
    Load();

    // idClicked and clicked come from the user's clicks, not from setChecked, so these handlers do
    // not run for changes made in code.
    for (QButtonGroup* group : {m_fileType, m_separator, m_matchBy})
        connect(group, &QButtonGroup::idClicked, this, &CItemsDetailsImportSetupDlg::ApplyEnabling);
    connect(m_fileType, &QButtonGroup::idClicked, this, &CItemsDetailsImportSetupDlg::ApplyColumnWidths);
    for (QButtonGroup* group : {m_matchBy, m_formGroup})
        connect(group, &QButtonGroup::idClicked, this, &CItemsDetailsImportSetupDlg::ApplyRowVisibility);
    for (const FlagCheck& check : kImageChecks)
        connect(qobject_cast<QCheckBox*>(FindDialogItem(this, check.id)), &QCheckBox::clicked, this,
                &CItemsDetailsImportSetupDlg::ApplyRowVisibility);
    for (int id : {int(IDC_GROUP_NAMED), int(IDC_GROUP_ROW_NAMES), int(IDC_IMPORT_ORDER), int(IDC_MATCH_IMAGES)})
        connect(qobject_cast<QCheckBox*>(FindDialogItem(this, id)), &QCheckBox::clicked, this,
                &CItemsDetailsImportSetupDlg::ApplyRowVisibility);
    connect(qobject_cast<QCheckBox*>(FindDialogItem(this, IDC_MATCH_IMAGES)), &QCheckBox::clicked, this,
            &CItemsDetailsImportSetupDlg::ApplyEnabling);
    connect(m_search, &CMenuList::notify, this, [this](const NMHDR& header) {
        if (header.code == CMenuList::NotifyChoice)
            ApplyRowVisibility();
    });
    // Load has set the controls without a click, so the three are called once here to make the
    // dialog agree with the loaded settings.
    ApplyEnabling();
    ApplyColumnWidths();
    ApplyRowVisibility();
}

int CItemsDetailsImportSetupDlg::DetailFieldRow(int index) const
{
    return kFirstDetailFieldRow + index;
}

// The label is the last row, right after the subject fields: row 25 with 5 fields, row 20 with
// none.
int CItemsDetailsImportSetupDlg::LabelRow() const
{
    return kFirstDetailFieldRow + m_detailFieldCount;
}

// Makes the controls without values. The order in which they are added to the layouts is the order
// on screen, and the radio groups made here are what the Apply methods, Load and accept read.
void CItemsDetailsImportSetupDlg::BuildControls()
{
    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;

    auto* fileBox = new QGroupBox(QStringLiteral("File type"), this);
    auto* fileColumn = new QVBoxLayout(fileBox);
    auto* typeRow = new QHBoxLayout;
    m_fileType = RadioGroup(fileBox, *typeRow, {{IDC_FIXED, "Fi&xed"}, {IDC_DELIMITED, "&Delimited"}});
    fileColumn->addLayout(typeRow);
    auto* separatorRow = new QHBoxLayout;
    m_separator = RadioGroup(fileBox, *separatorRow, {{IDC_BY_TAB, "by T&AB"}, {IDC_BY_CHARACTER, "b&y:"}});
    m_separatorText = WithDialogItemId(new QLineEdit(fileBox), IDC_SEPARATOR);
    // The separator is a single character; accept takes the first one of this text.
    m_separatorText->setMaxLength(1);
    m_separatorText->setMaximumWidth(m_separatorText->fontMetrics().horizontalAdvance(u'W') * 3);
    separatorRow->addWidget(m_separatorText);
    separatorRow->addStretch();
    fileColumn->addLayout(separatorRow);
    left->addWidget(fileBox);

    auto* searchRow = new QHBoxLayout;
    m_search = WithDialogItemId(new CMenuList(this), IDC_SEARCH);
    searchRow->addWidget(BuddyLabel(this, QStringLiteral("Search wit&h:"), m_search));
    searchRow->addWidget(m_search, 1);
    left->addLayout(searchRow);

    auto* existingBox = new QGroupBox(QStringLiteral("Existing subjects"), this);
    auto* existingColumn = new QVBoxLayout(existingBox);
    m_different = RadioGroup(existingBox, *existingColumn,
                             {{IDC_LEAVE_DETAILS, "&Leave existing details"},
                              {IDC_REPLACE_DETAILS, "&Replace all existing details"},
                              {IDC_REPLACE_BLANK, "Only replace existing fields if &blank"},
                              {IDC_UPDATE_DETAILS, "&Update existing fields"}});
    left->addWidget(existingBox);

    auto* groupBox = new QGroupBox(QStringLiteral("Group names"), this);
    auto* groupColumn = new QVBoxLayout(groupBox);
    auto* groupRow = new QHBoxLayout;
    m_formGroup = RadioGroup(groupBox, *groupRow,
                             {{IDC_GROUP_OFF, "O&ff"}, {IDC_GROUP_ONE_FIELD, "from &1 field"},
                              {IDC_GROUP_TWO_FIELDS, "from &2 fields"}});
    groupColumn->addLayout(groupRow);
    left->addWidget(groupBox);

    auto* imagesBox = new QGroupBox(QStringLiteral("Images"), this);
    auto* imagesColumn = new QVBoxLayout(imagesBox);
    auto* matchByColumn = new QVBoxLayout;
    m_matchBy = RadioGroup(imagesBox, *matchByColumn,
                           {{IDC_BY_ORDER, "Match according to the &order in the file"},
                            {IDC_BY_IMAGE_ID, "Match according to the (image-&id) field"}});
    auto* imageIdRow = new QHBoxLayout;
    imageIdRow->addWidget(WithDialogItemId(new QLabel(QStringLiteral("image-id is the image:"), imagesBox), IDC_IMAGE_ID_IS));
    m_matchImage = RadioGroup(imagesBox, *imageIdRow,
                              {{IDC_BY_NUMBER, "&number"}, {IDC_BY_TAG, "&tag"}, {IDC_BY_SEQUENCE_CODE, "sequence-code"}});
    auto* checksGrid = new QGridLayout;
    int n = 0;
    for (const FlagCheck& check : kImageChecks) {
        checksGrid->addWidget(WithDialogItemId(new QCheckBox(QString::fromUtf8(check.text), imagesBox), check.id), n / 3,
                              n % 3);
        ++n;
    }

    for (const FlagCheck& check : kOtherChecks) {
        // The box starts as a child of the dialog, and the layout of the group box it is added to
        // then makes it a child of that box. This loop needs the three column layouts, so it comes
        // after the group boxes are made.
        auto* box = WithDialogItemId(new QCheckBox(QString::fromUtf8(check.text), this), check.id);
        if (check.id == IDC_SKIP_FIRST_LINE)
            fileColumn->addWidget(box);
        else if (check.id == IDC_MATCH_IMAGES)
            imagesColumn->addWidget(box);
        else
            groupColumn->addWidget(box);
    }
    // Added after the loop, so that the box for matching with images stands above the choices that
    // depend on it.
    imagesColumn->addLayout(matchByColumn);
    imagesColumn->addLayout(imageIdRow);
    imagesColumn->addLayout(checksGrid);
    left->addWidget(imagesBox);
    // Not kept and not read by the import: it starts cleared each time.
    left->addWidget(WithDialogItemId(new QCheckBox(QStringLiteral("Import ord&er (a blank field will delete order)"), this),
                                     IDC_IMPORT_ORDER));
    left->addStretch();

    m_grid = WithDialogItemId(new CGridCtrl(this), IDC_GRID);
    m_grid->SetDlgCtrlID(IDC_GRID);
    // A horizontal dialog unit is a quarter of the base width, so 150 units at a base width of 8
    // are 300 pixels. Multiplying first loses less to the integer division.
    m_grid->setMinimumWidth(DialogBaseUnits().width() * 150 / 4);
    right->addWidget(m_grid, 1);
    columns->addLayout(left);
    columns->addLayout(right, 1);

    // This layout belongs to the dialog, and adding columns to it brings the nested layouts and
    // their controls under the dialog too.
    auto* column = new QVBoxLayout(this);
    column->addLayout(columns, 1);
    AddOkCancelRow(*this, *column);
}

void CItemsDetailsImportSetupDlg::SetUpGrid()
{
    const QStringList headings = kGridText.split(u'|');
    m_grid->SetColumnCount(static_cast<int>(headings.size()));
    m_grid->SetFixedRowCount(1);
    // Rows count from 0 with the headings in row 0, so the count is one more than the last row: 26
    // when the label is in row 25.
    m_grid->SetRowCount(LabelRow() + 1);
    for (int i = 0; i < headings.size(); ++i)
        m_grid->SetItemText(0, i, headings.at(i));
    CGridCtrl::ItemInfo numberCell;
    // The mask names the parts of the template that are filled in below: the kind and the text
    // format.
    numberCell.mask = CGridCtrl::ItemMask::Kind | CGridCtrl::ItemMask::Format;
    numberCell.kind = CGridCtrl::CellKind::Text;
    numberCell.format = DT_RIGHT | DT_VCENTER | DT_SINGLELINE;
    for (int column : {int(kFromColumn), int(kToColumn), int(kNumberColumn)})
        m_grid->SetColumnTemplate(column, numberCell);
    m_grid->SetFillColumn(kPositionColumn);
    int row = 1;
    for (const FixedRow& fixed : kFixedRows) {
        m_grid->SetItemText(row, kPositionColumn, QString::fromUtf8(fixed.text));
        m_grid->SetItemBkColour(row, kPositionColumn, kFixedRowColour);
        ++row;
    }
    m_grid->SetItemText(LabelRow(), kPositionColumn, QStringLiteral("Label"));
    m_grid->SetItemBkColour(LabelRow(), kPositionColumn, kFixedRowColour);
    // The captions must not be edited, since Load and accept use the text of a subject field's
    // caption as its key in the field map.
    for (int r = 1; r <= LabelRow(); ++r)
        m_grid->SetItemReadOnly(r, kPositionColumn);
}

// Takes radio buttons as well as check boxes. An id that finds no button counts as not checked.
bool CItemsDetailsImportSetupDlg::IsChecked(int id) const
{
    const auto* button = qobject_cast<const QAbstractButton*>(FindDialogItem(this, id));
    return button && button->isChecked();
}

// Needs the controls, the grid rows and the subject field names in place. The map is asked by
// field name, so the numbers follow a field when its position in the job changes.
void CItemsDetailsImportSetupDlg::Load()
{
    const Settings& settings = TheDetailsImportSettings();
    Check(*m_fileType, settings.FileType);
    Check(*m_separator, settings.FieldDelimitedTab ? 0 : 1);
    // A null character means no separator is set and is shown as an empty box; accept turns an
    // empty box back into a null character.
    m_separatorText->setText(settings.FieldDelimiter.isNull() ? QString() : QString(settings.FieldDelimiter));
    Check(*m_different, settings.Different);
    Check(*m_formGroup, settings.FormGroup);
    Check(*m_matchBy, settings.MatchBy);
    Check(*m_matchImage, settings.MatchImage);
    ForEachFlagCheck([&](const FlagCheck& check) {
        qobject_cast<QAbstractButton*>(FindDialogItem(this, check.id))->setChecked(settings.*check.flag);
    });
    const auto showNumbers = [this](int row, const ImportFieldPos& pos) {
        m_grid->SetItemText(row, kFromColumn, NumberText(pos.From));
        m_grid->SetItemText(row, kToColumn, NumberText(pos.To));
        m_grid->SetItemText(row, kNumberColumn, NumberText(pos.No));
    };
    // Fixed rows start right below the headings and follow the table, hidden ones included.
    int row = 1;
    for (const FixedRow& fixed : kFixedRows)
        showNumbers(row++, settings.*fixed.setting);
    for (int i = 0; i < m_detailFieldCount; ++i)
        showNumbers(DetailFieldRow(i), settings.GetFieldMapItem(m_grid->GetItemText(DetailFieldRow(i), kPositionColumn)));
    showNumbers(LabelRow(), settings.FieldLabel);

    // Stays at no search when the stored name fits none of this job's fields, and pressing OK then
    // clears that name. Names are compared regardless of case and the first match wins: a match at
    // i = 2 selects the value 4.
    int search = kNoSearch;
    if (settings.ItemUniqueField == kKeySearch) {
        search = kKeySearchValue;
    } else {
        for (int i = 0; i < m_detailFieldCount; ++i) {
            const QString name = m_grid->GetItemText(DetailFieldRow(i), kPositionColumn);
            if (name.compare(settings.ItemUniqueField, Qt::CaseInsensitive) == 0) {
                search = kFirstFieldSearch + i;
                break;
            }
        }
    }
    m_search->SetValue(search);
}

// Follows the dependencies between the choices: separators count only for delimited files, the
// separator text only when it is chosen over the tab, and the kind of image-id only when images
// are matched by that field. Disabled controls keep their state, and accept stores it all the
// same.
void CItemsDetailsImportSetupDlg::ApplyEnabling()
{
    const bool delimited = m_fileType->checkedId() == 1;
    for (QAbstractButton* button : m_separator->buttons())
        button->setEnabled(delimited);
    m_separatorText->setEnabled(delimited && m_separator->checkedId() == 1);
    const bool images = IsChecked(IDC_MATCH_IMAGES);
    for (QAbstractButton* button : m_matchBy->buttons())
        button->setEnabled(images);
    for (const FlagCheck& check : kImageChecks)
        FindDialogItem(this, check.id)->setEnabled(images);
    const bool byImageId = images && m_matchBy->checkedId() == 1;
    FindDialogItem(this, IDC_IMAGE_ID_IS)->setEnabled(byImageId);
    for (QAbstractButton* button : m_matchImage->buttons())
        button->setEnabled(byImageId);
}

// A fixed file places a field by its From and To columns, a delimited one by its field number, so
// only the matching columns get a width. The others are set to 0, which hides them but keeps their
// text for a change back.
void CItemsDetailsImportSetupDlg::ApplyColumnWidths()
{
    const bool fixed = m_fileType->checkedId() == 0;
    // At a base width of 8 the 20 units make 40 pixels.
    const int least = DialogBaseUnits().width() * kNumberColumnUnits / 4;
    // A shown column is wide enough for its heading, whatever the font.
    const auto shown = [this, least](int column) { return std::max(least, m_grid->GetCellExtent(0, column).width()); };
    m_grid->SetColumnWidth(kFromColumn, fixed ? shown(kFromColumn) : 0);
    m_grid->SetColumnWidth(kToColumn, fixed ? shown(kToColumn) : 0);
    m_grid->SetColumnWidth(kNumberColumn, fixed ? 0 : shown(kNumberColumn));
    // Comes after the widths are set, so that the caption column is fitted to the space they
    // leave.
    m_grid->ApplyFillMode();
    m_grid->update();
}

// Hides rows by a height of 0 and removes none, so the row numbers stay fixed and hidden cells
// keep their numbers. The rows of the subject fields and the label are not touched and stay
// visible.
void CItemsDetailsImportSetupDlg::ApplyRowVisibility()
{
    // Read only for the flags that have no box in the dialog; the other conditions come from the
    // controls as they stand.
    const Settings& settings = TheDetailsImportSettings();
    const bool images = IsChecked(IDC_MATCH_IMAGES);
    int row = 1;
    for (const FixedRow& fixed : kFixedRows) {
        bool shown = true;
        switch (fixed.shown) {
        case Shown::Always:
            break;
        case Shown::GroupOneField:
            shown = m_formGroup->checkedId() == 1;
            break;
        case Shown::GroupTwoFields:
            shown = m_formGroup->checkedId() == 2;
            break;
        case Shown::GroupNamed:
            shown = IsChecked(IDC_GROUP_NAMED);
            break;
        case Shown::GroupRowNames:
            shown = IsChecked(IDC_GROUP_ROW_NAMES);
            break;
        case Shown::KeySearch:
            shown = m_search->GetValueInt() == kKeySearchValue;
            break;
        case Shown::ImageId:
            shown = images && m_matchBy->checkedId() == 1;
            break;
        case Shown::Flag:
            // Both parts must hold: with the mask box checked but matching with images off, the
            // mask row is hidden.
            shown = images && (fixed.check != 0 ? IsChecked(fixed.check) : settings.*fixed.flag);
            break;
        }
        // The row counter must move on for hidden rows too, or the later entries would set the
        // wrong rows.
        m_grid->SetRowHeight(row++, shown ? m_grid->GetDefaultRowHeight() : 0);
    }
    m_grid->update();
}

int CItemsDetailsImportSetupDlg::DoModal()
{
    return RunModal(*this);
}

// Writes the controls and the grid to the shared settings and then closes the dialog. It makes no
// check of the entries that could keep the dialog open, so the values are stored as read.
void CItemsDetailsImportSetupDlg::accept()
{
    Settings& settings = TheDetailsImportSettings();
    settings.FileType = StoredChoice(*m_fileType, 1);
    // With neither separator choice made this is false, which counts as a separator character.
    settings.FieldDelimitedTab = m_separator->checkedId() == 0;
    const QString separator = m_separatorText->text();
    settings.FieldDelimiter = separator.isEmpty() ? QChar() : separator.front();
    settings.Different = StoredChoice(*m_different, 3);
    settings.FormGroup = StoredChoice(*m_formGroup, 2);
    settings.MatchBy = StoredChoice(*m_matchBy, 1);
    settings.MatchImage = StoredChoice(*m_matchImage, 3);
    ForEachFlagCheck([&](const FlagCheck& check) { settings.*check.flag = IsChecked(check.id); });
    const auto readNumbers = [this](int row) {
        return ImportFieldPos{LeadingInt32(m_grid->GetItemText(row, kFromColumn)),
                              LeadingInt32(m_grid->GetItemText(row, kToColumn)),
                              LeadingInt32(m_grid->GetItemText(row, kNumberColumn))};
    };
    int row = 1;
    // Hidden rows are read as well, so numbers entered for an option that is now off are still
    // there when it is turned on again.
    for (const FixedRow& fixed : kFixedRows)
        settings.*fixed.setting = readNumbers(row++);
    // Only the names shown in the grid are set here.
    for (int i = 0; i < m_detailFieldCount; ++i)
        settings.SetFieldMapItem(m_grid->GetItemText(DetailFieldRow(i), kPositionColumn), readNumbers(DetailFieldRow(i)));
    // The label has a record of its own; as a map entry too it would be read as the column of
    // a subject field named "Label" and overwrite that field's own.
    settings.FieldLabel = readNumbers(LabelRow());
    const int search = m_search->GetValueInt();
    // Both members are reset, so no numbers of an earlier search field stay behind without a name.
    if (search == kNoSearch) {
        settings.ItemUniqueField.clear();
        settings.FieldItem = ImportFieldPos();
    } else if (search == kKeySearchValue) {
        settings.ItemUniqueField = kKeySearch;
        // The same numbers have just gone to FieldKey through the table; the search keeps its own
        // copy of them in FieldItem.
        settings.FieldItem = readNumbers(kKeyRow);
    } else {
        // Reverses the numbering of the search list: the value 4 is field 2, whose row is 22.
        const int fieldRow = DetailFieldRow(search - kFirstFieldSearch);
        settings.ItemUniqueField = m_grid->GetItemText(fieldRow, kPositionColumn);
        settings.FieldItem = readNumbers(fieldRow);
    }
    QDialog::accept();
}
