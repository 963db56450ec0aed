/*
 * Shows the objects of a job as rows of an editable grid and keeps them in step with the document,
 * leaving to derived pages what the objects are and how they are read and written. Opening a job
 * sets up the columns from the user's layout and then loads the rows of the current scope; later
 * events add, refill or remove single rows. m_columns maps column keys to grid positions and must
 * follow each column move, while m_rowCache maps objects to rows and is rebuilt on demand.
 * Filtering hides rows by giving them no height, one row per turn of the event loop.
 */
#include "details/detailsdatagridpage.h"

#include "document/details/detailvalue.h"
#include "document/details/detailsvalues.h"
#include "document/details/tagstext.h"
#include "document/documentevents.h"
#include "document/entityevents.h"
#include "document/settings/detailscolumns.h"
#include "document/thedocument.h"
#include "foundation/events/applicationevents.h"
#include "foundation/records/createdstamp.h"
#include "foundation/records/datacolumns.h"
#include "foundation/records/objectssort.h"
#include "shell/barcodeevents.h"
#include "resources/bitmapresource.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/controls/dialogitem.h"
#include "shell/controls/dialogunits.h"
#include "shell/controls/drawtext.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLocale>
#include <QPixmap>

#include <cmath>

namespace {

// AddColumn's style flags.
constexpr int kItalic = 1;
// Makes the cells of the column's template read-only.
constexpr int kReadOnly = 2;
// Sets the grid's NoTieBreak flag on the column; PlaceFixedColumn uses it for the image column.
constexpr int kNoTieBreak = 4;

// The special field role a layout entry stands for; none for the other kinds.
std::uint32_t SpecialOf(DataColumnKind kind)
{
    // SetupColumns relies on DetailSpecialNone to tell the remaining kinds, such as the common and
    // job-specific groups, from the role columns.
    switch (kind) {
    case DataColumnKind::UniqueField: return DetailSpecialUnique;
    case DataColumnKind::FirstNameField: return DetailSpecialFirstName;
    case DataColumnKind::LastNameField: return DetailSpecialLastName;
    case DataColumnKind::MiddleNameField: return DetailSpecialMiddleName;
    case DataColumnKind::EmailField: return DetailSpecialEmail;
    case DataColumnKind::HeightField: return DetailSpecialHeight;
    case DataColumnKind::SortField: return DetailSpecialSort;
    default: return DetailSpecialNone;
    }
}

// Types without a case of their own are shown and edited as text.
int CellTypeOf(std::uint32_t fieldType)
{
    switch (fieldType) {
    case DetailFieldInteger: return CDetailsDataGridPage::kTypeInteger;
    case DetailFieldReal: return CDetailsDataGridPage::kTypeReal;
    case DetailFieldDate: return CDetailsDataGridPage::kTypeDate;
    case DetailFieldGraphic: return CDetailsDataGridPage::kTypeActivation;
    default: return CDetailsDataGridPage::kTypeText;
    }
}

// Cuts the bitmap strip into images 10 pixels wide and 12 high. A strip 45 wide gives four images,
// at 0, 10, 20 and 30, and the last 5 pixels are left out; a bitmap that fails to load gives an
// empty list.
QList<QPixmap> CellImages()
{
    QImage strip(BitmapResourcePath(IDB_DETAILS_CELLS));
    // The loop below reads the scan lines as 32-bit QRgb values, which holds only after this
    // conversion.
    strip = strip.convertToFormat(QImage::Format_ARGB32);
    // Pixels of this colour become fully transparent. The comparison leaves alpha out, so just
    // red, green and blue have to match.
    const QRgb mask = qRgb(0xCC, 0xFF, 0xCC);
    for (int y = 0; y < strip.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(strip.scanLine(y));
        for (int x = 0; x < strip.width(); ++x)
            if ((line[x] & RGB_MASK) == (mask & RGB_MASK))
                line[x] = 0;
    }
    QList<QPixmap> images;
    for (int x = 0; x + 10 <= strip.width(); x += 10)
        images << QPixmap::fromImage(strip.copy(x, 0, 10, 12));
    return images;
}

// Converts horizontal dialog units, quarters of the base width, to pixels: 11.5 units at a base
// width of 6 are 17.25, rounded to 17.
int HorizontalUnits(double units)
{
    return static_cast<int>(std::lround(units * DialogBaseUnits().width() / 4.0));
}

// Vertical dialog units are eighths of the base height: 9.2 units at a base height of 13 are
// 14.95, rounded to 15.
int VerticalUnits(double units)
{
    return static_cast<int>(std::lround(units * DialogBaseUnits().height() / 8.0));
}

} // namespace

