/*
 * Shows one composite in a widget and keeps its layout, item list and selection in step with the
 * engine object. SetImage subscribes to the object's changes, which come back through the event
 * sink to OnImageChanged. From there the order is fixed: the size is read, RecalcLayout places the
 * composite in the widget, GetTopLevelItems parses it against that layout, and RebindSelection
 * carries the selection over to the new items. Engine failures travel as exceptions and are caught
 * where the engine or a destructor could not take them.
 */
#include "images/composite/imagecompositectrl.h"

#include "com/connectionpoint.h"
#include "com/errorinfo.h"
#include "com/sameobject.h"
#include "images/composite/compositecursors.h"
#include "images/composite/compositelog.h"
#include "images/composite/imagecompositectrl_p.h"
#include "images/composite/imagecompositectrluser.h"
#include "designengine/engineobject.h"
#include "foundation/errors/capturedexception.h"
#include "foundation/graphics/designersettings.h"
#include "imaging/units.h"
#include "oleauto/variantvalue.h"
#include "render/rendercontext.h"
#include "shell/dialogfont.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

using qyvImage::DeviceRect;
using qyvImage::TQyvFrame;
using qyvImage::TQyvPoint;
using qyvImage::TQyvSize;

namespace composite {

std::int32_t ItemCount(IImageItemCollection* items)
{
    std::int32_t count = 0;
    ThrowIfComFailed(items ? items->GetCount(&count) : E_POINTER);
    return count;
}

// A call that succeeds but hands back no object is treated as a failure too, so callers use the
// result without a null check.
ComPtr<IImageParseItem> ItemAt(IImageItemCollection* items, std::int32_t index)
{
    if (!items)
        ThrowComError(E_POINTER);
    ComPtr<IUnknown> unknown;
    ThrowIfComFailed(items->GetItem(oleauto::Variant(index).get(), unknown.ReleaseAndGetAddressOf()));
    if (!unknown)
        ThrowComError(E_POINTER);
    ComPtr<IImageParseItem> item;
    ThrowIfComFailed(unknown->QueryInterface(IID_IImageParseItem, reinterpret_cast<void**>(item.ReleaseAndGetAddressOf())));
    return item;
}

// Only a failed call throws; an item that reports success without an object yields null, which
// PlacementOf checks for.
ComPtr<IUnknown> ObjectOf(IImageParseItem* item)
{
    if (!item)
        ThrowComError(E_POINTER);
    ComPtr<IUnknown> object;
    ThrowIfComFailed(item->GetObject(object.ReleaseAndGetAddressOf()));
    return object;
}

// A null result is no error: it marks the top of the chain, where SameChain stops walking and
// DeleteSelection finds nothing to remove from.
ComPtr<IImageParseItem> ParentOf(IImageParseItem* item)
{
    if (!item)
        ThrowComError(E_POINTER);
    ComPtr<IImageParseItem> parent;
    ThrowIfComFailed(item->GetParent(parent.ReleaseAndGetAddressOf()));
    return parent;
}

namespace {

TQyvFrame ReadItemFrame(IImageParseItem* item, HRESULT (IImageParseItem::*read)(TQyvFrame*))
{
    if (!item)
        ThrowComError(E_POINTER);
    TQyvFrame frame;
    ThrowIfComFailed((item->*read)(&frame));
    return frame;
}

} // namespace

TQyvFrame FrameOf(IImageParseItem* item)
{
    return ReadItemFrame(item, &IImageParseItem::GetFrame);
}

TQyvFrame DeviceFrameOf(IImageParseItem* item)
{
    return ReadItemFrame(item, &IImageParseItem::GetDeviceFrame);
}

QRect DeviceRectOf(IImageParseItem* item)
{
    return ToQRect(DeviceFrameOf(item).BoundingFrame().ToRect());
}

// The query's result is left unread on purpose of the return value: an object that does not offer
// IDesignPage gives null, and the caller decides what that means.
ComPtr<IDesignPage> PlacementOf(IImageParseItem* parent)
{
    ComPtr<IDesignPage> placement;
    const ComPtr<IUnknown> object = ObjectOf(parent);
    if (object)
        object->QueryInterface(IID_IDesignPage, reinterpret_cast<void**>(placement.ReleaseAndGetAddressOf()));
    return placement;
}

// Built from width and height because QRect counts its right and bottom as the last pixel inside,
// while DeviceRect's lie just past it. Left 10 and right 30 give a width of 20, and QRect::right()
// is then 29.
QRect ToQRect(const DeviceRect& rect)
{
    return QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

DeviceRect ToDeviceRect(const QRect& rect)
{
    // Adds the width to x rather than asking for right(), which would lose a pixel on each trip
    // between the two types.
    return DeviceRect{rect.x(), rect.y(), rect.x() + rect.width(), rect.y() + rect.height()};
}

bool IsEmpty(const DeviceRect& rect)
{
    return rect.right <= rect.left || rect.bottom <= rect.top;
}

bool HasArea(const TQyvSize& size)
{
    return size.first > 0.0 && size.second > 0.0 && std::isfinite(size.first) && std::isfinite(size.second);
}

// Remembers the flag's former value instead of assuming false, so a guard inside another one does
// not end the outer one early.
OwnChange::OwnChange(bool& flag)
    : m_flag(flag)
    , m_previous(flag)
{
    m_flag = true;
}

OwnChange::~OwnChange()
{
    // Runs on exceptions as well, so a failed engine call cannot leave the control deaf to later
    // changes.
    m_flag = m_previous;
}

} // namespace composite

using namespace composite;

namespace {

// The size the control keeps while it shows nothing.
constexpr TQyvSize kNoImageSize{qyvImage::kUnitRelative, 1.0, 1.0, 0.0};

std::optional<QPoint> ScreenResolution()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return std::nullopt;
    return QPoint(qRound(screen->logicalDotsPerInchX()), qRound(screen->logicalDotsPerInchY()));
}

int Width(const DeviceRect& rect)
{
    return rect.right - rect.left;
}

int Height(const DeviceRect& rect)
{
    return rect.bottom - rect.top;
}

// Whether two items stand for the same objects all the way up to the composite.
bool SameChain(IImageParseItem* a, IImageParseItem* b)
{
    // Comparing the parents too keeps apart items that show the same object under different
    // parents. Both chains must also end together: an item one level deeper than the other is no
    // match.
    ComPtr<IImageParseItem> left(a);
    ComPtr<IImageParseItem> right(b);
    while (left && right) {
        if (!SameObject(ObjectOf(left.Get()).Get(), ObjectOf(right.Get()).Get()))
            return false;
        left = ParentOf(left.Get());
        right = ParentOf(right.Get());
    }
    return !left && !right;
}

// Gives null both for an object without connection points and for one without this event. SetImage
// refuses a new composite on null, but lets an old one go without unsubscribing.
ComPtr<IConnectionPoint> ChangePointOf(IUnknown* image)
{
    ComPtr<IConnectionPointContainer> container;
    ComPtr<IConnectionPoint> point;
    if (SUCCEEDED(image->QueryInterface(IID_IConnectionPointContainer,
                                        reinterpret_cast<void**>(container.ReleaseAndGetAddressOf()))))
        container->FindConnectionPoint(qyvImage::IID_IImageEvents, point.ReleaseAndGetAddressOf());
    return point;
}

} // namespace

