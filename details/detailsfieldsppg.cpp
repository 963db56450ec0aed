/*
 * Lets the user edit one level's field definitions in a grid: a heading row, then one row per
 * definition, with row data that ties a row to the definition it came from. The page stays empty
 * until OnInitDialog fills the grid from the sheet's list and takes a working copy of the tag
 * codes. From then on the buttons and cell editors change the grid and that copy. BuildFields
 * turns the grid back into a list and checks it; leaving the page, opening the tags dialog and OK
 * all go through it. OnOK alone writes to the sheet's objects.
 */
#include "details/detailsfieldsppg.h"

#include "details/detailslog.h"
#include "details/detailstagsdlg.h"
#include "foundation/errors/errorbox.h"
#include "foundation/errors/messagepresenter.h"
#include "foundation/text/fieldtext.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/controls/dialogunits.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <utility>

namespace {

using Kind = CGridCtrl::CellKind;

// Counts the fixed column 0 as well as the name, type and special columns 1 to 3.
constexpr int kColumnCount = 4;

// The text of each role a page may offer.
unsigned SpecialTextId(std::uint32_t special)
{
    // A role without a case here shows the text of no role, so a page that is to offer a new role
    // needs a case for it first.
    switch (special) {
    case DetailSpecialWholeName: return IDS_SPECIAL_WHOLE_NAME;
    case DetailSpecialFirstName: return IDS_SPECIAL_FIRST_NAME;
    case DetailSpecialLastName: return IDS_SPECIAL_LAST_NAME;
    case DetailSpecialMiddleName: return IDS_SPECIAL_MIDDLE_NAME;
    case DetailSpecialBirthdate: return IDS_SPECIAL_BIRTHDATE;
    case DetailSpecialUnique: return IDS_SPECIAL_UNIQUE;
    case DetailSpecialOrder: return IDS_SPECIAL_ORDER;
    case DetailSpecialPassword: return IDS_SPECIAL_PASSWORD;
    case DetailSpecialEmail: return IDS_SPECIAL_EMAIL;
    case DetailSpecialHeight: return IDS_SPECIAL_HEIGHT;
    case DetailSpecialSort: return IDS_SPECIAL_SORT;
    default: return IDS_NONE;
    }
}

oleauto::Variant ShortValue(std::uint32_t value)
{
    // Cells hold these numbers as signed 16-bit values, so a type or role must fit in 16 bits to
    // come back from ShortOf unchanged.
    return oleauto::Variant(static_cast<std::int16_t>(value));
}

// A type or role cell's value; 0 for one that holds no number.
std::uint32_t ShortOf(const oleauto::Variant& value)
{
    // ChangeType converts in place, so it works on a copy and leaves the caller's value alone.
    oleauto::Variant number(value);
    if (number.vt() != VT_I2 && FAILED(number.ChangeType(VT_I2)))
        return 0;
    // The step through the unsigned 16-bit type stops the sign from spreading: 0x8000 is stored as
    // -32768 and comes back as 32768, where a direct cast to 32 bits would give 0xFFFF8000.
    return static_cast<std::uint32_t>(static_cast<std::uint16_t>(number.get().iVal));
}

CGridCtrl::ColumnList TypeList()
{
    // Each entry pairs the number a cell stores with the text it shows, so DefinitionOfRow reads a
    // number back whatever the texts say.
    return CGridCtrl::ColumnList(new std::vector<CGridCtrl::ColumnListEntry>{
        {ShortValue(DetailFieldText), LoadStringResource(IDS_FIELD_TYPE_TEXT)},
        {ShortValue(DetailFieldInteger), LoadStringResource(IDS_FIELD_TYPE_INTEGER)},
        {ShortValue(DetailFieldDate), LoadStringResource(IDS_FIELD_TYPE_DATE)},
        {ShortValue(DetailFieldGraphic), LoadStringResource(IDS_FIELD_TYPE_GRAPHIC)}});
}

CGridCtrl::ColumnList SpecialList(const std::vector<std::uint32_t>& specials)
{
    // The unique_ptr owns the vector while the strings are loaded, so an exception on the way
    // frees it; release then hands it to the ColumnList.
    auto entries = std::make_unique<std::vector<CGridCtrl::ColumnListEntry>>();
    entries->push_back({ShortValue(DetailSpecialNone), LoadStringResource(IDS_NONE)});
    for (const std::uint32_t special : specials)
        entries->push_back({ShortValue(special), LoadStringResource(SpecialTextId(special))});
    return CGridCtrl::ColumnList(entries.release());
}

QPushButton* AddButton(QVBoxLayout& column, const QString& text, int controlId)
{
    // The button has no parent yet; it gets the page as its parent when the constructor joins the
    // layouts to the page.
    auto* button = new QPushButton(text);
    button->setProperty("controlId", controlId);
    column.addWidget(button);
    return button;
}

} // namespace