QString CDetailsDataGridPage::Key(DataColumnKind kind)
{
    return DataColumnIdentifier(kind).toString();
}

// The leading tab sets this key apart from the field ids that share m_columns; FieldOfColumn and
// FillDetailCells take a key that starts with a tab as no field.
QString CDetailsDataGridPage::NameKey()
{
    return QStringLiteral("\tname");
}

// Null means that this page has no fixed column of the kind, and SetupColumns then tries the entry
// as a field or a group of fields. The pointer leads into the page's own table.
const CDetailsDataGridPage::FixedColumn* CDetailsDataGridPage::FixedColumnOf(DataColumnKind kind) const
{
    for (const FixedColumn& column : FixedColumns())
        if (column.kind == kind)
            return &column;
    return nullptr;
}

int CDetailsDataGridPage::MinimumNumberWidth()
{
    return HorizontalUnits(11.5);
}

// For the creation column this gives the full UTC time in ISO form instead of the cell's text. ISO
// text compares in time order, whereas the short date shown does not: as text, "10/1/2024" comes
// before "2/1/2024". It also keeps the time of day, which the cell drops.
QString CDetailsDataGridPage::CTableCtl::GetItemTextUpper(int row, int column) const
{
    if (column == m_page->FixedColumnIndex(DataColumnKind::CreatedAt) && row >= GetFixedRowCount()) {
        const CreatedStamp created = m_page->CreatedOf(m_page->ObjectOfRow(row));
        return created.Empty ? QString() : created.CreatedAt.toUTC().toString(Qt::ISODate);
    }
    return CGridCtrl::GetItemTextUpper(row, column);
}

CDetailsDataGridPage::CDetailsDataGridPage() = default;

// Undoes the connections made in Create, so that neither source sends events to a destroyed page.
// Both tests are needed: there may be no application source, and the document is unset if Create
// did not run.
CDetailsDataGridPage::~CDetailsDataGridPage()
{
    if (EventSource* application = GetApplicationEventSource())
        application->Disconnect(this);
    if (m_document)
        m_document->Disconnect(this);
}

// Valid only once Create has set the document.
CTheDocument& CDetailsDataGridPage::Document() const
{
    return *m_document;
}

// The grid has to exist before the page connects to the event sources, because the handlers use
// m_grid without testing it.
bool CDetailsDataGridPage::Create(CDetailsDataView* parent, int id)
{
    m_view = parent;
    m_document = &parent->GetDocument();
    setParent(parent);
    SetDialogItemId(this, id);
    CreateGrid();
    if (EventSource* application = GetApplicationEventSource())
        application->Connect(this);
    Document().Connect(this);
    show();
    return true;
}

void CDetailsDataGridPage::CreateGrid()
{
    m_grid = new CTableCtl(this);
    m_grid->setParent(this);
    m_grid->SetDlgCtrlID(IDC_GRID);
    QFont font = QApplication::font();
    font.setPointSize(8);
    font.setWeight(QFont::Normal);
    m_grid->setFont(font);
    m_grid->EditingEnabled = true;
    m_grid->RowMode = true;
    m_grid->HeaderClickEnabled = true;
    m_grid->SetImageList(CellImages());
    m_grid->SetClipboardOps(std::make_unique<Clipboard>(this));
    connect(m_grid, &CGridCtrl::notify, this, &CDetailsDataGridPage::OnNotify);
}

void CDetailsDataGridPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_grid->setGeometry(rect());
}

