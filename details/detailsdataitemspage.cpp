#include "details/detailsdataitemspage.h"

#include "document/details/detailvalue.h"
#include "document/details/detailsvalues.h"
#include "document/details/familydata.h"
#include "document/details/itemrecord.h"
#include "document/settings/detailscolumns.h"
#include "document/thedocument.h"
#include "foundation/events/applicationevents.h"
#include "foundation/records/datacolumns.h"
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

// How a built-in column of this page looks and behaves.
struct FixedColumn {
    DataColumnKind kind;
    unsigned headingId; // 0: the heading below
    const char* heading;
    bool editable;
    int type; // AddColumn's cell type
};

// AddColumn's style flags and cell types.
constexpr int kItalic = 1;
constexpr int kReadOnly = 2;
constexpr int kNoTieBreak = 4;
constexpr int kTypeInteger = 1;
constexpr int kTypeReal = 2;
constexpr int kTypeDate = 3;
constexpr int kTypeCheckBox = 4;
constexpr int kTypeActivation = 5;
constexpr int kTypeText = 0;

// The built-in columns the subjects page shows.
constexpr FixedColumn kFixedColumns[] = {
    {DataColumnKind::Folder, IDS_COLUMN_FOLDER, nullptr, false, kTypeText},
    {DataColumnKind::Image, IDS_COLUMN_IMAGE, nullptr, false, kTypeText},
    {DataColumnKind::Key, 0, "Key", false, kTypeText},
    {DataColumnKind::Label, IDS_COLUMN_LABEL, nullptr, true, kTypeText},
    {DataColumnKind::FamilySortOrder, 0, "Sort/family", true, kTypeText},
    {DataColumnKind::PaperOrders, 0, "Paper order", false, kTypeText},
    {DataColumnKind::PaperPaid, IDS_COLUMN_COST_PAID, nullptr, true, kTypeCheckBox},
    {DataColumnKind::PaperComment, IDS_COLUMN_COMMENT, nullptr, true, kTypeText},
    {DataColumnKind::DownloadedPreOrders, 0, "Pre-orders", false, kTypeText},
    {DataColumnKind::DownloadedTarvellOrders, 0, "Tarvell", false, kTypeText},
    {DataColumnKind::CreatedAt, 0, "Created at", false, kTypeText},
    {DataColumnKind::CreatedBy, 0, "Created by", false, kTypeText},
};

const FixedColumn* FixedColumnOf(DataColumnKind kind)
{
    for (const FixedColumn& column : kFixedColumns)
        if (column.kind == kind)
            return &column;
    return nullptr;
}

// The special field role a layout entry stands for; none for the other kinds.
std::uint32_t SpecialOf(DataColumnKind kind)
{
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

int CellTypeOf(std::uint32_t fieldType)
{
    switch (fieldType) {
    case DetailFieldInteger: return kTypeInteger;
    case DetailFieldReal: return kTypeReal;
    case DetailFieldDate: return kTypeDate;
    case DetailFieldGraphic: return kTypeActivation;
    default: return kTypeText;
    }
}

QString Key(DataColumnKind kind)
{
    return DataColumnIdentifier(kind).toString();
}

// The images of the cell picture strip.
constexpr int kImageDiamond = 0;
constexpr int kImagePlus = 1;
constexpr int kImageChain = 2;
constexpr int kImageDot = 7;

QList<QPixmap> CellImages()
{
    QImage strip(BitmapResourcePath(IDB_DETAILS_CELLS));
    strip = strip.convertToFormat(QImage::Format_ARGB32);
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

int HorizontalUnits(double units)
{
    return static_cast<int>(std::lround(units * DialogBaseUnits().width() / 4.0));
}

int VerticalUnits(double units)
{
    return static_cast<int>(std::lround(units * DialogBaseUnits().height() / 8.0));
}

} // namespace

int CDetailsDataItemsPage::MinimumNumberWidth()
{
    return HorizontalUnits(11.5);
}

QString CDetailsDataItemsPage::ShortenGraphicPath(const QString& path)
{
    if (path.isEmpty())
        return QStringLiteral("...");
    const int slash = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    if (slash < 0)
        return path;
    return QStringLiteral("...\\") + path.mid(slash + 1);
}

QString CDetailsDataItemsPage::CTableCtl::GetItemTextUpper(int row, int column) const
{
    if (column == m_page->FixedColumnIndex(DataColumnKind::CreatedAt) && row >= GetFixedRowCount()) {
        const CItemRecord record = m_page->Document().GetSubjectRecord(m_page->SubjectOfRow(row));
        return record.Created.Empty ? QString() : record.Created.CreatedAt.toUTC().toString(Qt::ISODate);
    }
    return CGridCtrl::GetItemTextUpper(row, column);
}

CDetailsDataItemsPage::CDetailsDataItemsPage() = default;

CDetailsDataItemsPage::~CDetailsDataItemsPage()
{
    if (EventSource* application = GetApplicationEventSource())
        application->Disconnect(this);
    if (m_document)
        m_document->Disconnect(this);
}

CTheDocument& CDetailsDataItemsPage::Document() const
{
    return *m_document;
}

bool CDetailsDataItemsPage::Create(CDetailsDataView* parent, int id)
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

void CDetailsDataItemsPage::CreateGrid()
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
    connect(m_grid, &CGridCtrl::notify, this, &CDetailsDataItemsPage::OnNotify);
}

void CDetailsDataItemsPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_grid->setGeometry(rect());
}

void CDetailsDataItemsPage::OnJobOpened()
{
    m_grid->SetRedraw(false);
    m_grid->EditingEnabled = true;
    m_grid->RowMode = true;
    m_grid->ColumnResizeAllowed = true;
    if (m_grid->GetColumnCount() < 1)
        m_grid->SetColumnCount(1);
    if (m_grid->GetRowCount(false) < 1)
        m_grid->SetRowCount(1);
    m_grid->SetFixedRowCount(1);
    m_grid->SetRowHeight(0, VerticalUnits(9.2));
    m_grid->SetFixedColumnCount(1);
    m_grid->SetColumnWidth(0, MinimumNumberWidth());
    m_grid->SetRedraw(true);
    SetupColumns();
    Reload();
}

void CDetailsDataItemsPage::OnJobClosing()
{
    ShowNone();
    m_grid->SetRedraw(false);
    m_grid->DeleteNonFixedRows();
    m_grid->SetColumnCount(0);
    m_columns.clear();
    m_grid->SetRedraw(true);
    m_doubleEntry = false;
    m_grid->HeaderClickEnabled = true;
    m_verified.clear();
    m_rowCache.clear();
    m_rowCacheValid = false;
}

// --- Columns -----------------------------------------------------------------------------

int CDetailsDataItemsPage::FixedColumnIndex(DataColumnKind kind) const
{
    return ColumnOf(Key(kind));
}

int CDetailsDataItemsPage::ColumnOf(const QString& key) const
{
    const auto found = m_columns.find(key);
    return found == m_columns.end() ? -1 : found->second;
}

bool CDetailsDataItemsPage::IsFieldColumn(int column) const
{
    return column > 0 && !FieldOfColumn(column).isEmpty();
}

CObjectID CDetailsDataItemsPage::FieldOfColumn(int column) const
{
    for (const auto& [key, index] : m_columns)
        if (index == column)
            return key.startsWith(QLatin1Char('\t')) ? CObjectID() : CObjectID(key);
    return {};
}

void CDetailsDataItemsPage::SetupColumns()
{
    m_grid->SetRedraw(false);
    CGridCtrl::ItemInfo number;
    number.mask = CGridCtrl::ItemMask::Kind | CGridCtrl::ItemMask::State | CGridCtrl::ItemMask::Format;
    number.kind = CGridCtrl::CellKind::Integer;
    number.state = CGridCtrl::CellState::ReadOnly;
    number.format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    m_grid->SetColumnTemplate(0, number);
    m_grid->SetColumnValue(0, CGridCtrl::ColumnFlags::NoHeaderSort);
    m_fields = Document().GetSubjectDetailFields();

    int position = 1;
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
            for (int index = 0; index < m_fields.GetCount(); ++index)
                if ((m_fields.GetAt(index).Scope == DetailScopeJob) == jobOwn)
                    place(m_fields.GetAt(index).Id);
        }
    }
    TrimColumns(position);
    m_grid->SetRedraw(true);
}

