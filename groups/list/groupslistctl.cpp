/*
 * Shows a job's group pages and their versions as grid rows and reports the selection to an owner.
 * Fill matches the rows already there to the document by page and version number, updates them or
 * appends new ones, deletes those left over and sorts. A row carries a number as its data and
 * m_items holds the RowItem under that number, so an item is found wherever its row stands. Folded
 * versions stay in the grid with a height of 0, and ReportSelection leaves such rows out.
 */
#include "groups/list/groupslistctl.h"

#include "document/groupnames/groupnames.h"
#include "document/groups/groupversions.h"
#include "document/thedocument.h"
#include "groups/list/groupnamesstate.h"
#include "groups/list/groupslistctlowner.h"
#include "resources/bitmapresource.h"
#include "shell/controls/nmhdr.h"

#include <QBitmap>
#include <QResizeEvent>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

constexpr int kFoldColumn = 0;
constexpr int kTitleColumn = 1;
constexpr int kStateImageSize = 16;
constexpr int kStateImageCount = 3;

// The three state pictures, black standing for what is not drawn.
QList<QPixmap> LoadStateImages()
{
    QPixmap strip(BitmapResourcePath(IDB_GROUP_STATES));
    strip.setMask(strip.createMaskFromColor(Qt::black));
    // Picture i starts at x = i * 16, so the third covers 32 to 47. The list's index is the
    // GroupNamesState value that FillGroup sets as the cell's image, so the strip's order and the
    // enum's values must agree.
    QList<QPixmap> images;
    for (int i = 0; i < kStateImageCount; ++i)
        images.append(strip.copy(i * kStateImageSize, 0, kStateImageSize, kStateImageSize));
    return images;
}

std::int32_t CompareNumbers(std::int32_t a, std::int32_t b)
{
    // Compares instead of subtracting, so that numbers far apart cannot overflow; -1 against 0
    // gives -1.
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

CGroupsListCtl::CGroupsListCtl(CGroupsListCtlOwner* owner, std::int32_t mode, QWidget* parent)
    : QWidget(parent)
    , m_owner(owner)
    , m_mode(mode)
    , m_images(LoadStateImages())
    , m_grid(new CGridCtrl(this))
{
    SetUpGrid();
}

CGroupsListCtl::~CGroupsListCtl() = default;

void CGroupsListCtl::SetUpGrid()
{
    m_grid->SetDlgCtrlID(kGridId);
    m_grid->SetRedraw(false);
    m_grid->SetColumnCount(2);
    m_grid->SetFixedRowCount(1);
    m_grid->SetRowCount(1);

    CGridCtrl::ItemInfo fold;
    fold.mask = CGridCtrl::ItemMask::Kind | CGridCtrl::ItemMask::Format | CGridCtrl::ItemMask::Image;
    fold.kind = CGridCtrl::CellKind::Expander;
    fold.format = CGridCell::DefaultFormat;
    // Version rows keep this -1; FillGroup sets a picture only on a page's own row.
    fold.image = -1;
    m_grid->SetColumnTemplate(kFoldColumn, fold);
    CGridCtrl::ItemInfo title = fold;
    title.kind = CGridCtrl::CellKind::Text;
    m_grid->SetColumnTemplate(kTitleColumn, title);
    m_grid->SetItemText(0, kFoldColumn, QString());
    m_grid->SetItemText(0, kTitleColumn, QStringLiteral("Group/Version"));

    // Only the fold boxes are for the user to change, each with one click.
    m_grid->EditingEnabled = true;
    m_grid->EditOnClick = true;
    m_grid->RowMode = true;
    m_grid->SingleSelection = false;
    m_grid->GridLines = 1;
    m_grid->HeaderClickEnabled = false;
    m_grid->ColumnResizeAllowed = false;
    m_grid->FocusFrameHidden = true;
    m_grid->FillEmptyArea = true;
    m_grid->SetImageList(m_images);
    m_grid->AutoSizeColumn(kFoldColumn);
    m_grid->SetFillColumn(kTitleColumn);
    // The heading and the fold column are kept but sized to 0, so that row and column numbers mean
    // the same in both modes.
    if (m_mode == kModeGroupsOnly) {
        m_grid->SetRowHeight(0, 0);
        m_grid->SetColumnWidth(kFoldColumn, 0);
    }
    m_grid->SetRedraw(true, true);

    // Connected last, so that what the grid notifies during the set-up does not reach
    // OnGridNotify.
    connect(m_grid, &CGridCtrl::notify, this, [this](const CGridCtrl::NotifyRecord& record) { OnGridNotify(record); });
}

void CGroupsListCtl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_grid->setGeometry(0, 0, event->size().width(), event->size().height());
}