CDetailsFieldsPpg::CDetailsFieldsPpg(DetailFields* fields, DetailTagCodes* tagCodes,
                                     std::vector<std::uint32_t> specials, QWidget* parent)
    : QWidget(parent)
    , m_fields(fields)
    , m_tagCodes(tagCodes)
    , m_specials(std::move(specials))
{
    m_grid.SetDlgCtrlID(kFieldsGridId);
    // The grid's window title stores the column headings. SetUpGrid splits it at the bars, so it
    // must be set before SetUpGrid runs.
    m_grid.setWindowTitle(QStringLiteral("Name|Type|Special"));
    auto* label = new QLabel(tr("&Fields"));
    label->setBuddy(&m_grid);

    auto* buttons = new QVBoxLayout;
    m_up = AddButton(*buttons, QString(), kMoveFieldUpId);
    m_up->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    m_down = AddButton(*buttons, QString(), kMoveFieldDownId);
    m_down->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    m_add = AddButton(*buttons, tr("&Add"), kAddFieldId);
    m_remove = AddButton(*buttons, tr("&Remove"), kRemoveFieldId);
    m_asTags = AddButton(*buttons, tr("As &tags ..."), kAsTagsId);
    buttons->addStretch();

    auto* row = new QHBoxLayout;
    // The grid is a member, not a heap child: it is destroyed before the QWidget base deletes the
    // page's children, and has left their list by then.
    row->addWidget(&m_grid, 1);
    row->addLayout(buttons);
    auto* page = new QVBoxLayout(this);
    page->addWidget(label);
    page->addLayout(row);
    // The columns share the grid's width: the page asks for enough of it that none is cut.
    SetUpGrid();
    m_grid.setMinimumWidth(m_grid.ScaledColumnsMinimumWidth());

    connect(m_add, &QPushButton::clicked, this, &CDetailsFieldsPpg::OnAdd);
    connect(m_remove, &QPushButton::clicked, this, &CDetailsFieldsPpg::OnRemove);
    connect(m_up, &QPushButton::clicked, this, &CDetailsFieldsPpg::OnMoveUp);
    connect(m_down, &QPushButton::clicked, this, &CDetailsFieldsPpg::OnMoveDown);
    connect(m_asTags, &QPushButton::clicked, this, &CDetailsFieldsPpg::OnAsTags);
    connect(&m_grid, &CGridCtrl::notify, this, &CDetailsFieldsPpg::OnGridNotify);
}

CDetailsFieldsPpg::~CDetailsFieldsPpg()
{
    // The row data go before the grid: its row-deleting notices must not reach them.
    disconnect(&m_grid, nullptr, this, nullptr);
}

// The list is read here and not in the constructor because the sheet's caller may still fill the
// set up to the moment the sheet is shown.
void CDetailsFieldsPpg::OnInitDialog()
{
    if (m_shown)
        return;
    m_shown = true;
    FillGrid();
    UpdateButtons();
    if (m_tagCodes)
        m_workingTagCodes = *m_tagCodes;
    else
        m_asTags->hide();
}

// Runs twice: in the constructor, so that the minimum width can be worked out, and in FillGrid,
// where it brings the grid back to its heading row before the definitions are added.
void CDetailsFieldsPpg::SetUpGrid()
{
    m_grid.SetColumnCount(kColumnCount);
    m_grid.SetRowCount(1);
    m_grid.SetFixedRowCount(1);
    m_grid.SetFixedColumnCount(1);
    const QSize units = DialogBaseUnits();
    // A base unit is 4 horizontal or 8 vertical dialog units, so the heading row is 9 units high
    // and the fixed column 6.5 wide. Base units of 8 by 16 pixels give 18 and 13 pixels.
    m_grid.SetRowHeight(0, units.height() * 9 / 8);
    m_grid.SetColumnWidth(0, static_cast<int>(units.width() * 6.5 / 4));
    // A copy, because each ExtractField call takes the next heading off the string and the title
    // is needed whole on the next run.
    QString headings = m_grid.windowTitle();
    for (int column = kNameColumn; column < kColumnCount; ++column)
        m_grid.SetItemText(0, column, ExtractField(headings, QLatin1Char('|')));
    m_grid.SetColumnWidth(kNameColumn, 38);
    m_grid.SetColumnWidth(kTypeColumn, 20);
    // Without roles to offer, the column gets no width, but the rows still have their cell in it
    // and DefinitionOfRow still reads the role from there.
    m_grid.SetColumnWidth(kSpecialColumn, m_specials.empty() ? 0 : 20);
    m_grid.SetScaleColumns();
    m_grid.SetColumnList(kTypeColumn, TypeList());
    m_grid.SetColumnList(kSpecialColumn, SpecialList(m_specials));
}