void CDetailsDataItemsPage::PlaceFixedColumn(int& position, const QString& key)
{
    int index = ColumnOf(key);
    if (index < 0) {
        index = m_grid->GetColumnCount();
        m_grid->SetColumnCount(index + 1);
        for (const FixedColumn& column : kFixedColumns) {
            if (Key(column.kind) != key)
                continue;
            const QString heading = column.headingId ? LoadStringResource(column.headingId)
                                                     : QString::fromLatin1(column.heading);
            const int style = kItalic | (column.editable ? 0 : kReadOnly)
                | (column.kind == DataColumnKind::Image ? kNoTieBreak : 0);
            AddColumn(index, heading, style, column.type);
        }
        m_columns[key] = index;
    }
    if (index != position)
        MoveColumn(index, position);
    ++position;
}

void CDetailsDataItemsPage::PlaceFieldColumn(int position, const CObjectID& field)
{
    const DetailFieldDef definition = GetFieldDefOrDefault(m_fields, field);
    int index = ColumnOf(field);
    if (index < 0) {
        index = m_grid->GetColumnCount();
        m_grid->SetColumnCount(index + 1);
        m_columns[field] = index;
        m_grid->SetColumnData(index, oleauto::Variant(QString(field)));
    }
    AddColumn(index, definition.Name, 0, CellTypeOf(definition.Type));
    m_grid->SetColumnValue(index, definition.Special == DetailSpecialSort ? CGridCtrl::ColumnFlags::NaturalOrder : 0);
    if (index != position)
        MoveColumn(index, position);
}

void CDetailsDataItemsPage::AddColumn(int index, const QString& heading, int style, int type)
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
        cell.mask |= CGridCtrl::ItemMask::BkColour | CGridCtrl::ItemMask::FgColour;
        cell.bkColour = QColor(128, 128, 128);
        cell.fgColour = Qt::white;
        break;
    default: cell.kind = CGridCtrl::CellKind::Text; break;
    }
    m_grid->SetColumnTemplate(index, cell);
    m_grid->SetColumnValue(index, (style & kNoTieBreak) ? CGridCtrl::ColumnFlags::NoTieBreak : 0);
}

void CDetailsDataItemsPage::MoveColumn(int from, int to)
{
    m_grid->SwapColumns(from, to);
    for (auto& [key, index] : m_columns) {
        if (index == from)
            index = to;
        else if (index == to)
            index = from;
    }
}

void CDetailsDataItemsPage::TrimColumns(int count)
{
    if (m_grid->GetColumnCount() == count)
        return;
    m_grid->SetColumnCount(count);
    for (auto it = m_columns.begin(); it != m_columns.end();)
        it = it->second >= count ? m_columns.erase(it) : std::next(it);
}

// --- Scopes and rows ---------------------------------------------------------------------

void CDetailsDataItemsPage::ShowAll()
{
    m_scope = ScopeAll;
    m_folderId.clear();
    Reload();
}

void CDetailsDataItemsPage::ShowNone()
{
    m_scope = ScopeNone;
    m_folderId.clear();
    m_familyId.clear();
    Reload();
}

void CDetailsDataItemsPage::ShowUnallocated()
{
    m_scope = ScopeUnallocated;
    m_folderId.clear();
    Reload();
}

void CDetailsDataItemsPage::ShowFolder(const CObjectID& folder)
{
    m_scope = ScopeFolder;
    m_folderId = folder;
    Reload();
}

void CDetailsDataItemsPage::ShowFamily(const CObjectID& family)
{
    m_scope = ScopeFamily;
    m_familyId = family;
    // A subject typed in here joins the family only: the folder of the scope shown before
    // has nothing to do with it.
    m_folderId.clear();
    Reload();
}

void CDetailsDataItemsPage::Reload()
{
    if (m_grid->GetColumnCount() == 0)
        return;
    m_grid->SetRedraw(false);
    if (const int sortColumn = FixedColumnIndex(DataColumnKind::FamilySortOrder); sortColumn >= 0) {
        const int width = m_grid->GetColumnWidth(sortColumn);
        if (m_scope == ScopeFamily) {
            if (width == 0)
                m_grid->SetColumnWidth(sortColumn, m_savedSortWidth);
        } else if (width != 0) {
            m_savedSortWidth = width;
            m_grid->SetColumnWidth(sortColumn, 0);
        }
    }
    m_grid->DeleteNonFixedRows();
    if (m_scope == ScopeNone) {
        m_grid->SetNewEntryRow(false);
    } else {
        m_grid->SetNewEntryRow(true);
        m_grid->DragDropEnabled = true;
        for (const CObjectID& subject : GetScopeIds())
            AddRow(subject);
    }
    InvalidateRowCache();
    m_grid->Resort();
    RenumberRows(1);
    m_grid->SetRedraw(true);
    update();
}

