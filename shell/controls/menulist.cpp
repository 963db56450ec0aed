/*
 * Draws a framed box with the current choice and offers all choices in a menu on a left click. The
 * current choice is a copy kept apart from m_items, so inserting or sorting leaves it alone.
 * Values are looked up with VariantsEqual. A choice from the menu goes through SetValue as well
 * and then emits notify, which a plain SetValue call does not.
 */
#include "shell/controls/menulist.h"

#include "shell/controls/dialogitem.h"
#include "shell/controls/drawtext.h"

#include "oleauto/changetype.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QWheelEvent>

#include <algorithm>
#include <cstring>

namespace {

// QColor takes a QRgb as opaque, so the zero top byte does no harm.
constexpr QRgb FrameColour = 0x404040;
constexpr QRgb EnabledFill = 0xFFFFFF;
constexpr QRgb DisabledFill = 0xC2C2C2;
constexpr unsigned TextFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;

// The VT_INT value the int form of the calls stands for.
oleauto::Variant IntValue(int value)
{
    // The type matters for lookups: VariantsEqual finds an int only among values stored as VT_INT,
    // not as VT_I4.
    oleauto::Variant variant;
    variant.Receive()->vt = VT_INT;
    variant.ptr()->intVal = value;
    return variant;
}

// Equal means the same type and the same value; texts compare character for character,
// interfaces and references by identity.

bool VariantsEqual(const VARIANT& a, const VARIANT& b)
{
    if (a.vt != b.vt)
        return false;
    // byref shares its storage with the array pointer, so two separate arrays with the same
    // contents are unequal.
    if (a.vt & (VT_ARRAY | VT_BYREF))
        return a.byref == b.byref;
    switch (a.vt) {
    case VT_EMPTY:
    case VT_NULL:
        return true;
    case VT_BSTR:
        return oleauto::ToStringView(a.bstrVal) == oleauto::ToStringView(b.bstrVal);
    case VT_DISPATCH:
    case VT_UNKNOWN:
        return a.punkVal == b.punkVal;
    // Compared as numbers, not bytes: 0.0 equals -0.0, and a NaN equals nothing, itself included.
    case VT_R4:
        return a.fltVal == b.fltVal;
    case VT_R8:
    case VT_DATE:
        return a.dblVal == b.dblVal;
    default:
        // Only the type's own size is compared, since the rest of the union may hold leftovers.
        return std::memcmp(&a.llVal, &b.llVal, oleauto::SizeOfType(a.vt)) == 0;
    }
}

} // namespace

CMenuList::CMenuList(QWidget* parent)
    : QWidget(parent)
{
    // Like the dialog control it stands for: reached with Tab, not focused by a click.
    setFocusPolicy(Qt::TabFocus);
    // paintEvent fills the whole widget, so Qt need not erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CMenuList::~CMenuList() = default;

void CMenuList::AddItem(const oleauto::Variant& value, const QString& text, bool makeCurrent)
{
    InsertItem(static_cast<int>(m_items.size()), value, text, makeCurrent);
}

void CMenuList::AddItem(int value, const QString& text, bool makeCurrent)
{
    AddItem(IntValue(value), text, makeCurrent);
}

void CMenuList::InsertItem(int position, const oleauto::Variant& value, const QString& text, bool makeCurrent)
{
    Item item{value, text};
    // A position out of range is moved to the nearest end: with three items, -5 gives 0 and 10
    // gives 3. The max comes before the cast, because a negative number would turn into a huge one
    // and append the item.
    const auto at = std::clamp<std::size_t>(static_cast<std::size_t>(std::max(position, 0)), 0, m_items.size());
    m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(at), item);
    // sizeHint depends on the widest text, so the layout has to ask again.
    updateGeometry();
    if (makeCurrent)
        MakeCurrent(item);
}

void CMenuList::RemoveAll()
{
    m_items.clear();
    // The current choice is a copy and would outlive the items, so it is cleared separately.
    m_current = Item();
    m_hasCurrent = false;
    updateGeometry();
    update();
}

void CMenuList::SetValue(const oleauto::Variant& value)
{
    // The first match wins. A value no item has leaves the current choice as it was, except
    // VT_EMPTY, which clears it.
    const auto match = std::find_if(m_items.begin(), m_items.end(),
                                    [&](const Item& item) { return VariantsEqual(item.value.get(), value.get()); });
    if (match != m_items.end()) {
        MakeCurrent(*match);
        update();
    } else if (value.vt() == VT_EMPTY) {
        m_current = Item();
        m_hasCurrent = false;
        update();
    }
}

void CMenuList::SetValue(int value)
{
    SetValue(IntValue(value));
}

oleauto::Variant CMenuList::GetValue() const
{
    return m_hasCurrent ? m_current.value : oleauto::Variant();
}

