/*
 * Edits the shared group names import settings in a dialog. The constructor builds the controls,
 * fills the match list and loads the settings; after that, clicks on the radio buttons and check
 * boxes only re-run ApplyEnabling, and accept() writes the controls back. The lines of the field
 * grid are described by one table, which building, loading, enabling and saving all walk. The
 * button ids in the groups are chosen so that they convert directly to the stored numbers.
 */
#include "groupnames/import/groupnamesimportsetupdlg.h"

#include "document/groupnames/groupnamesimportsettings.h"
#include "document/thedocument.h"
#include "foundation/text/leadinginteger.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/controls/dialogbuttons.h"
#include "shell/controls/dialogitembuilding.h"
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

namespace {

// When a line's edits take input besides the file type.
enum class LineRule { Always, OneField, TwoFields, Named, RowNames };

// One line of the field grid: its label, the dialog item ids of its three edits, the settings
// member that holds its three numbers, and the rule that decides when it applies.
struct FieldLine {
    const char* label;
    int from;
    int to;
    int number;
    ImportFieldPos GroupNamesImportSettings::*setting;
    LineRule rule;
};

using Settings = GroupNamesImportSettings;

// A line added here is built, loaded, enabled and saved without further code, as long as its rule
// is one that ApplyEnabling knows. The order is the order on screen.
constexpr FieldLine kFieldLines[] = {
    {"&Subject field", 3626, 3627, 3628, &Settings::FieldItem, LineRule::Always},
    {"&Row field", 3629, 3630, 3631, &Settings::FieldRow, LineRule::TwoFields},
    {"&Position field", 3632, 3633, 3634, &Settings::FieldRowPosition, LineRule::TwoFields},
    {"R&ow/position field", 3635, 3636, 3637, &Settings::FieldRowAndPosition, LineRule::OneField},
    {"Folder name", 4184, 4185, 4186, &Settings::FieldNamed, LineRule::Named},
    {"Row name", 4191, 4192, 4193, &Settings::FieldRowName, LineRule::RowNames},
};

// These are ids within a button group, not dialog item ids. The file type's id is also the number
// stored in FileType; the separator's id is stored only as a yes or no for the tab.
constexpr int kFixedIndex = 0;
constexpr int kByTabIndex = 0;
constexpr int kByCharacterIndex = 1;

// Finds an edit by its item id. The result is null when the item is not a QLineEdit, and the
// callers use it unchecked, so BuildFieldGrid must have made the table's edits before Load,
// ApplyEnabling or accept() runs.
QLineEdit* Edit(const QWidget& dialog, int id)
{
    return qobject_cast<QLineEdit*>(FindDialogItem(&dialog, id));
}

// Zero is shown as an empty edit.
void ShowNumber(QLineEdit* edit, std::int32_t value)
{
    edit->setText(value == 0 ? QString() : QString::number(value));
}

// What the user typed, read as its leading sign and digits; anything else is 0.
std::int32_t ReadNumber(const QLineEdit* edit)
{
    return LeadingInt32(edit->text().trimmed());
}

// The index is what checkedId() later returns for the button; the id only serves to find the
// control in the dialog.
QRadioButton* AddRadio(QButtonGroup& group, int index, int id, const QString& text, QWidget* parent)
{
    auto* button = WithDialogItemId(new QRadioButton(text, parent), id);
    group.addButton(button, index);
    return button;
}

} // namespace

CGroupNamesImportSetupDlg::CGroupNamesImportSetupDlg(CTheDocument& document, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Setup group names import"));
    auto* column = new QVBoxLayout(this);
    BuildFileType(*column);
    BuildFieldGrid(*column);
    auto* matchBox = new QGroupBox(QStringLiteral("Subject field to match on"), this);
    auto* matchRow = new QHBoxLayout(matchBox);
    m_match = WithDialogItemId(new CMenuList(matchBox), IDC_MATCH_FIELD);
    matchRow->addWidget(m_match);
    column->addWidget(matchBox);
    QPushButton* ok = AddOkCancelRow(*this, *column);
    connect(ok, &QPushButton::clicked, this, &CGroupNamesImportSetupDlg::accept);
    // The list must be filled before Load, which looks for the stored field among its items.
    FillMatchList(document);
    Load();
    // The groups and check boxes report clicks only, not changes made by setChecked, so Load would
    // not trigger these connections in any case. That is why the first ApplyEnabling is called by
    // hand below.
    for (QButtonGroup* group : {m_fileType, m_separator, m_format})
        connect(group, &QButtonGroup::idClicked, this, &CGroupNamesImportSetupDlg::ApplyEnabling);
    for (QCheckBox* check : {m_haveNamed, m_haveRowNames})
        connect(check, &QCheckBox::clicked, this, &CGroupNamesImportSetupDlg::ApplyEnabling);
    ApplyEnabling();
}