std::vector<CObjectID> CDetailsDataItemsPage::GetScopeIds()
{
    switch (m_scope) {
    case ScopeAll: return Document().GetSubjects();
    case ScopeUnallocated: return Document().GetSubjectsWithoutFolder();
    case ScopeFolder: {
        std::vector<CObjectID> ids = Document().GetSubjectsInFolder(m_folderId);
        for (const CObjectID& related : Document().GetFolderRelationshipSubjects(m_folderId))
            ids.push_back(related);
        return ids;
    }
    case ScopeFamily: return Document().GetFamilyMembers(m_familyId);
    default: return {};
    }
}

int CDetailsDataItemsPage::AddRow(const CObjectID& subject)
{
    const bool redraw = m_grid->SetRedraw(false);
    const int row = m_grid->InsertRow(QString());
    m_grid->SetRowData(row, oleauto::Variant(QString(subject)));
    FillRow(row, subject);
    m_grid->SetRowHeight(row, ShownHeight(row));
    m_grid->SetRedraw(redraw);
    return row;
}

void CDetailsDataItemsPage::FillRow(int row, const CObjectID& subject)
{
    FillFolderCell(row, subject);
    FillDetailCells(row, subject);
    FillLabelCell(row, subject);
    FillSortOrderCell(row, subject);
    FillCreatedCells(row, subject);
}

CObjectID CDetailsDataItemsPage::SubjectOfRow(int row) const
{
    if (row < m_grid->GetFixedRowCount() || row >= m_grid->GetRowCount(true))
        return {};
    const oleauto::Variant data = m_grid->GetRowData(row);
    return data.vt() == VT_EMPTY ? CObjectID() : CObjectID(DetailValueToText(data));
}

void CDetailsDataItemsPage::FillFolderCell(int row, const CObjectID& subject)
{
    const int column = FixedColumnIndex(DataColumnKind::Folder);
    if (column < 0)
        return;
    const CObjectID home = Document().GetSubjectHomeFolder(subject);
    m_grid->SetItemText(row, column, home.isEmpty() ? QString() : Document().GetFolderName(home));
    int image = -1;
    if (m_scope == ScopeFolder) {
        if (home == m_folderId)
            image = kImageDiamond;
        else if (Document().IsSubjectInFolder(subject, m_folderId))
            image = kImagePlus;
        else
            image = kImageChain;
    }
    m_grid->SetItemImage(row, column, image);
}

void CDetailsDataItemsPage::FillDetailCells(int row, const CObjectID& subject)
{
    const DetailValues values = Document().GetSubjectDetails(subject);
    const auto verified = m_verified.find(subject);
    for (const auto& [key, column] : m_columns) {
        if (key.startsWith(QLatin1Char('\t')))
            continue;
        const CObjectID field(key);
        oleauto::Variant value = values.GetValue(field);
        if (m_doubleEntry && (verified == m_verified.end() || !verified->second.count(field)))
            value = oleauto::Variant();
        ShowCellValue(row, column, value);
    }
    if (const int column = FixedColumnIndex(DataColumnKind::Key); column >= 0)
        m_grid->SetItemText(row, column, Document().GetSubjectKey(subject));
}

bool CDetailsDataItemsPage::IsRelationshipRow(const CObjectID& subject)
{
    return m_scope == ScopeFolder && Document().HasSubjectRelationship(subject, m_folderId)
        && Document().GetSubjectHomeFolder(subject) != m_folderId && !Document().IsSubjectInFolder(subject, m_folderId);
}

void CDetailsDataItemsPage::FillLabelCell(int row, const CObjectID& subject)
{
    const int column = FixedColumnIndex(DataColumnKind::Label);
    if (column < 0)
        return;
    QString text;
    bool italic = false;
    if (IsRelationshipRow(subject)) {
        text = Document().GetSubjectRelationship(subject, m_folderId);
        if (text.isEmpty()) {
            text = Document().GetSubjectLabel(subject);
            italic = true;
        }
    } else {
        text = Document().GetSubjectLabel(subject);
    }
    m_grid->SetItemText(row, column, text);
    QFont font = m_grid->font();
    font.setItalic(italic);
    m_grid->SetItemFont(row, column, font);
}