// The pointer leads into m_items and holds only until the row's item is erased, which both
// AttachItem and the deletion of the row do.
const CGroupsListCtl::RowItem* CGroupsListCtl::GetRowItem(int row) const
{
    if (row < m_grid->GetFixedRowCount() || row >= m_grid->GetRowCount(false))
        return nullptr;
    const oleauto::Variant data = m_grid->GetRowData(row);
    if (data.vt() != VT_I4)
        return nullptr;
    const auto item = m_items.find(data.get().lVal);
    return item == m_items.end() ? nullptr : &item->second;
}

void CGroupsListCtl::AttachItem(int row, RowItem item)
{
    const oleauto::Variant old = m_grid->GetRowData(row);
    // A refilled row gets a new item under a new number. The old item has to go, or m_items would
    // keep an entry that no row points to.
    if (old.vt() == VT_I4)
        m_items.erase(old.get().lVal);
    const std::int32_t number = m_nextItem++;
    m_items.emplace(number, std::move(item));
    m_grid->SetRowData(row, oleauto::Variant(number));
}

int CGroupsListCtl::TakeRow(RowIndex& index, const CObjectID& group, std::int32_t version)
{
    // Version 0 stands for the page's own row. A row that is taken leaves the index, so what
    // remains there after the fill is what FillRows deletes.
    const auto found = index.find(RowKey(group, version));
    // New rows go to the end, which keeps the row numbers still in the index right.
    if (found == index.end())
        return m_grid->InsertRow(QString());
    const int row = found->second;
    index.erase(found);
    return row;
}

void CGroupsListCtl::Clear()
{
    m_grid->DeleteNonFixedRows();
}

void CGroupsListCtl::Fill(CTheDocument& document)
{
    // FillRows turns drawing on again when it succeeds, the handler below when it throws.
    m_grid->SetRedraw(false);
    try {
        FillRows(document);
    } catch (...) {
        // The rows filled so far stay, and so that they show the list draws again.
        m_grid->SetRedraw(true, true);
        throw;
    }
}

void CGroupsListCtl::FillRows(CTheDocument& document)
{
    RowIndex index;
    for (int row = m_grid->GetFixedRowCount(); row < m_grid->GetRowCount(false); ++row) {
        if (const RowItem* item = GetRowItem(row))
            index.emplace(RowKey(item->GroupID, item->Version), row);
    }
    for (const CObjectID& group : document.GetGroups())
        FillGroup(document, group, index);

    // What is left belongs to pages and versions that went; the bottom row goes first so
    // that the numbers of the rows above stay right.
    std::vector<int> gone;
    for (const auto& entry : index)
        gone.push_back(entry.second);
    std::sort(gone.begin(), gone.end(), std::greater<int>());
    bool selectionLost = false;
    for (const int row : gone) {
        // Asked before the deletion, as afterwards the number may belong to another row. The owner
        // is told at the end, when the rows are sorted and their numbers final.
        selectionLost = selectionLost || m_grid->IsRowSelected(row);
        m_grid->DeleteRow(row);
    }

    // Appended rows stand at the bottom until this sort puts the versions under their page;
    // OnFoldChanged relies on that order.
    m_grid->SortRowsWith([this, &document](int a, int b, qintptr) { return CompareRows(a, b, document); }, true, 0);
    // In the groups-only mode, sizing the column could undo the width of 0 it got in SetUpGrid.
    if (m_mode != kModeGroupsOnly)
        m_grid->AutoSizeColumn(kFoldColumn);
    m_grid->SetRedraw(true, true);
    update();
    if (selectionLost)
        ReportSelection();
}

void CGroupsListCtl::FillGroup(CTheDocument& document, const CObjectID& group, RowIndex& index)
{
    const GroupInfo info = document.GetGroupInfo(group);
    const CGroupVersions versions = document.GetGroupVersions(group);
    const CGroupNames names = document.GetGroupNames(group);
    QString text = document.GetGroupTitle(group);
    if (!info.second.isEmpty())
        text += QStringLiteral(" - [") + info.second + QLatin1Char(']');

    const int row = TakeRow(index, group, 0);
    m_grid->SetItemText(row, kTitleColumn, text);
    m_grid->SetItemReadOnly(row, kTitleColumn);
    m_grid->SetItemImage(row, kTitleColumn, GetGroupNamesState(names));
    m_grid->SetItemBkColour(row, kFoldColumn, QColor(0xE0, 0xE0, 0xE0));
    const auto itemOf = [&group](const CGroupVersion& version, std::int32_t number, std::int32_t position) {
        return RowItem{group,   version.Code,         version.Description, version.PageLayout, version.NameFormat,
                       version.ExcludeOnline, number, position};
    };
    // The page's own row takes version 0 and position -1, which tells it from the versions, whose
    // positions start at 0.
    AttachItem(row, itemOf(versions.Default, 0, -1));

    QFont bold = m_grid->GetItemFont(row, kTitleColumn);
    bold.setWeight(QFont::Bold);
    m_grid->SetItemFont(row, kTitleColumn, bold);

    // The fold cell is empty for a page without versions and otherwise holds a bool, true when
    // open. A refill keeps the bool, so an open page stays open. A page that gets its first
    // version starts closed, and one that loses its last version loses the box.
    const oleauto::Variant fold = m_grid->GetItemValue(row, kFoldColumn);
    bool expanded = fold.vt() == VT_BOOL && fold.get().boolVal != VARIANT_FALSE;
    if (versions.Order.empty() && fold.vt() != VT_EMPTY)
        m_grid->SetItemValue(row, kFoldColumn, oleauto::Variant());
    if (!versions.Order.empty() && fold.vt() == VT_EMPTY) {
        m_grid->SetItemValue(row, kFoldColumn, oleauto::Variant(false));
        expanded = false;
    }
    for (std::size_t i = 0; i < versions.Order.size(); ++i) {
        const std::int32_t number = versions.Order[i];
        const CGroupVersion version = versions.GetVersion(number);
        const int versionRow = TakeRow(index, group, number);
        m_grid->SetItemText(versionRow, kTitleColumn, version.Code);
        m_grid->SetItemReadOnly(versionRow, kTitleColumn);
        AttachItem(versionRow, itemOf(version, number, std::int32_t(i)));
        m_grid->SetRowHeight(versionRow, expanded ? m_grid->GetDefaultRowHeight() : 0);
    }
}