// Sets up the grid's frame, one heading row and one number column, before the columns and rows. It
// copes with a grid emptied by OnJobClosing as well as with one still filled.
void CDetailsDataGridPage::OnJobOpened()
{
    m_grid->SetRedraw(false);
    m_grid->EditingEnabled = true;
    m_grid->RowMode = true;
    m_grid->ColumnResizeAllowed = true;
    // The fixed row and column set below must exist, so the counts are raised to at least one
    // first.
    if (m_grid->GetColumnCount() < 1)
        m_grid->SetColumnCount(1);
    if (m_grid->GetRowCount(false) < 1)
        m_grid->SetRowCount(1);
    m_grid->SetFixedRowCount(1);
    m_grid->SetRowHeight(0, VerticalUnits(9.2));
    m_grid->SetFixedColumnCount(1);
    m_grid->SetColumnWidth(0, MinimumNumberWidth());
    m_grid->SetRedraw(true);
    // Reload writes into the columns that SetupColumns registers, so this order matters.
    SetupColumns();
    Reload();
}

void CDetailsDataGridPage::OnJobClosing()
{
    // Clears the scope and the rows while the columns still exist; Reload returns at once when the
    // column count is zero.
    ShowNone();
    m_grid->SetRedraw(false);
    m_grid->DeleteNonFixedRows();
    m_grid->SetColumnCount(0);
    // The map has to be emptied together with the grid's columns. Entries left over would make the
    // next SetupColumns believe that its columns already exist.
    m_columns.clear();
    m_grid->SetRedraw(true);
    m_grid->HeaderClickEnabled = true;
    OnJobClosed();
    m_rowCache.clear();
    m_rowCacheValid = false;
}

// The shared handling runs first, so the derived page already sees the scope it leaves behind:
// when the shown folder is removed, OnObjectEvent finds the empty scope.
bool CDetailsDataGridPage::OnEvent(EventSource*, Event& event)
{
    OnSharedEvent(event);
    OnObjectEvent(event);
    return false;
}

void CDetailsDataGridPage::OnSharedEvent(Event& event)
{
    if (dynamic_cast<FileNewEvent*>(&event) || dynamic_cast<FileOpenEvent*>(&event)) {
        OnJobOpened();
    } else if (dynamic_cast<FileClosingEvent*>(&event)) {
        OnJobClosing();
    } else if (dynamic_cast<FileFreezeEvent*>(&event) || dynamic_cast<PrePrintEvent*>(&event)) {
        // Writes the open editor's text back before the document is frozen or printed, so that the
        // typed value is included.
        CommitEdit();
    } else if (auto* folder = dynamic_cast<RemoveFolderEvent*>(&event)) {
        // The shown folder is gone, so there is nothing left to list.
        if (m_scope == ScopeFolder && folder->ID == m_folderId)
            ShowNone();
    } else if (auto* details = dynamic_cast<BCDetailsEvent*>(&event)) {
        // The text goes to the selected objects only if both the view and this page are active.
        // The ids are collected before the first write, so rows that change meanwhile do not
        // disturb the loop.
        if (m_view->IsActive() && IsActive())
            for (const CObjectID& object : GetSelectedIds()) {
                // Ends an edit first, so that its older text is not written over the new value
                // afterwards.
                CommitEdit();
                SetFieldValueText(object, details->GetText());
            }
    }
}

void CDetailsDataGridPage::AddScopeRow(const CObjectID& object)
{
    const int row = AddRow(object);
    // An invalid cache is left alone: a single entry would not make it complete, and FindRow
    // rebuilds it as a whole.
    if (m_rowCacheValid)
        m_rowCache[object] = row;
    RenumberRows(row);
}

// --- Columns -----------------------------------------------------------------------------

int CDetailsDataGridPage::FixedColumnIndex(DataColumnKind kind) const
{
    return ColumnOf(Key(kind));
}

// Returns -1 when the current layout does not hold the column; callers test for that before they
// touch a cell.
int CDetailsDataGridPage::ColumnOf(const QString& key) const
{
    const auto found = m_columns.find(key);
    return found == m_columns.end() ? -1 : found->second;
}

bool CDetailsDataGridPage::IsFieldColumn(int column) const
{
    return column > 0 && !FieldOfColumn(column).isEmpty();
}