void CDetailsFieldsPpg::FillGrid()
{
    m_grid.SetRedraw(false);
    SetUpGrid();
    for (int index = 0; index < m_fields->GetCount(); ++index)
        AppendRow(&m_fields->GetAt(index));
    m_grid.SetRedraw(true);
}

// A null definition makes the row of a new field: empty name, type text, no role and no row data.
// It is thereby editable, as the scope is looked at just for existing definitions.
void CDetailsFieldsPpg::AppendRow(const DetailFieldDef* definition)
{
    const int row = m_grid.InsertRow(QString());
    m_grid.SetItemText(row, kNameColumn, definition ? definition->Name : QString());
    m_grid.SetItemKind(row, kTypeColumn, Kind::List);
    m_grid.SetItemValue(row, kTypeColumn, ShortValue(definition ? definition->Type : DetailFieldText));
    m_grid.SetItemKind(row, kSpecialColumn, Kind::List);
    m_grid.SetItemValue(row, kSpecialColumn, ShortValue(definition ? definition->Special : DetailSpecialNone));
    if (!definition)
        return;
    AttachRowData(row, *definition);
    // Fields of another scope are shown but not editable. Column 0 is marked too, though
    // IsRowReadOnly asks the name cell alone.
    if (definition->Scope != DetailScopeJob) {
        for (int column = 0; column < kColumnCount; ++column)
            m_grid.SetItemReadOnly(row, column);
    }
}

void CDetailsFieldsPpg::AttachRowData(int row, const DetailFieldDef& definition)
{
    // The row stores the slot's index, not a pointer, since push_back may move the slots.
    m_rowData.push_back(RowData{definition.Id, definition.Scope});
    m_grid.SetRowData(row, oleauto::Variant(static_cast<std::int32_t>(m_rowData.size() - 1)));
}

// Null for a new row and for an emptied slot. A negative index turns into a huge size_t and fails
// the range check. The pointer holds only until the next AttachRowData.
const CDetailsFieldsPpg::RowData* CDetailsFieldsPpg::RowDataOf(int row) const
{
    const oleauto::Variant data = m_grid.GetRowData(row);
    if (data.vt() != VT_I4)
        return nullptr;
    const auto index = static_cast<std::size_t>(data.get().lVal);
    if (index >= m_rowData.size() || !m_rowData[index])
        return nullptr;
    return &*m_rowData[index];
}

bool CDetailsFieldsPpg::IsRowReadOnly(int row) const
{
    return row > 0 && m_grid.IsItemReadOnly(row, kNameColumn);
}

void CDetailsFieldsPpg::UpdateButtons()
{
    const int row = m_grid.GetFocusCell().row;
    const int rowCount = m_grid.GetRowCount();
    const bool readOnly = IsRowReadOnly(row);
    m_remove->setEnabled(!readOnly && row > 0);
    // Row 0 is the heading, so row 1 cannot go up, and a field cannot pass a read-only one above
    // it. With three fields the row count is 4, and row 3 cannot go down because 3 + 1 is not
    // below 4.
    m_up->setEnabled(!readOnly && row > 1 && !IsRowReadOnly(row - 1));
    m_down->setEnabled(!readOnly && row > 0 && row + 1 < rowCount);
}

QPushButton* CDetailsFieldsPpg::Button(int controlId) const
{
    for (QPushButton* button : {m_up, m_down, m_add, m_remove, m_asTags}) {
        if (button->property("controlId").toInt() == controlId)
            return button;
    }
    return nullptr;
}

void CDetailsFieldsPpg::OnAdd()
{
    AppendRow(nullptr);
    const int row = m_grid.GetRowCount() - 1;
    m_grid.SelectRow(row, true);
    m_grid.SetFocusCell(row, kNameColumn);
    m_grid.setFocus();
    m_grid.EditCell(row, kNameColumn, 0);
    UpdateButtons();
}

void CDetailsFieldsPpg::OnRemove()
{
    const int row = m_grid.GetFocusCell().row;
    // Checked again here, since the method is public and can be called while the button is
    // disabled.
    if (row > 0 && !IsRowReadOnly(row))
        m_grid.DeleteRow(row);
    UpdateButtons();
}

void CDetailsFieldsPpg::OnMoveUp()
{
    MoveFocusRow(-1);
}

void CDetailsFieldsPpg::OnMoveDown()
{
    MoveFocusRow(1);
}