int CGroupsListCtl::CompareRows(int a, int b, CTheDocument& document) const
{
    const RowItem* first = GetRowItem(a);
    const RowItem* second = GetRowItem(b);
    if (!first || !second)
        return 0;
    // Within a page the position decides: -1 comes before 0, 1 and 2, so the page's row heads its
    // versions.
    if (first->GroupID == second->GroupID)
        return CompareNumbers(first->Index, second->Index);
    const int titles = document.GetGroupTitle(first->GroupID)
                           .compare(document.GetGroupTitle(second->GroupID), Qt::CaseInsensitive);
    if (titles != 0)
        return titles;
    // Pages with equal titles are told apart by their ids. Were they a tie, their rows could mix,
    // and OnFoldChanged would reach the versions of the wrong page.
    if (first->GroupID < second->GroupID)
        return -1;
    return second->GroupID < first->GroupID ? 1 : 0;
}

void CGroupsListCtl::OnGridNotify(const CGridCtrl::NotifyRecord& record)
{
    switch (record.hdr.code) {
    case CGridCtrl::GN_ROWDELETING: {
        // The row's data still leads to its item here; erasing it keeps m_items in step with the
        // grid.
        const oleauto::Variant data = m_grid->GetRowData(record.row);
        if (data.vt() == VT_I4)
            m_items.erase(data.get().lVal);
        break;
    }
    case CGridCtrl::GN_ENDEDIT:
        if (record.column == kFoldColumn)
            OnFoldChanged(record.row);
        break;
    case CGridCtrl::GN_SELCHANGED:
        ReportSelection();
        break;
    case NM_DBLCLK:
        if (m_owner && record.row >= m_grid->GetFixedRowCount() && record.column == kTitleColumn)
            m_owner->OnGroupDoubleClicked();
        break;
    default:
        break;
    }
}

void CGroupsListCtl::OnFoldChanged(int row)
{
    const oleauto::Variant fold = m_grid->GetItemValue(row, kFoldColumn);
    const bool expanded = fold.vt() == VT_BOOL && fold.get().boolVal != VARIANT_FALSE;
    // The versions of the page are the rows below it, down to the next row with version 0 or the
    // end of the grid.
    for (int next = row + 1; next < m_grid->GetRowCount(false); ++next) {
        const RowItem* item = GetRowItem(next);
        if (!item || item->Version == 0)
            break;
        m_grid->SetRowHeight(next, expanded ? m_grid->GetDefaultRowHeight() : 0);
    }
}

void CGroupsListCtl::SelectGroups(const std::vector<CObjectID>& groups)
{
    for (int row = m_grid->GetFixedRowCount(); row < m_grid->GetRowCount(false); ++row) {
        const RowItem* item = GetRowItem(row);
        // Position -1 picks the page's own row alone, so its versions are deselected even when the
        // page is among the groups.
        m_grid->SetRowSelected(row, item && item->Index == -1
                                        && std::find(groups.begin(), groups.end(), item->GroupID) != groups.end());
    }
}

void CGroupsListCtl::ReportSelection()
{
    if (!m_owner)
        return;
    GroupVersionRefs selected;
    for (int row = m_grid->GetNextSelectedRow(-1); row >= 0; row = m_grid->GetNextSelectedRow(row)) {
        if (m_grid->GetRowHeight(row) == 0)
            continue;
        if (const RowItem* item = GetRowItem(row))
            selected.push_back(GroupVersionRef{item->GroupID, item->Version});
    }
    m_owner->OnGroupsSelected(std::move(selected));
}