// Searches the map backwards, from position to key. An empty id means the column is not a field:
// the number column, a column whose key starts with a tab, or a position not in the map.
CObjectID CDetailsDataGridPage::FieldOfColumn(int column) const
{
    for (const auto& [key, index] : m_columns)
        if (index == column)
            return key.startsWith(QLatin1Char('\t')) ? CObjectID() : CObjectID(key);
    return {};
}

// Lays the columns out from left to right. Existing columns are reused and swapped into place, new
// ones are appended and then swapped, and what ends up right of the last position is cut off. With
// A, B, C at 2, 3, 4 and a new layout of C, A: C swaps with A, giving C, B, A; A swaps with B,
// giving C, A, B; the position is now 4, and TrimColumns drops B.
void CDetailsDataGridPage::SetupColumns()
{
    m_grid->SetRedraw(false);
    CGridCtrl::ItemInfo number;
    number.mask = CGridCtrl::ItemMask::Kind | CGridCtrl::ItemMask::State | CGridCtrl::ItemMask::Format;
    number.kind = CGridCtrl::CellKind::Integer;
    number.state = CGridCtrl::CellState::ReadOnly;
    number.format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    m_grid->SetColumnTemplate(0, number);
    m_grid->SetColumnValue(0, CGridCtrl::ColumnFlags::NoHeaderSort);
    // Read again on each setup, because the loop below and FillSortKeys look fields up in this
    // copy.
    m_fields = LevelFields();

    int position = 1;
    if (HasNameColumn()) {
        PlaceNameColumn();
        position = 2;
    }
    // A field can be reached twice, by its special role and through its group. The first place
    // wins; a second one would swap the column away again and count a position that no column
    // fills.
    std::set<CObjectID> placed;
    const auto place = [&](const CObjectID& field) {
        if (!placed.insert(field).second)
            return;
        PlaceFieldColumn(position, field);
        ++position;
    };
    for (const DataColumn& entry : GetDetailsColumnList()) {
        if (!entry.shown)
            continue;
        if (FixedColumnOf(entry.kind)) {
            PlaceFixedColumn(position, Key(entry.kind));
        } else if (const std::uint32_t special = SpecialOf(entry.kind); special != DetailSpecialNone) {
            if (m_fields.ContainsSpecial(special))
                place(m_fields.GetBySpecial(special).Id);
        } else if (entry.kind == DataColumnKind::CommonFields || entry.kind == DataColumnKind::JobSpecificFields) {
            const bool jobOwn = entry.kind == DataColumnKind::JobSpecificFields;
            // Splits the fields by scope: the job-specific entry takes those of the job, the
            // common entry the rest, both in the order of m_fields.
            for (int index = 0; index < m_fields.GetCount(); ++index)
                if ((m_fields.GetAt(index).Scope == DetailScopeJob) == jobOwn)
                    place(m_fields.GetAt(index).Id);
        }
    }
    TrimColumns(position);
    m_grid->SetRedraw(true);
}

void CDetailsDataGridPage::PlaceFixedColumn(int& position, const QString& key)
{
    int index = ColumnOf(key);
    if (index < 0) {
        index = m_grid->GetColumnCount();
        m_grid->SetColumnCount(index + 1);
        for (const FixedColumn& column : FixedColumns()) {
            if (Key(column.kind) != key)
                continue;
            // A heading id of 0 means that the table holds the heading itself as Latin-1 text.
            const QString heading = column.headingId ? LoadStringResource(column.headingId)
                                                     : QString::fromLatin1(column.heading);
            const int style = kItalic | (column.editable ? 0 : kReadOnly)
                | (column.kind == DataColumnKind::Image ? kNoTieBreak : 0);
            AddColumn(index, heading, style, column.type);
        }
        // Registered before the move, because MoveColumn updates the positions through this map.
        m_columns[key] = index;
    }
    if (index != position)
        MoveColumn(index, position);
    ++position;
}

void CDetailsDataGridPage::PlaceNameColumn()
{
    int index = ColumnOf(NameKey());
    if (index < 0) {
        index = m_grid->GetColumnCount();
        m_grid->SetColumnCount(index + 1);
        AddColumn(index, LoadStringResource(IDS_COLUMN_NAME), 0, kTypeText);
        m_columns[NameKey()] = index;
    }
    // Column 0 holds the row numbers, so the name goes to 1, the first place after it.
    if (index != 1)
        MoveColumn(index, 1);
}