HRESULT CImageCompositeCtrl::XImageEventsSink::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    if (riid == IID_IUnknown || riid == qyvImage::IID_IImageEvents) {
        *ppv = static_cast<qyvImage::IImageEvents*>(this);
        // No count is taken here: the sink is part of the control and lives just as long, so the
        // subscription has to end before the control does.
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

HRESULT CImageCompositeCtrl::XImageEventsSink::OnChange()
{
    // The engine cannot take the control's exceptions back; a failure here is logged and
    // the next change or layout starts afresh.
    try {
        m_control.OnImageChanged();
    } catch (...) {
        qCWarning(lcComposite) << "the composite's change could not be shown:" << DescribeCurrentException();
        return E_FAIL;
    }
    return S_OK;
}

CImageCompositeCtrl::CImageCompositeCtrl(CImageCompositeCtrlUser* user, QWidget* parent, bool clientEdge)
    : QWidget(parent)
    , m_user(user)
    , m_clientEdge(clientEdge)
    , m_arrowCursor(MakeCompositeArrowCursor())
    , m_createCursor(MakeCompositeCreateCursor())
    , m_resolution(ScreenResolution)
{
    // Everything is painted here, the background included, and keys and the cursor follow
    // the mouse without a button held.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(m_arrowCursor);
    MakeRulerFont();
}

CImageCompositeCtrl::~CImageCompositeCtrl()
{
    // Letting the composite go ends its subscription to the sink. The engine calls inside can
    // throw, and an exception leaving a destructor would end the program.
    try {
        SetImage(nullptr);
    } catch (...) {
        qCWarning(lcComposite) << "the composite could not be let go:" << DescribeCurrentException();
    }
}

void CImageCompositeCtrl::SetDisplayResolution(DisplayResolution resolution)
{
    // The new source has to be in place first, since the font and the layout both ask for the
    // resolution through DisplayDpi.
    m_resolution = std::move(resolution);
    MakeRulerFont();
    RecalcLayout(true);
}

void CImageCompositeCtrl::MakeRulerFont()
{
    const std::optional<QPoint> dpi = DisplayDpi();
    m_rulerFont = QFont(GetDialogFontName());
    m_rulerFont.setStyleHint(QFont::SansSerif);
    m_rulerFont.setWeight(QFont::Normal);
    // A tenth of the vertical dpi: 96 gives 9 pixels, the same as without a display. The lower
    // bound of 1 is there because QFont takes only sizes above zero.
    m_rulerFont.setPixelSize(std::max(1, dpi ? dpi->y() / 10 : 9));
}

std::optional<QPoint> CImageCompositeCtrl::DisplayDpi() const
{
    return m_resolution ? m_resolution() : std::nullopt;
}

// Replaces the composite, or clears it for null. An object that is no IDesignElement counts as
// null, while other query failures throw before anything has changed.
void CImageCompositeCtrl::SetImage(IUnknown* image)
{
    ComPtr<IDesignElement> next;
    if (image) {
        const HRESULT hr = image->QueryInterface(IID_IDesignElement, reinterpret_cast<void**>(next.ReleaseAndGetAddressOf()));
        if (hr != E_NOINTERFACE)
            ThrowIfComFailed(hr);
    }
    // The same composite again, or null while empty, keeps the selection and the subscription as
    // they are.
    if (next.Get() == m_image.Get() || (next && SameObject(next.Get(), m_image.Get())))
        return;
    ClearSelection();
    if (m_image) {
        if (const ComPtr<IConnectionPoint> point = ChangePointOf(m_image.Get()); point && m_cookie != 0)
            point->Unadvise(m_cookie);
        m_cookie = 0;
        m_size = kNoImageSize;
        m_image.Reset();
    }
    m_items.Reset();
    if (next) {
        // Whatever can fail for the new composite comes before m_image is set, so a throw here
        // leaves the control without a composite instead of half attached to one.
        PageExtent extent;
        ThrowIfComFailed(next->GetExtent(&extent));
        const ComPtr<IConnectionPoint> point = ChangePointOf(next.Get());
        if (!point)
            ThrowComError(E_NOINTERFACE);
        ThrowIfComFailed(point->Advise(&m_sink, &m_cookie));
        m_size = TQyvSize{extent.unit, extent.width, extent.height, extent.extra};
        m_image = next;
    }
    m_cutMarks.Reset();
    RecalcLayout(true);
    // Listed last because the items are parsed against m_layout, which RecalcLayout has just
    // worked out.
    if (m_image)
        m_items = GetTopLevelItems();
}

// Asks the engine anew each time. m_size holds the size last taken over, and OnImageChanged
// compares the two to see whether the layout must follow.
TQyvSize CImageCompositeCtrl::ReadSize() const
{
    if (!m_image)
        ThrowComError(E_POINTER);
    PageExtent extent;
    ThrowIfComFailed(m_image->GetExtent(&extent));
    return TQyvSize{extent.unit, extent.width, extent.height, extent.extra};
}

RenderContext CImageCompositeCtrl::GetRenderContext() const
{
    RenderContext context;
    InitRenderContext(context, m_layout.layout);
    if (m_size.unit != qyvImage::kUnitRelative) {
        // A frame is given by its centre and its size, so a composite of 8 by 6 has its centre at
        // 4, 3.
        const TQyvFrame frame{m_size.unit, m_size.first / 2, m_size.second / 2, m_size.first, m_size.second, 0.0};
        context.unitFrame = frame;
        context.mapping.Init(frame, m_layout.layout);
    } else {
        // A relative composite has no length of its own: it is laid out in the layout's pixels.
        const double width = Width(m_layout.layout);
        const double height = Height(m_layout.layout);
        context.mapping.Init(TQyvFrame{qyvImage::kUnitAbstract, width / 2, height / 2, width, height, 0.0},
                             m_layout.layout);
        // The size acts as a factor here: in a layout of 400 by 300 pixels a relative size of 1 by
        // 0.5 gives a frame of 400 by 150 about the centre 200, 150.
        context.unitFrame = TQyvFrame{qyvImage::kUnitAbstract, width / 2, height / 2, width * m_size.first,
                                      height * m_size.second, 0.0};
    }
    return context;
}

ComPtr<IImageItemCollection> CImageCompositeCtrl::GetTopLevelItems() const
{
    if (!m_image)
        return {};
    try {
        // The value is not used; the call throws when the extent cannot be read, which ends in the
        // handler below and gives no list.
        ReadSize();
        const RenderContext context = GetRenderContext();
        ComPtr<IImageItemCollection> items
            = MakeEngineObject<IImageItemCollection>(CLSID_ImageItemCollection, IID_IImageItemCollection);
        ComPtr<IImageParse> parse;
        ThrowIfComFailed(m_image->QueryInterface(IID_IImageParse, reinterpret_cast<void**>(parse.ReleaseAndGetAddressOf())));
        ThrowIfComFailed(parse->Parse(context.mapping, context.unitFrame, ParseParameters{},
                                      kParseTopLevel | kParseDeviceFrames, items.Get()));
        // Only the composite and what it places directly can be selected and edited here.
        for (std::int32_t index = 0; index < ItemCount(items.Get());) {
            // The index moves on only past items that stay, and the count is read again each
            // round, because a removal shortens the list. An item without a parent is kept as
            // well: that is the composite itself.
            const ComPtr<IImageParseItem> parent = ParentOf(ItemAt(items.Get(), index).Get());
            if (parent && !SameObject(ObjectOf(parent.Get()).Get(), m_image.Get()))
                ThrowIfComFailed(items->RemoveItem(oleauto::Variant(index).get()));
            else
                ++index;
        }
        return items;
    } catch (...) {
        qCWarning(lcComposite) << "the composite's elements cannot be listed:" << DescribeCurrentException();
    }
    return {};
}

// Swaps the selected items for their counterparts in the new list, since every parse makes its own
// items. The result says whether there was a selection to carry over, not whether it changed: true
// also comes back when each entry was found again.
bool CImageCompositeCtrl::RebindSelection()
{
    if (m_selection.empty())
        return false;
    if (!m_items) {
        m_selection.clear();
        return true;
    }
    const std::int32_t count = ItemCount(m_items.Get());
    for (auto entry = m_selection.begin(); entry != m_selection.end();) {
        ComPtr<IImageParseItem> match;
        for (std::int32_t index = 0; index < count && !match; ++index) {
            ComPtr<IImageParseItem> candidate = ItemAt(m_items.Get(), index);
            if (SameChain(entry->Get(), candidate.Get()))
                match = candidate;
        }
        if (match) {
            *entry = match;
            ++entry;
        } else {
            // An item that no longer exists drops out of the selection; erase gives the entry
            // after it, so the loop goes on without a step.
            entry = m_selection.erase(entry);
        }
    }
    return true;
}

void CImageCompositeCtrl::ReloadItems()
{
    // The list comes first, then the selection is bound to it, and only then are the frames
    // rebuilt: they have to be read from the new items, whose device frames belong to the current
    // layout.
    m_items = GetTopLevelItems();
    const bool changed = RebindSelection();
    m_selectionFrames.Clear();
    m_dragFrame.Reset();
    for (const ComPtr<IImageParseItem>& item : m_selection) {
        m_dragFrame.AddRect(DeviceRectOf(item.Get()));
        // In the composite's unit, as every other way into the selection adds them, so that
        // the union and the drags measured against it share one unit.
        m_selectionFrames.Add(FrameOf(item.Get()).ConvertUnits(m_size.unit));
    }
    RedrawDragFrame();
    if (changed)
        m_user->OnSelectionChanged();
}

void CImageCompositeCtrl::Refresh()
{
    RecalcLayout(true);
    ReloadItems();
}

void CImageCompositeCtrl::OnImageChanged()
{
    // While the control edits the composite itself, the engine's reports are passed over; the
    // editing code calls this once at its end.
    if (m_ownChange)
        return;
    m_user->OnImageChanged();
    if (!m_image)
        return;
    const TQyvSize size = ReadSize();
    // The old size is converted to the new unit before comparing, so that 1 inch and 25.4
    // millimetres do not count as different lengths.
    const double width = qyvImage::ConvertUnits(m_size.first, m_size.unit, size.unit);
    const double height = qyvImage::ConvertUnits(m_size.second, m_size.unit, size.unit);
    // A new unit kind always lays out again: the grid and the rulers follow the unit even
    // where the numbers happen to stay.
    if (size.first != width || size.second != height || size.third != m_size.third || size.unit != m_size.unit) {
        m_size = size;
        RecalcLayout(true);
    } else {
        Invalidate(m_layout.view);
    }
    ReloadItems();
}

// Works inwards from the widget: rulers, sunken edge, margin, then the composite fitted into what
// is left. At 96 dpi a widget of 400 by 300 loses 12 pixels to each ruler, 2 per side to the edge
// and 8 per side to the margin, so 22, 22 to 390, 290 is available.
void CImageCompositeCtrl::RecalcLayout(bool redraw)
{
    DeviceRect client = ToDeviceRect(rect());
    if (redraw)
        update();
    const std::optional<QPoint> dpi = DisplayDpi();
    // Without a resolution nothing can be measured, so the former layout is dropped rather than
    // kept for a display that is gone.
    if (!dpi) {
        ClearLayout();
        return;
    }
    const int dpiX = dpi->x();
    const int dpiY = dpi->y();
    m_layout = CompositeLayout{};
    m_showRulers = TheDesignerSettings().ShowRulers && Width(client) >= dpiX / 8 && Height(client) >= dpiY / 8;
    if (m_showRulers) {
        m_layout.topRuler = DeviceRect{client.left, client.top, client.right, client.top + dpiY / 8};
        m_layout.leftRuler = DeviceRect{client.left, client.top, client.left + dpiX / 8, client.bottom};
        client.top += dpiY / 8;
        client.left += dpiX / 8;
    }
    m_layout.edge = client;
    if (m_clientEdge) {
        // The sunken edge is two pixels on every side.
        const DeviceRect inside{client.left + 2, client.top + 2, client.right - 2, client.bottom - 2};
        // A widget too small for the edge, or below for the margin, keeps the larger rectangle, as
        // shrinking it would turn it inside out.
        if (Width(inside) >= 0 && Height(inside) >= 0)
            client = inside;
    }
    m_layout.view = client;
    const int marginX = dpiX / 12;
    const int marginY = dpiY / 12;
    if (Width(client) >= 2 * marginX && Height(client) >= 2 * marginY)
        client = DeviceRect{client.left + marginX, client.top + marginY, client.right - marginX, client.bottom - marginY};
    m_layout.available = client;
    m_layout.layout = client;
    // A composite without area would scale without bound; it is shown like no composite.
    if (m_image && HasArea(ReadSize())) {
        const TQyvFrame available{qyvImage::kUnitPixels, (client.left + client.right) / 2.0,
                                  (client.top + client.bottom) / 2.0, double(Width(client)), double(Height(client)), 0.0};
        m_layout.layout = available.FitFrame(ReadSize()).BoundingFrame().ToRect();
    }
    const DeviceRect& view = m_layout.view;
    const DeviceRect& layout = m_layout.layout;
    // Top and bottom run across the whole view, left and right only beside the layout, so the four
    // margins do not overlap.
    m_layout.marginTop = DeviceRect{view.left, view.top, view.right, layout.top};
    m_layout.marginLeft = DeviceRect{view.left, layout.top, layout.left, layout.bottom};
    m_layout.marginRight = DeviceRect{layout.right, layout.top, view.right, layout.bottom};
    m_layout.marginBottom = DeviceRect{view.left, layout.bottom, view.right, view.bottom};
    RecalcRulers(dpiX, dpiY, false);
    CalcGrid(dpiX, dpiY, false);
    RedrawCutMarks(false);
}

void CImageCompositeCtrl::ClearLayout()
{
    // The rulers, grid and cuts were measured against the layout, so they have to go together with
    // it.
    m_layout = CompositeLayout{};
    m_topRuler = RulerDrawing{};
    m_leftRuler = RulerDrawing{};
    m_grid = GridSpec{};
    m_gridMarks = GridMarks{};
    m_softCuts.clear();
    m_hardCuts.clear();
}

void CImageCompositeCtrl::Invalidate(const DeviceRect& rect)
{
    update(ToQRect(rect));
}

bool CImageCompositeCtrl::IsRoot(IImageParseItem* item) const
{
    // Compares the objects behind the items, because the composite has a different item in each
    // parse.
    return item && SameObject(ObjectOf(item).Get(), m_image.Get());
}

bool CImageCompositeCtrl::IsSelected(IImageParseItem* item) const
{
    // Compares the items themselves, not their objects, so entries from an earlier parse would not
    // be found; RebindSelection exchanges them for that reason.
    return std::any_of(m_selection.begin(), m_selection.end(),
                       [&](const ComPtr<IImageParseItem>& selected) { return SameObject(selected.Get(), item); });
}

bool CImageCompositeCtrl::RootSelected() const
{
    // Relies on the composite being the first item in the list.
    return m_items && ItemCount(m_items.Get()) > 0 && IsSelected(ItemAt(m_items.Get(), 0).Get());
}

// Keeps three records in step: the drag frame in pixels, the selection frames in the composite's
// unit, and the items. It neither redraws nor tells the user object; that is left to the caller.
void CImageCompositeCtrl::AddToSelection(IImageParseItem* item)
{
    m_dragFrame.AddRect(DeviceRectOf(item));
    m_selectionFrames.Add(FrameOf(item).ConvertUnits(m_size.unit));
    m_selection.emplace_back(item);
}

void CImageCompositeCtrl::RemoveFromSelection(IImageParseItem* item)
{
    // The rectangle and the frame are worked out again from the item, so they have to equal the
    // ones AddToSelection put in; ReloadItems rebuilds both after a new layout.
    m_dragFrame.RemoveRect(DeviceRectOf(item));
    m_selectionFrames.Remove(FrameOf(item).ConvertUnits(m_size.unit));
    const auto entry = std::find_if(m_selection.begin(), m_selection.end(),
                                    [&](const ComPtr<IImageParseItem>& selected) { return SameObject(selected.Get(), item); });
    if (entry != m_selection.end())
        m_selection.erase(entry);
}

void CImageCompositeCtrl::ClearSelection()
{
    // Comes first because drawing still needs the rectangles that Reset takes away.
    HideDragFrame();
    m_selection.clear();
    m_selectionFrames.Clear();
    m_dragFrame.Reset();
}

void CImageCompositeCtrl::ReplaceSelection(const std::vector<IImageParseItem*>& items)
{
    ClearSelection();
    for (IImageParseItem* item : items) {
        AddToSelection(item);
        // Set anew for each item, so the last one decides the mode; an empty list just clears the
        // selection.
        m_dragFrame.SetMode(IsRoot(item) ? 2 : 1);
    }
    RedrawDragFrame();
}

// Hiding uses the same Draw call as showing. The flag keeps the calls paired, so a frame that is
// not shown is not drawn here.
void CImageCompositeCtrl::HideDragFrame()
{
    if (m_dragFrameShown)
        m_dragFrame.Draw(this);
    m_dragFrameShown = false;
}

void CImageCompositeCtrl::RedrawDragFrame()
{
    HideDragFrame();
    if (!m_selection.empty()) {
        m_dragFrame.Draw(this);
        m_dragFrameShown = true;
    }
}

void CImageCompositeCtrl::SelectItems(const std::vector<IImageParseItem*>& items)
{
    if (!m_items)
        return;
    ReplaceSelection(items);
    m_user->OnSelectionChanged();
}

// Selects the first item that stands for the object. When none does, the selection stays and no
// change is reported.
void CImageCompositeCtrl::ReselectItems(IUnknown* object)
{
    if (!m_items)
        return;
    const std::int32_t count = ItemCount(m_items.Get());
    for (std::int32_t index = 0; index < count; ++index) {
        const ComPtr<IImageParseItem> item = ItemAt(m_items.Get(), index);
        if (SameObject(ObjectOf(item.Get()).Get(), object)) {
            ReplaceSelection({item.Get()});
            m_user->OnSelectionChanged();
            return;
        }
    }
}

void CImageCompositeCtrl::DeleteSelection()
{
    if (m_selection.empty())
        return;
    {
        // Holds off OnImageChanged during the loop, as it would reload the items and rewrite
        // m_selection between two removals.
        const OwnChange own(m_ownChange);
        while (!m_selection.empty()) {
            const ComPtr<IImageParseItem> item = m_selection.front();
            const ComPtr<IImageParseItem> parent = ParentOf(item.Get());
            const ComPtr<IDesignPage> placement = parent ? PlacementOf(parent.Get()) : ComPtr<IDesignPage>();
            // The composite itself has no parent to be removed from. Reaching it ends the loop,
            // and it stays selected with whatever follows it.
            if (!placement)
                break;
            m_selection.erase(m_selection.begin());
            ThrowIfComFailed(placement->RemoveChild(oleauto::Variant::FromUnknown(ObjectOf(item.Get()).Get()).get()));
        }
    }
    // Has to stand outside the block, where the guard is gone; inside it the call would return at
    // once. It also rebuilds the frames, which the loop leaves alone.
    OnImageChanged();
}

bool CImageCompositeCtrl::CanDeleteSelection() const
{
    // A selection that holds the composite is refused as a whole, even when other elements are
    // selected with it.
    return !m_selection.empty() && !RootSelected();
}

void CImageCompositeCtrl::SetCreateMode(int mode)
{
    if ((mode == 0 || mode == 1) && mode != m_createMode)
        m_createMode = mode;
}

void CImageCompositeCtrl::ShowRubberBand(bool visible)
{
    if (visible == m_rubberBandVisible)
        return;
    m_rubberBandVisible = visible;
    // The band's rectangle does not depend on whether it is shown, so the same area is repainted
    // for showing and for hiding.
    update(BandRect());
}

void CImageCompositeCtrl::ResetRubberBand()
{
    // The band is drawn from this state, so the place it held is repainted without it.
    update(BandRect());
    m_bandAnchor = m_bandCorner = QPoint();
    m_bandAnchorUnits = m_bandMovingUnits = TQyvPoint{0, 0.0, 0.0};
}

QRect CImageCompositeCtrl::BandRect() const
{
    // A drag may go up or to the left of its anchor, so the corners are put in order before the
    // band is cut to the view.
    return QRect(m_bandAnchor, m_bandCorner).normalized().intersected(ToQRect(m_layout.view));
}

TQyvFrame CImageCompositeCtrl::GetRubberBandFrame() const
{
    // Ends in different units cannot be subtracted, so they give an empty frame.
    if (!m_image || m_bandAnchorUnits.unit != m_bandMovingUnits.unit)
        return TQyvFrame{};
    // From 1, 2 to 4, 1 the centre is 2.5, 1.5 and the size 3 by 1, whichever way the drag went.
    return TQyvFrame{m_bandAnchorUnits.unit,
                     (m_bandAnchorUnits.x + m_bandMovingUnits.x) / 2,
                     (m_bandAnchorUnits.y + m_bandMovingUnits.y) / 2,
                     std::abs(m_bandMovingUnits.x - m_bandAnchorUnits.x),
                     std::abs(m_bandMovingUnits.y - m_bandAnchorUnits.y),
                     0.0};
}

// Needs a layout with width and height, as both divide. With 8 units across 400 pixels and the
// layout's left at 50, x 150 gives 2. Points outside the layout are not clamped and give values
// below zero or beyond the size.
TQyvPoint CImageCompositeCtrl::PointToUnits(const QPoint& point) const
{
    const DeviceRect& layout = m_layout.layout;
    return TQyvPoint{m_size.unit, m_size.first / Width(layout) * (point.x() - layout.left),
                     m_size.second / Height(layout) * (point.y() - layout.top)};
}

void CImageCompositeCtrl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The layout goes first: the reloaded items take their device frames from it, and the
    // selection's frame follows those.
    RecalcLayout(true);
    ReloadItems();
}