void CGroupNamesImportSetupDlg::BuildFileType(QVBoxLayout& column)
{
    auto* fileBox = new QGroupBox(QStringLiteral("File type"), this);
    auto* fileGrid = new QGridLayout(fileBox);
    m_fileType = new QButtonGroup(this);
    m_separator = new QButtonGroup(this);
    fileGrid->addWidget(AddRadio(*m_fileType, kFixedIndex, IDC_FIXED, QStringLiteral("&Fixed"), fileBox), 0, 0);
    fileGrid->addWidget(AddRadio(*m_fileType, 1, IDC_DELIMITED, QStringLiteral("&Delimited"), fileBox), 1, 0);
    fileGrid->addWidget(AddRadio(*m_separator, kByTabIndex, IDC_BY_TAB, QStringLiteral("by T&AB"), fileBox), 1, 1);
    fileGrid->addWidget(
        AddRadio(*m_separator, kByCharacterIndex, IDC_BY_CHARACTER, QStringLiteral("b&y:"), fileBox), 1, 2);
    m_separatorText = WithDialogItemId(new QLineEdit(fileBox), IDC_SEPARATOR);
    // The settings hold a single QChar as the delimiter, so no more than one can be typed.
    m_separatorText->setMaxLength(1);
    m_separatorText->setMaximumWidth(m_separatorText->fontMetrics().horizontalAdvance(u'W') * 3);
    fileGrid->addWidget(m_separatorText, 1, 3);
    m_skipFirstLine = WithDialogItemId(new QCheckBox(QStringLiteral("I&gnore first line"), fileBox),
                                       IDC_SKIP_FIRST_LINE);
    fileGrid->addWidget(m_skipFirstLine, 2, 0, 1, 4);
    column.addWidget(fileBox);

    auto* formBox = new QGroupBox(QStringLiteral("Row and position"), this);
    auto* formGrid = new QGridLayout(formBox);
    // These ids are one less than the stored FormGroup: id 0 is one field (FormGroup 1) and id 1
    // is two fields (FormGroup 2).
    m_format = new QButtonGroup(this);
    formGrid->addWidget(AddRadio(*m_format, 0, IDC_ONE_FIELD, QStringLiteral("in &1 field"), formBox), 0, 0);
    formGrid->addWidget(AddRadio(*m_format, 1, IDC_TWO_FIELDS, QStringLiteral("in &2 fields"), formBox), 0, 1);
    m_haveNamed = WithDialogItemId(new QCheckBox(QStringLiteral("Folder name field (blank = home folder)"), formBox),
                                   IDC_HAVE_NAMED);
    m_haveRowNames = WithDialogItemId(new QCheckBox(QStringLiteral("Row name"), formBox), IDC_HAVE_ROW_NAMES);
    formGrid->addWidget(m_haveNamed, 1, 0, 1, 2);
    formGrid->addWidget(m_haveRowNames, 2, 0, 1, 2);
    column.addWidget(formBox);
}

void CGroupNamesImportSetupDlg::BuildFieldGrid(QVBoxLayout& column)
{
    auto* box = new QGroupBox(QStringLiteral("Field positions"), this);
    auto* grid = new QGridLayout(box);
    const char* const headings[] = {"from", "to", "field#"};
    for (int i = 0; i < 3; ++i)
        grid->addWidget(new QLabel(QLatin1String(headings[i]), box), 0, i + 1, Qt::AlignHCenter);
    // Row 0 holds the headings and column 0 the labels, so both the lines and their edits start at
    // 1.
    int row = 1;
    for (const FieldLine& line : kFieldLines) {
        QLineEdit* edits[3] = {};
        const int ids[] = {line.from, line.to, line.number};
        for (int i = 0; i < 3; ++i) {
            edits[i] = WithDialogItemId(new QLineEdit(box), ids[i]);
            edits[i]->setMaximumWidth(edits[i]->fontMetrics().horizontalAdvance(u'0') * 8);
            grid->addWidget(edits[i], row, i + 1);
        }
        grid->addWidget(BuddyLabel(box, QString::fromUtf8(line.label), edits[0]), row, 0);
        ++row;
    }
    column.addWidget(box);
}

// Gives the key the value 0 and the subject field at index i the value i + 1, so that accept() can
// tell the key from the first field by testing for 0.
void CGroupNamesImportSetupDlg::FillMatchList(CTheDocument& document)
{
    m_match->AddItem(0, LoadStringResource(IDS_KEY), true);
    const DetailFields& fields = document.GetSubjectDetailFields();
    for (int i = 0; i < fields.GetCount(); ++i)
        m_match->AddItem(i + 1, fields.GetAt(i).Name);
}