void CDetailsDataGridPage::PlaceFieldColumn(int position, const CObjectID& field)
{
    const DetailFieldDef definition = GetFieldDefOrDefault(m_fields, field);
    int index = ColumnOf(field);
    if (index < 0) {
        index = m_grid->GetColumnCount();
        m_grid->SetColumnCount(index + 1);
        m_columns[field] = index;
        m_grid->SetColumnData(index, oleauto::Variant(QString(field)));
    }
    // Done for an existing column too, since the field's name or type may have changed since the
    // last setup.
    AddColumn(index, definition.Name, 0, CellTypeOf(definition.Type));
    // Has to follow AddColumn, which resets the column's flags.
    m_grid->SetColumnValue(index, definition.Special == DetailSpecialSort ? CGridCtrl::ColumnFlags::NaturalOrder : 0);
    if (index != position)
        MoveColumn(index, position);
}

void CDetailsDataGridPage::AddColumn(int index, const QString& heading, int style, int type)
{
    m_grid->SetItemText(0, index, heading);
    m_grid->SetItemFormat(0, index, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    QFont font = m_grid->font();
    font.setItalic(style & kItalic);
    m_grid->SetItemFont(0, index, font);

    CGridCtrl::ItemInfo cell;
    cell.mask = CGridCtrl::ItemMask::Kind | CGridCtrl::ItemMask::State;
    cell.state = (style & kReadOnly) ? CGridCtrl::CellState::ReadOnly : 0u;
    switch (type) {
    case kTypeInteger: cell.kind = CGridCtrl::CellKind::Integer; break;
    case kTypeReal: cell.kind = CGridCtrl::CellKind::Real; break;
    case kTypeDate: cell.kind = CGridCtrl::CellKind::Date; break;
    case kTypeCheckBox: cell.kind = CGridCtrl::CellKind::CheckBox; break;
    case kTypeActivation:
        // A graphic is chosen in its dialog, never typed: the grid only reports the click.
        cell.kind = CGridCtrl::CellKind::OwnerText;
        // The mask so far covers kind and state, so the two colours are added to it along with
        // their values.
        cell.mask |= CGridCtrl::ItemMask::BkColour | CGridCtrl::ItemMask::FgColour;
        cell.bkColour = QColor(128, 128, 128);
        cell.fgColour = Qt::white;
        break;
    default: cell.kind = CGridCtrl::CellKind::Text; break;
    }
    m_grid->SetColumnTemplate(index, cell);
    m_grid->SetColumnValue(index, (style & kNoTieBreak) ? CGridCtrl::ColumnFlags::NoTieBreak : 0);
}

// Exchanges two columns rather than inserting one: moving 5 to 2 puts the old column 2 at 5 and
// leaves 3 and 4 alone. The map is changed in the same way, or cells would be written into the
// wrong columns.
void CDetailsDataGridPage::MoveColumn(int from, int to)
{
    m_grid->SwapColumns(from, to);
    for (auto& [key, index] : m_columns) {
        if (index == from)
            index = to;
        else if (index == to)
            index = from;
    }
}

// Drops the columns from position count on, together with their map entries. SetupColumns has by
// then gathered the wanted columns below count.
void CDetailsDataGridPage::TrimColumns(int count)
{
    if (m_grid->GetColumnCount() == count)
        return;
    m_grid->SetColumnCount(count);
    for (auto it = m_columns.begin(); it != m_columns.end();)
        it = it->second >= count ? m_columns.erase(it) : std::next(it);
}

// --- Scopes and rows ---------------------------------------------------------------------

void CDetailsDataGridPage::ShowAll()
{
    m_scope = ScopeAll;
    // The families page gives a new object m_folderId as its home folder, so the folder of an
    // earlier scope must not stay behind.
    m_folderId.clear();
    Reload();
}

void CDetailsDataGridPage::ShowNone()
{
    m_scope = ScopeNone;
    m_folderId.clear();
    m_familyId.clear();
    Reload();
}

void CDetailsDataGridPage::ShowUnallocated()
{
    m_scope = ScopeUnallocated;
    m_folderId.clear();
    Reload();
}

void CDetailsDataGridPage::ShowFolder(const CObjectID& folder)
{
    m_scope = ScopeFolder;
    m_folderId = folder;
    Reload();
}

void CDetailsDataGridPage::ShowFamily(const CObjectID& family)
{
    m_scope = ScopeFamily;
    m_familyId = family;
    // An object typed in here joins the family only: the folder of the scope shown before
    // has nothing to do with it.
    m_folderId.clear();
    Reload();
}

// Rebuilds the rows of the current scope from the document. It does nothing while there are no
// columns, as before a job is opened or after it is closed.
void CDetailsDataGridPage::Reload()
{
    if (m_grid->GetColumnCount() == 0)
        return;
    m_grid->SetRedraw(false);
    BeforeReload();
    m_grid->DeleteNonFixedRows();
    m_grid->SetNewEntryRow(HasNewEntryRow());
    if (m_scope != ScopeNone) {
        m_grid->DragDropEnabled = true;
        for (const CObjectID& object : GetScopeIds())
            AddRow(object);
    }
    // The row positions known so far no longer hold; the next FindRow reads them anew.
    InvalidateRowCache();
    m_grid->Resort();
    // Numbers state a row's position, so they are written after the sort.
    RenumberRows(1);
    m_grid->SetRedraw(true);
    update();
}

int CDetailsDataGridPage::AddRow(const CObjectID& object)
{
    // SetRedraw returns the earlier state, which is restored at the end. Called from Reload, this
    // leaves drawing off between the rows.
    const bool redraw = m_grid->SetRedraw(false);
    const int row = m_grid->InsertRow(QString());
    m_grid->SetRowData(row, oleauto::Variant(QString(object)));
    FillRow(row, object);
    // The filter reads the cell texts, so the height can be decided only after the row is filled.
    m_grid->SetRowHeight(row, ShownHeight(row));
    m_grid->SetRedraw(redraw);
    return row;
}

// Gives an empty id for the heading row, for positions outside the grid and for rows that carry no
// object, so callers may pass a row unchecked but must test the result.
CObjectID CDetailsDataGridPage::ObjectOfRow(int row) const
{
    if (row < m_grid->GetFixedRowCount() || row >= m_grid->GetRowCount(true))
        return {};
    const oleauto::Variant data = m_grid->GetRowData(row);
    return data.vt() == VT_EMPTY ? CObjectID() : CObjectID(DetailValueToText(data));
}

void CDetailsDataGridPage::FillDetailCells(int row, const CObjectID& object)
{
    const DetailValues values = DetailsOf(object);
    for (const auto& [key, column] : m_columns) {
        if (key.startsWith(QLatin1Char('\t')))
            continue;
        const CObjectID field(key);
        // A value the page does not show is replaced by an empty one, which clears what the cell
        // held before.
        ShowCellValue(row, column, ShowsStoredValue(object, field) ? values.GetValue(field) : oleauto::Variant());
    }
    // The key is refreshed along with the details, so an event that refills just these cells
    // brings it up to date too.
    if (const int column = FixedColumnIndex(DataColumnKind::Key); column >= 0)
        m_grid->SetItemText(row, column, KeyOf(object));
}

void CDetailsDataGridPage::FillNameCell(int row, const CObjectID& object)
{
    if (const int column = ColumnOf(NameKey()); column >= 0)
        m_grid->SetItemText(row, column, NameOf(object));
}

void CDetailsDataGridPage::FillTagsCell(int row, const CObjectID& object)
{
    if (const int column = FixedColumnIndex(DataColumnKind::Tags); column >= 0)
        m_grid->SetItemText(row, column, JoinTags(TagsOf(object)));
}

void CDetailsDataGridPage::FillCreatedCells(int row, const CObjectID& object)
{
    const int at = FixedColumnIndex(DataColumnKind::CreatedAt);
    const int by = FixedColumnIndex(DataColumnKind::CreatedBy);
    if (at < 0 && by < 0)
        return;
    const CreatedStamp created = CreatedOf(object);
    // An empty or invalid stamp leaves both cells blank, the creator's name included.
    const bool stamped = !created.Empty && created.CreatedAt.isValid();
    if (at >= 0)
        m_grid->SetItemText(row, at, stamped ? QLocale::system().toString(created.CreatedAt.toLocalTime().date(),
                                                                          QLocale::ShortFormat)
                                             : QString());
    if (by >= 0)
        m_grid->SetItemText(row, by, stamped ? created.CreatedBy : QString());
}

// Answers from the cache and reads the whole grid only when the cache was invalidated. Returns -1
// for an object without a row.
int CDetailsDataGridPage::FindRow(const CObjectID& object)
{
    if (!m_rowCacheValid) {
        m_rowCache.clear();
        for (int row = m_grid->GetFixedRowCount(); row < m_grid->GetRowCount(true); ++row)
            if (const CObjectID id = ObjectOfRow(row); !id.isEmpty())
                m_rowCache[id] = row;
        m_rowCacheValid = true;
    }
    const auto found = m_rowCache.find(object);
    return found == m_rowCache.end() ? -1 : found->second;
}

void CDetailsDataGridPage::RenumberRows(int from)
{
    const bool redraw = m_grid->SetRedraw(false);
    // With one heading row, a row's index is also its number. Starting at 1 protects the heading,
    // and callers pass the first row that moved, since those above keep their numbers.
    for (int row = std::max(from, 1); row < m_grid->GetRowCount(false); ++row)
        m_grid->SetItemValue(row, 0, oleauto::Variant(static_cast<std::int32_t>(row)));
    if (m_grid->GetColumnCount() > 0)
        m_grid->AutoSizeColumn(0, MinimumNumberWidth());
    m_grid->SetRedraw(redraw);
}

void CDetailsDataGridPage::RemoveObjectRow(const CObjectID& object)
{
    const int row = FindRow(object);
    if (row < 0)
        return;
    // During a drag the row stays in the grid and just its index is noted, so the positions the
    // drag works with do not shift under it.
    if (m_dragging) {
        m_rowsRemovedWhileDragging.insert(row);
        return;
    }
    m_grid->DeleteRow(row);
    RenumberRows(row);
    InvalidateRowCache();
}

void CDetailsDataGridPage::DeleteRowsFromBottom(const std::set<int>& rows)
{
    if (rows.empty())
        return;
    const bool redraw = m_grid->SetRedraw(false);
    // Goes from the highest row down, so that the indices still to come stay right. For rows 3 and
    // 5, deleting 3 first would turn the old row 5 into row 4.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        m_grid->DeleteRow(*it);
    // Rows above the lowest deleted one did not move and keep their numbers.
    RenumberRows(*rows.begin());
    InvalidateRowCache();
    m_grid->SetRedraw(redraw);
}

void CDetailsDataGridPage::RefreshDetailCells()
{
    for (int row = 1; row < m_grid->GetRowCount(false); ++row)
        FillDetailCells(row, ObjectOfRow(row));
}

// Closes what a multiple-begin event opened. The cells are filled before the sort, which depends
// on their values, and drawing resumes last.
void CDetailsDataGridPage::EndBatch()
{
    RefreshDetailCells();
    m_grid->Resort();
    m_grid->SetRedraw(true);
}

// The ids come in the order of the rows on screen; a selected row without an object is left out.
std::vector<CObjectID> CDetailsDataGridPage::GetSelectedIds() const
{
    std::vector<CObjectID> ids;
    for (int row = m_grid->GetFixedRowCount(); row < m_grid->GetRowCount(true); ++row)
        if (m_grid->IsRowSelected(row))
            if (const CObjectID id = ObjectOfRow(row); !id.isEmpty())
                ids.push_back(id);
    return ids;
}

void CDetailsDataGridPage::SelectObject(const CObjectID& object)
{
    const int row = FindRow(object);
    // If the focus is already in the object's row, the selection and an open editor are left as
    // they are.
    if (row < 0 || m_grid->GetFocusCell().row == row)
        return;
    CommitEdit();
    m_grid->SelectAll(false);
    // Keeps the column the user was in, but at least 1, so the focus does not land on the row
    // number.
    m_grid->SetFocusCell(row, std::max(1, m_grid->GetFocusCell().col));
    m_grid->SelectRow(row, true);
    m_grid->EnsureVisible(row, 1);
}

// Translates the grid's sort keys, in their order, into the document's. Keys beyond what the sort
// can hold are dropped.
void CDetailsDataGridPage::FillSortKeys(CObjectsSort& sort) const
{
    std::size_t count = 0;
    for (const CGridCtrl::SortKey& gridKey : m_grid->GetSortKeys()) {
        if (count == sort.Keys.size())
            break;
        CObjectsSort::Key& key = sort.Keys[count];
        key.Ascending = gridKey.ascending;
        if (gridKey.column == FixedColumnIndex(DataColumnKind::Folder)) {
            key.Kind = 2;
        } else if (gridKey.column == FixedColumnIndex(DataColumnKind::Image)) {
            key.Kind = 1;
            key.Name = QStringLiteral("{image:tag}");
        } else if (IsFieldColumn(gridKey.column)) {
            const CObjectID field = FieldOfColumn(gridKey.column);
            key.Kind = 1;
            // A field that is no longer defined gives a key with an empty name.
            key.Name = m_fields.ContainsId(field) ? m_fields.GetById(field).Name : QString();
        } else if (!OwnSortKey(gridKey.column, sort, count)) {
            // A column that the derived page cannot translate either ends the list. Its key is
            // reset because Ascending was already written, and the keys after it are dropped: of
            // folder, unknown and name, just folder remains.
            key = CObjectsSort::Key();
            break;
        }
        ++count;
    }
}

void CDetailsDataGridPage::CommitEdit()
{
    if (m_grid->IsEditorActive())
        m_grid->EndEditing();
}

// --- Filter ------------------------------------------------------------------------------

void CDetailsDataGridPage::SetFilter(const QString& text)
{
    // A new text makes the steps still waiting for the old one do nothing.
    ++m_filterGeneration;
    // RowMatchesFilter turns the cell texts to upper case as well, so the search ignores case.
    m_filter = text.toUpper();
    // Without a filter the rows get their normal height back at once; the stepwise pass is needed
    // only when texts must be searched.
    if (m_filter.isEmpty()) {
        for (int row = 1; row < m_grid->GetRowCount(false); ++row)
            m_grid->SetRowHeight(row, m_grid->GetDefaultRowHeight());
        m_grid->update();
        return;
    }
    PostFilterStep(1);
}

// Queues the step instead of calling it, so that typing and drawing go on between two rows of a
// long list. The generation is captured by value and tells OnFilterStep which text the step
// belongs to. Qt drops the queued call if the page is destroyed first.
void CDetailsDataGridPage::PostFilterStep(int row)
{
    const unsigned generation = m_filterGeneration;
    QMetaObject::invokeMethod(this, [this, row, generation] { OnFilterStep(row, generation); }, Qt::QueuedConnection);
}

void CDetailsDataGridPage::OnFilterStep(int row, unsigned generation)
{
    if (generation != m_filterGeneration)
        return;
    // Rows may have been removed since the step was queued, so the index is checked again.
    if (row < 1 || row >= m_grid->GetRowCount(false))
        return;
    m_grid->SetRowHeight(row, ShownHeight(row));
    m_grid->update();
    if (row + 1 < m_grid->GetRowCount(false))
        PostFilterStep(row + 1);
}

bool CDetailsDataGridPage::RowMatchesFilter(int row) const
{
    if (m_filter.isEmpty())
        return true;
    // Starts at 1 so that row numbers do not match. One matching cell is enough: the filter "smi"
    // keeps a row in which some cell reads "Smith".
    for (int column = 1; column < m_grid->GetColumnCount(); ++column)
        if (m_grid->GetItemText(row, column).toUpper().contains(m_filter))
            return true;
    return false;
}

// A height of 0 hides the row without removing it, so its object, number and cache entry stay
// valid.
int CDetailsDataGridPage::ShownHeight(int row) const
{
    return RowMatchesFilter(row) ? m_grid->GetDefaultRowHeight() : 0;
}