void CDetailsDataItemsPage::FillSortOrderCell(int row, const CObjectID& subject)
{
    const int column = FixedColumnIndex(DataColumnKind::FamilySortOrder);
    if (column < 0)
        return;
    if (m_scope != ScopeFamily) {
        m_grid->SetItemText(row, column, QString());
        m_grid->SetItemImage(row, column, -1);
        return;
    }
    const CFamilyMember member = Document().GetFamilyMember(m_familyId, subject);
    m_grid->SetItemText(row, column, member.SortOrder);
    m_grid->SetItemImage(row, column, member.Responsible ? kImageDiamond : kImageDot);
}

void CDetailsDataItemsPage::FillCreatedCells(int row, const CObjectID& subject)
{
    const int at = FixedColumnIndex(DataColumnKind::CreatedAt);
    const int by = FixedColumnIndex(DataColumnKind::CreatedBy);
    if (at < 0 && by < 0)
        return;
    const CItemRecord record = Document().GetSubjectRecord(subject);
    const bool stamped = !record.Created.Empty && record.Created.CreatedAt.isValid();
    if (at >= 0)
        m_grid->SetItemText(row, at, stamped ? QLocale::system().toString(record.Created.CreatedAt.toLocalTime().date(),
                                                                          QLocale::ShortFormat)
                                             : QString());
    if (by >= 0)
        m_grid->SetItemText(row, by, stamped ? record.Created.CreatedBy : QString());
}

int CDetailsDataItemsPage::FindRow(const CObjectID& subject)
{
    if (!m_rowCacheValid) {
        m_rowCache.clear();
        for (int row = m_grid->GetFixedRowCount(); row < m_grid->GetRowCount(true); ++row)
            if (const CObjectID id = SubjectOfRow(row); !id.isEmpty())
                m_rowCache[id] = row;
        m_rowCacheValid = true;
    }
    const auto found = m_rowCache.find(subject);
    return found == m_rowCache.end() ? -1 : found->second;
}

void CDetailsDataItemsPage::RenumberRows(int from)
{
    const bool redraw = m_grid->SetRedraw(false);
    for (int row = std::max(from, 1); row < m_grid->GetRowCount(false); ++row)
        m_grid->SetItemValue(row, 0, oleauto::Variant(static_cast<std::int32_t>(row)));
    if (m_grid->GetColumnCount() > 0)
        m_grid->AutoSizeColumn(0, MinimumNumberWidth());
    m_grid->SetRedraw(redraw);
}

void CDetailsDataItemsPage::RemoveSubjectRow(const CObjectID& subject)
{
    const int row = FindRow(subject);
    if (row < 0)
        return;
    if (m_dragging) {
        m_rowsRemovedWhileDragging.insert(row);
        return;
    }
    m_grid->DeleteRow(row);
    RenumberRows(row);
    InvalidateRowCache();
}

void CDetailsDataItemsPage::DeleteRowsFromBottom(const std::set<int>& rows)
{
    if (rows.empty())
        return;
    const bool redraw = m_grid->SetRedraw(false);
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        m_grid->DeleteRow(*it);
    RenumberRows(*rows.begin());
    InvalidateRowCache();
    m_grid->SetRedraw(redraw);
}

void CDetailsDataItemsPage::SyncFamilyRows()
{
    const bool redraw = m_grid->SetRedraw(false);
    const std::vector<CObjectID> members = Document().GetFamilyMembers(m_familyId);
    const std::set<CObjectID> wanted(members.begin(), members.end());
    std::set<CObjectID> shown;
    std::set<int> gone;
    for (int row = m_grid->GetFixedRowCount(); row < m_grid->GetRowCount(false); ++row) {
        const CObjectID subject = SubjectOfRow(row);
        if (wanted.count(subject))
            shown.insert(subject);
        else
            gone.insert(row);
    }
    for (auto it = gone.rbegin(); it != gone.rend(); ++it)
        m_grid->DeleteRow(*it);
    if (!gone.empty())
        InvalidateRowCache();
    for (const CObjectID& member : members)
        if (!shown.count(member)) {
            const int row = AddRow(member);
            if (m_rowCacheValid)
                m_rowCache[member] = row;
        }
    RenumberRows(1);
    m_grid->SetRedraw(redraw);
}

