/*
 * Turns a grid into a one-column list whose rows carry a text key. AddItem stores the key twice:
 * as row data, from which KeyOfRow answers when the selection changes, and in m_keyIndex, which
 * FindKey searches. AllowNotify translates the grid's notifications into calls on the owner, made
 * before it returns.
 */
#include "shell/controls/buttonlistctl.h"

#include "shell/controls/dialogunits.h"
#include "shell/controls/drawtext.h"
#include "shell/controls/nmhdr.h"

#include "oleauto/bstr.h"
#include "oleauto/variantvalue.h"

#include <QFont>

CButtonListCtlOwner::~CButtonListCtlOwner() = default;

void CButtonListCtlOwner::OnButtonListSelChanged(CButtonListCtl&, const QString&) {}

void CButtonListCtlOwner::OnButtonListClick(CButtonListCtl&) {}

void CButtonListCtlOwner::OnButtonListDblClk(CButtonListCtl&) {}

CButtonListCtl::CButtonListCtl(CButtonListCtlOwner* owner, QWidget* parent)
    : CGridCtrl(parent)
    , m_owner(owner)
{
    SetUpList();
}

void CButtonListCtl::SetUpList()
{
    EditingEnabled = false;
    RowMode = true;
    SingleSelection = true;
    GridLines = 1;
    FocusFrameHidden = true;
    SetColumnCount(1);
    SetFillColumn(0);
    // Sizes in dialog units, so the list grows with the dialog font; each cut to whole pixels.
    const int unitHeight = DialogBaseUnits().height();
    ItemInfo cellTemplate;
    cellTemplate.mask = ItemMask::Format | ItemMask::Font;
    cellTemplate.format = DT_VCENTER | DT_SINGLELINE;
    QFont font;
    // With a unit height of 16 the font is 15 pixels high and the row below 22; the lower bound of
    // 1 is there because a pixel size must be positive.
    font.setPixelSize(std::max(1, static_cast<int>(unitHeight * 7.5 / 8)));
    font.setBold(true);
    cellTemplate.font = font;
    SetColumnTemplate(0, cellTemplate);
    SetDefaultRowHeight(unitHeight * 11 / 8);
    viewport()->update();
}

int CButtonListCtl::AddItem(const QString& key, const QString& text, bool select)
{
    const int row = InsertRow(text, -1);
    if (row < 0)
        return row;
    // The key goes onto the row before the row is selected, because a selection notice takes its
    // key from the row data.
    SetRowData(row, oleauto::Variant(key));
    SetItemEllipsis(row, 0, m_ellipsis);
    if (select)
        SetRowSelected(row, true);
    // Holds the row number as of now, so anything that moves or deletes single rows must bring the
    // index up to date. With a repeated key the earlier row stays in the list but FindKey no
    // longer returns it.
    m_keyIndex[key] = row;
    return row;
}

void CButtonListCtl::RemoveAll()
{
    m_keyIndex.clear();
    DeleteNonFixedRows();
}

int CButtonListCtl::FindKey(const QString& key) const
{
    const auto found = m_keyIndex.find(key);
    return found == m_keyIndex.end() ? -1 : found->second;
}

QString CButtonListCtl::KeyOfRow(int row) const
{
    if (row < 0)
        return QString();
    oleauto::Variant key = GetRowData(row);
    // AddItem stores text, so the conversion matters only for row data set in another way; it
    // works on the local copy.
    if (key.vt() != VT_BSTR) {
        // A key that is no text is a fault of the caller: it is not passed over as empty.
        const HRESULT hr = key.ChangeType(VT_BSTR);
        if (FAILED(hr))
            throw oleauto::VariantError(hr);
    }
    return oleauto::ToQString(key.get().bstrVal);
}

bool CButtonListCtl::AllowNotify(NotifyRecord& record, qintptr* result)
{
    // Without an owner the notification is still swallowed, with the same result.
    if (m_owner) {
        switch (record.hdr.code) {
        case GN_ROWSELCHANGED:
            m_owner->OnButtonListSelChanged(*this, KeyOfRow(record.row));
            break;
        case NM_CLICK:
            m_owner->OnButtonListClick(*this);
            break;
        case NM_DBLCLK:
            m_owner->OnButtonListDblClk(*this);
            break;
        default:
            break;
        }
    }
    if (result)
        *result = 0;
    return false;
}