int CMenuList::GetValueInt() const
{
    const oleauto::Variant value = GetValue();
    // Other types are converted, and a failed conversion throws. With no current choice the value
    // is VT_EMPTY, which converts to 0.
    if (value.vt() == VT_INT)
        return value.get().intVal;
    oleauto::Variant converted;
    const HRESULT hr = VariantChangeType(converted.Receive(), value.ptr(), 0, VT_INT);
    if (FAILED(hr))
        throw oleauto::VariantError(hr);
    return converted.get().intVal;
}

QString CMenuList::GetTextOf(const oleauto::Variant& value) const
{
    for (const Item& item : m_items) {
        if (VariantsEqual(item.value.get(), value.get()))
            return item.text;
    }
    return QString();
}

void CMenuList::SortItems()
{
    // std::sort is not stable, so texts that differ only in case may end up in either order.
    std::sort(m_items.begin(), m_items.end(), [](const Item& a, const Item& b) {
        return QString::compare(a.text, b.text, Qt::CaseInsensitive) < 0;
    });
}

void CMenuList::MakeCurrent(const Item& item)
{
    m_current = item;
    m_hasCurrent = true;
}

QAction* CMenuList::ExecMenu(QMenu& menu, const QPoint& globalPosition)
{
    // Blocks until the menu closes; the result is null when it was dismissed.
    return menu.exec(globalPosition);
}

void CMenuList::PopupMenu()
{
    // With a single choice that is current already there is nothing to choose.
    if (m_items.size() == 1 && m_hasCurrent)
        return;
    QMenu menu(this);
    for (std::size_t index = 0; index < m_items.size(); ++index) {
        QAction* action = menu.addAction(m_items[index].text);
        action->setData(static_cast<int>(index));
        action->setCheckable(true);
        // Items that share the current value are all ticked.
        action->setChecked(m_hasCurrent && VariantsEqual(m_items[index].value.get(), m_current.value.get()));
    }
    const QAction* chosen = ExecMenu(menu, mapToGlobal(QPoint(1, 1)));
    if (!chosen)
        return;
    const auto index = static_cast<std::size_t>(chosen->data().toInt());
    // The menu runs an event loop in which the items can change, so the index is checked again.
    if (index >= m_items.size())
        return;
    // Through the value, so that of several choices with one value the first becomes current.
    SetValue(oleauto::Variant(m_items[index].value));
    // Sent after SetValue, so a receiver can already read the new choice; picking the current one
    // again also sends it.
    if (parentWidget())
        emit notify(NMHDR{this, DialogItemId(this), NotifyChoice});
}

QSize CMenuList::sizeHint() const
{
    // One pixel of frame at the left and top, two at the right and bottom, and a little
    // space either side of the text.
    constexpr int kFrame = 3;
    constexpr int kPadding = 8;
    const QFontMetrics metrics(font());
    // Room for two digits is the least width, even with no items.
    int widest = metrics.horizontalAdvance(QStringLiteral("00"));
    for (const Item& item : m_items)
        widest = std::max(widest, metrics.horizontalAdvance(item.text));
    // A widest text of 40 and a font height of 15 give 51 by 21.
    return {widest + kFrame + kPadding, metrics.height() + kFrame + 3};
}

QSize CMenuList::minimumSizeHint() const
{
    return sizeHint();
}

void CMenuList::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The frame is what the inner fill leaves uncovered: at width 51 that fill spans columns 1 to
    // 48, leaving 0, 49 and 50.
    painter.fillRect(rect(), QColor(FrameColour));
    // One pixel of frame at the top and left, two at the right and bottom.
    const QRect inner(QPoint(1, 1), QPoint(width() - 3, height() - 3));
    painter.fillRect(inner, QColor(isEnabled() ? EnabledFill : DisabledFill));
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = inner;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
    if (m_hasCurrent) {
        painter.setFont(font());
        painter.setPen(Qt::black);
        DrawTextWithFlags(painter, inner, m_current.text, TextFormat);
    }
}

void CMenuList::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        PopupMenu();
}

void CMenuList::keyPressEvent(QKeyEvent* event)
{
    // The arrows would step a list box; here they do nothing, and go nowhere else either.
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CMenuList::wheelEvent(QWheelEvent* event)
{
    // Accepting it keeps the wheel from scrolling a surrounding view.
    event->accept();
}

void CMenuList::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // The focus rectangle is drawn only while the widget has the focus.
    update();
}

void CMenuList::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

void CMenuList::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The fill colour depends on the enabled state.
    if (event->type() == QEvent::EnabledChange)
        update();
}

// True reads the list into value, false sets the list from it. If GetValueInt throws, value is
// unchanged.
void DDX_MenuList(bool saveAndValidate, CMenuList& list, int& value)
{
    if (saveAndValidate)
        value = list.GetValueInt();
    else
        list.SetValue(value);
}