void CDetailsDataItemsPage::RefreshDetailCells()
{
    for (int row = 1; row < m_grid->GetRowCount(false); ++row)
        FillDetailCells(row, SubjectOfRow(row));
}

std::vector<CObjectID> CDetailsDataItemsPage::GetSelectedIds() const
{
    std::vector<CObjectID> ids;
    for (int row = m_grid->GetFixedRowCount(); row < m_grid->GetRowCount(true); ++row)
        if (m_grid->IsRowSelected(row))
            if (const CObjectID id = SubjectOfRow(row); !id.isEmpty())
                ids.push_back(id);
    return ids;
}

void CDetailsDataItemsPage::SelectObject(const CObjectID& subject)
{
    const int row = FindRow(subject);
    if (row < 0 || m_grid->GetFocusCell().row == row)
        return;
    CommitEdit();
    m_grid->SelectAll(false);
    m_grid->SetFocusCell(row, std::max(1, m_grid->GetFocusCell().col));
    m_grid->SelectRow(row, true);
    m_grid->EnsureVisible(row, 1);
}

CItemsSort CDetailsDataItemsPage::BuildSort() const
{
    CItemsSort sort;
    std::size_t count = 0;
    for (const CGridCtrl::SortKey& gridKey : m_grid->GetSortKeys()) {
        if (count == sort.Keys.size())
            break;
        CObjectsSort::Key key;
        key.Ascending = gridKey.ascending;
        if (gridKey.column == FixedColumnIndex(DataColumnKind::Folder)) {
            key.Kind = 2;
        } else if (gridKey.column == FixedColumnIndex(DataColumnKind::Image)) {
            key.Kind = 1;
            key.Name = QStringLiteral("{image:tag}");
        } else if (gridKey.column == FixedColumnIndex(DataColumnKind::Label)) {
            key.Kind = 1;
            key.Name = QStringLiteral("{label}");
        } else if (IsFieldColumn(gridKey.column)) {
            const CObjectID field = FieldOfColumn(gridKey.column);
            key.Kind = 1;
            key.Name = m_fields.ContainsId(field) ? m_fields.GetById(field).Name : QString();
        } else {
            break;
        }
        sort.Keys[count++] = key;
    }
    return sort;
}

void CDetailsDataItemsPage::CommitEdit()
{
    if (m_grid->IsEditorActive())
        m_grid->EndEditing();
}

void CDetailsDataItemsPage::SetDoubleEntry(bool on)
{
    m_doubleEntry = on;
    // Sorting by a heading would move the row the user is typing into.
    m_grid->HeaderClickEnabled = !on;
    RefreshDetailCells();
}

// --- Filter ------------------------------------------------------------------------------

void CDetailsDataItemsPage::SetFilter(const QString& text)
{
    // A new text makes the steps still waiting for the old one do nothing.
    ++m_filterGeneration;
    m_filter = text.toUpper();
    if (m_filter.isEmpty()) {
        for (int row = 1; row < m_grid->GetRowCount(false); ++row)
            m_grid->SetRowHeight(row, m_grid->GetDefaultRowHeight());
        m_grid->update();
        return;
    }
    PostFilterStep(1);
}

void CDetailsDataItemsPage::PostFilterStep(int row)
{
    const unsigned generation = m_filterGeneration;
    QMetaObject::invokeMethod(this, [this, row, generation] { OnFilterStep(row, generation); }, Qt::QueuedConnection);
}

void CDetailsDataItemsPage::OnFilterStep(int row, unsigned generation)
{
    if (generation != m_filterGeneration)
        return;
    if (row < 1 || row >= m_grid->GetRowCount(false))
        return;
    m_grid->SetRowHeight(row, ShownHeight(row));
    m_grid->update();
    if (row + 1 < m_grid->GetRowCount(false))
        PostFilterStep(row + 1);
}

bool CDetailsDataItemsPage::RowMatchesFilter(int row) const
{
    if (m_filter.isEmpty())
        return true;
    for (int column = 1; column < m_grid->GetColumnCount(); ++column)
        if (m_grid->GetItemText(row, column).toUpper().contains(m_filter))
            return true;
    return false;
}

int CDetailsDataItemsPage::ShownHeight(int row) const
{
    return RowMatchesFilter(row) ? m_grid->GetDefaultRowHeight() : 0;
}