void CGroupNamesImportSetupDlg::Load()
{
    const Settings& settings = TheGroupNamesImportSettings();
    // A stored type without a button gives null here and leaves both buttons unchecked; accept()
    // then stores 0, the fixed type.
    if (QAbstractButton* type = m_fileType->button(settings.FileType))
        type->setChecked(true);
    // Both separator ids were added in BuildFileType, so this lookup needs no null test.
    m_separator->button(settings.FieldDelimitedTab ? kByTabIndex : kByCharacterIndex)->setChecked(true);
    // A null delimiter is shown as an empty edit, and accept() turns an empty edit back into a
    // null one.
    m_separatorText->setText(settings.FieldDelimiter.isNull() ? QString() : QString(settings.FieldDelimiter));
    m_skipFirstLine->setChecked(settings.SkipFirstLine);
    m_haveNamed->setChecked(settings.HaveNamed);
    m_haveRowNames->setChecked(settings.HaveRowNames);
    // FormGroup 0 checks neither format button.
    if (QAbstractButton* format = m_format->button(settings.FormGroup - 1))
        format->setChecked(true);
    for (const FieldLine& line : kFieldLines) {
        const ImportFieldPos& pos = settings.*line.setting;
        ShowNumber(Edit(*this, line.from), pos.From);
        ShowNumber(Edit(*this, line.to), pos.To);
        ShowNumber(Edit(*this, line.number), pos.No);
    }
    // The first item is the key; the subject fields follow it.
    const std::vector<CMenuList::Item>& items = m_match->Items();
    // The field is stored by name, so it is found again even if the document's fields have changed
    // places. When no name matches, the list keeps the choice it had after filling.
    for (std::size_t i = 1; i < items.size(); ++i) {
        if (items[i].text.compare(settings.UniqueField, Qt::CaseInsensitive) == 0) {
            m_match->SetValue(items[i].value);
            break;
        }
    }
}

// Fixed files are described by from and to columns, delimited files by a field number, so a line
// never has all three edits enabled. For a delimited file with the row and position in two fields,
// the number edits of the row and position lines are open while the combined line is closed. With
// no file type checked, every edit in the grid is disabled.
void CGroupNamesImportSetupDlg::ApplyEnabling()
{
    const bool delimited = m_fileType->checkedId() == 1;
    const bool fixed = m_fileType->checkedId() == kFixedIndex;
    // With neither format checked this is -1, so both the one-field and the two-field lines stay
    // disabled.
    const int format = m_format->checkedId();
    m_separator->button(kByTabIndex)->setEnabled(delimited);
    m_separator->button(kByCharacterIndex)->setEnabled(delimited);
    // The character can be typed only when the file is delimited and the character, not the tab,
    // is the chosen separator.
    m_separatorText->setEnabled(delimited && m_separator->checkedId() == kByCharacterIndex);
    for (const FieldLine& line : kFieldLines) {
        bool applies = true;
        switch (line.rule) {
        case LineRule::Always:
            break;
        case LineRule::OneField:
            applies = format == 0;
            break;
        case LineRule::TwoFields:
            applies = format == 1;
            break;
        case LineRule::Named:
            applies = m_haveNamed->isChecked();
            break;
        case LineRule::RowNames:
            applies = m_haveRowNames->isChecked();
            break;
        }
        Edit(*this, line.from)->setEnabled(fixed && applies);
        Edit(*this, line.to)->setEnabled(fixed && applies);
        Edit(*this, line.number)->setEnabled(delimited && applies);
    }
}

int CGroupNamesImportSetupDlg::DoModal()
{
    return RunModal(*this);
}

// Copies every control into the shared settings before the dialog closes. Nothing is validated:
// text that is not a number is stored as 0.
void CGroupNamesImportSetupDlg::accept()
{
    Settings& settings = TheGroupNamesImportSettings();
    const int fileType = m_fileType->checkedId();
    // With no button checked the id is -1, which is stored as the fixed type.
    settings.FileType = fileType == 0 || fileType == 1 ? fileType : 0;
    settings.FieldDelimitedTab = m_separator->checkedId() == kByTabIndex;
    const QString separator = m_separatorText->text();
    settings.FieldDelimiter = separator.isEmpty() ? QChar() : separator.front();
    settings.SkipFirstLine = m_skipFirstLine->isChecked();
    settings.HaveNamed = m_haveNamed->isChecked();
    settings.HaveRowNames = m_haveRowNames->isChecked();
    // No checked button gives -1 + 1 = 0, the value that Load shows as no choice, so an unset
    // format stays unset.
    settings.FormGroup = m_format->checkedId() + 1;
    // Disabled edits keep what they showed, so the columns of unused lines survive.
    for (const FieldLine& line : kFieldLines)
        settings.*line.setting = {ReadNumber(Edit(*this, line.from)), ReadNumber(Edit(*this, line.to)),
                                  ReadNumber(Edit(*this, line.number))};
    // The key is stored as an empty name, any other choice as the text of its item, which is what
    // Load compares against.
    settings.UniqueField = m_match->GetValueInt() != 0 ? m_match->CurrentText() : QString();
    QDialog::accept();
}