void CDetailsFieldsPpg::MoveFocusRow(int by)
{
    const CGridCtrl::CellId focus = m_grid.GetFocusCell();
    const int target = focus.row + by;
    // The button's state carries the rules of UpdateButtons, so those rules are kept in one place;
    // the range check on the target guards the swap itself.
    const bool allowed = by < 0 ? m_up->isEnabled() : m_down->isEnabled();
    if (allowed && target > 0 && target < m_grid.GetRowCount()) {
        m_grid.SwapRows(focus.row, target);
        m_grid.SelectRow(target, true);
        m_grid.SetFocusCell(target, focus.col);
    }
    UpdateButtons();
}

// The dialog gets the fields as the grid has them now, not the sheet's list, so a grid with
// duplicates must be put right first. It works on the working codes, which reach the sheet in
// OnOK.
void CDetailsFieldsPpg::OnAsTags()
{
    DetailFields built;
    if (!BuildFields(built))
        return;
    CDetailsTagsDlg dialog(&m_workingTagCodes, built, this);
    dialog.exec();
}

void CDetailsFieldsPpg::OnGridNotify(const CGridCtrl::NotifyRecord& record)
{
    if (record.hdr.code == CGridCtrl::GN_ROWDELETING) {
        const oleauto::Variant data = m_grid.GetRowData(record.row);
        // The slot is emptied, not erased: the other rows hold indexes, and erasing slot 1 of
        // three would leave the row with index 2 pointing past the end.
        if (data.vt() == VT_I4 && static_cast<std::size_t>(data.get().lVal) < m_rowData.size())
            m_rowData[static_cast<std::size_t>(data.get().lVal)].reset();
    } else if (record.hdr.code == CGridCtrl::GN_FOCUSCHANGED) {
        UpdateButtons();
    }
}

void CDetailsFieldsPpg::RefuseCell(int row, int column, unsigned messageId)
{
    // The focus moves before the message opens, so the user sees the cell in question behind it.
    m_grid.SetFocusCell(row, column);
    m_grid.setFocus();
    ShowMessage(LoadStringResource(messageId), QMessageBox::NoIcon, QMessageBox::Ok, this);
}

std::optional<DetailFieldDef> CDetailsFieldsPpg::DefinitionOfRow(int row, const DetailFields& built)
{
    const RowData* data = RowDataOf(row);
    DetailFieldDef definition;
    definition.Scope = data ? data->Scope : DetailScopeJob;
    definition.Name = m_grid.GetItemText(row, kNameColumn);
    definition.Type = ShortOf(m_grid.GetItemValue(row, kTypeColumn));
    definition.Special = ShortOf(m_grid.GetItemValue(row, kSpecialColumn));
    // An existing field keeps its id through a rename, because the id is looked up first. When the
    // list no longer has that id, a field of the same name lends its own. A new row gets no id
    // here.
    if (data && m_fields->ContainsId(data->Id))
        definition.Id = data->Id;
    else if (data && m_fields->ContainsName(definition.Name))
        definition.Id = m_fields->GetByName(definition.Name).Id;

    // The row is compared with the rows above it, so of two equal names the lower one is refused:
    // with A, B, A the focus goes to row 3. Any number of fields may have no role.
    if (built.ContainsName(definition.Name)) {
        RefuseCell(row, kNameColumn, IDS_DUPLICATE_FIELD_NAMES);
        return std::nullopt;
    }
    if (definition.Special != DetailSpecialNone && built.ContainsSpecial(definition.Special)) {
        RefuseCell(row, kSpecialColumn, IDS_DUPLICATE_SPECIAL_FIELDS);
        return std::nullopt;
    }
    return definition;
}

bool CDetailsFieldsPpg::BuildFields(DetailFields& fields)
{
    m_grid.EndEditing();
    DetailFields built;
    for (int row = 1; row < m_grid.GetRowCount(false); ++row) {
        const std::optional<DetailFieldDef> definition = DefinitionOfRow(row, built);
        if (!definition)
            return false;
        // A field that Add throws on is logged and reported, and the loop goes on; the result is
        // then true with that field absent.
        try {
            built.Add(*definition);
        } catch (...) {
            qCWarning(lcDetails) << "Field" << definition->Name << "left out of the built list";
            ReportCurrentException();
        }
    }
    // Assigned after the last row has passed, so a refusal leaves the caller's list as it was.
    fields = built;
    return true;
}

bool CDetailsFieldsPpg::OnKillActive()
{
    DetailFields scratch;
    return BuildFields(scratch);
}

// Call this for a page that was shown. Before OnInitDialog the grid has just its heading row,
// which builds into an empty list, and that would replace the level's fields.
bool CDetailsFieldsPpg::OnOK()
{
    DetailFields built;
    if (!BuildFields(built))
        return false;
    *m_fields = built;
    if (m_tagCodes)
        *m_tagCodes = m_workingTagCodes;
    return true;
}
