/*
 * Turns mouse and key events into changes of the selection and of the selected items' frames. A
 * left press settles the selection first and then sets m_operation to rubber band, marquee, move
 * or resize; mouse moves are dispatched on that value, and the release ends it. Moves and resizes
 * by mouse are computed from the frames remembered at the press, held in m_drag and
 * m_dragStartFrames, while arrow keys start from the current frames. Both ways meet in
 * EditSelection, which lets the host adjust each frame before it is written into the design.
 */
#include "images/composite/imagecompositectrl.h"

#include "com/errorinfo.h"
#include "com/sameobject.h"
#include "images/composite/imagecompositectrl_p.h"
#include "images/composite/imagecompositectrluser.h"
#include "designengine/designpage.h"
#include "foundation/graphics/designersettings.h"
#include "imaging/framevariant.h"
#include "imaging/units.h"
#include "oleauto/variantvalue.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>

using namespace composite;
using qyvImage::FrameExtent;
using qyvImage::TQyvFrame;
using qyvImage::TQyvPoint;

namespace {

// The edges a handle drags: 1 to 8 clockwise from the top-left corner.
void MoveEdges(FrameExtent& box, int code, double dx, double dy)
{
    // Edges not named by the code stay put: code 3 with dx 5 and dy -2 takes right from 30 to 35
    // and top from 10 to 8, leaving left and bottom alone. Codes outside 1 to 8 change nothing.
    switch (code) {
    case 1: box.left += dx; box.top += dy; break;
    case 2: box.top += dy; break;
    case 3: box.right += dx; box.top += dy; break;
    case 4: box.right += dx; break;
    case 5: box.right += dx; box.bottom += dy; break;
    case 6: box.bottom += dy; break;
    case 7: box.left += dx; box.bottom += dy; break;
    case 8: box.left += dx; break;
    default: break;
    }
}

// Opposite handles share a shape because they drag along the same line. Code 9 stands for a move
// of the whole selection, and BitmapCursor is a marker for "no sizing cursor" that UpdateCursor
// turns into the arrow.
Qt::CursorShape SizingShape(int code)
{
    switch (code) {
    case 1:
    case 5: return Qt::SizeFDiagCursor;
    case 2:
    case 6: return Qt::SizeVerCursor;
    case 3:
    case 7: return Qt::SizeBDiagCursor;
    case 4:
    case 8: return Qt::SizeHorCursor;
    case 9: return Qt::SizeAllCursor;
    default: return Qt::BitmapCursor;
    }
}

} // namespace

// Walks the collection backwards, so of several items under the point the one with the highest
// index wins. The composite itself, at index 0, is found last, when no element covers the point.
ComPtr<IImageParseItem> CImageCompositeCtrl::HitTestItem(const QPoint& point) const
{
    if (!m_items)
        return {};
    for (std::int32_t index = ItemCount(m_items.Get()) - 1; index >= 0; --index) {
        ComPtr<IImageParseItem> item = ItemAt(m_items.Get(), index);
        if (RectContainsPoint(DeviceRectOf(item.Get()), point))
            return item;
    }
    return {};
}

// An empty selection gives false, which is what lets ShiftAllowed accept the composite when
// nothing is selected yet.
bool CImageCompositeCtrl::OthersSelected() const
{
    return std::any_of(m_selection.begin(), m_selection.end(),
                       [&](const ComPtr<IImageParseItem>& item) { return !IsRoot(item.Get()); });
}

bool CImageCompositeCtrl::ShiftAllowed(IImageParseItem* item) const
{
    // The composite itself and its elements are never selected together.
    return IsRoot(item) ? !OthersSelected() : !RootSelected();
}

// Toggles one item; callers check ShiftAllowed first. The result tells mousePressEvent whether the
// press is used up: for the composite it is false, so the same press can go on to start a marquee.
bool CImageCompositeCtrl::ShiftSelect(IImageParseItem* item)
{
    HideDragFrame();
    if (IsSelected(item))
        RemoveFromSelection(item);
    else
        AddToSelection(item);
    // Mode 1 is what mousePressEvent and UpdateCursor require before they look at handles, so with
    // the composite toggled no move or resize can start.
    m_dragFrame.SetMode(IsRoot(item) ? 2 : 1);
    RedrawDragFrame();
    m_user->OnSelectionChanged();
    return !IsRoot(item);
}

// Selects the topmost item under the point and returns whether the press is used up. False, for
// empty space, the composite or a refused Shift press, leaves mousePressEvent free to start a
// marquee.
bool CImageCompositeCtrl::ClickSelect(Qt::KeyboardModifiers modifiers, const QPoint& point)
{
    const ComPtr<IImageParseItem> item = HitTestItem(point);
    if (modifiers & Qt::ShiftModifier) {
        if (!item || !ShiftAllowed(item.Get()))
            return false;
        return ShiftSelect(item.Get());
    }
    // An item that is already selected leaves the selection as it is, and the host is not told,
    // since nothing changed.
    if (item && IsSelected(item.Get()))
        return !IsRoot(item.Get());
    if (item)
        ReplaceSelection({item.Get()});
    else
        ReplaceSelection({});
    m_user->OnSelectionChanged();
    return item && !IsRoot(item.Get());
}

// Picks the next item below the selected one at this point, so that repeated Ctrl presses reach
// items covered by others. With items 0 to 3 all under the point, a selected 2 leads to 1, and a
// selected 0 wraps round to 3.
bool CImageCompositeCtrl::CycleSelect(Qt::KeyboardModifiers modifiers, const QPoint& point)
{
    if (!m_items)
        return false;
    const std::int32_t count = ItemCount(m_items.Get());
    const auto under = [&](std::int32_t index) {
        ComPtr<IImageParseItem> item = ItemAt(m_items.Get(), index);
        return RectContainsPoint(DeviceRectOf(item.Get()), point) ? item : ComPtr<IImageParseItem>();
    };
    std::int32_t selectedUnder = -1;
    // The last index is left out because the search below starts at count - 2 when nothing is
    // found here, which is already the right place if the topmost item is the selected one.
    for (std::int32_t index = 0; index < count - 1 && selectedUnder < 0; ++index) {
        const ComPtr<IImageParseItem> item = under(index);
        if (item && IsSelected(item.Get()))
            selectedUnder = index;
    }
    ComPtr<IImageParseItem> chosen;
    for (std::int32_t index = selectedUnder >= 0 ? selectedUnder - 1 : count - 2; index >= 0 && !chosen; --index)
        chosen = under(index);
    // Reached with nothing chosen when no lower item lies under the point; this pass starts again
    // from the top and may return the item that is already selected.
    for (std::int32_t index = count - 1; index >= 0 && !chosen; --index)
        chosen = under(index);
    if (!chosen)
        return false;
    if (modifiers & Qt::ShiftModifier) {
        if (!ShiftAllowed(chosen.Get()))
            return false;
        // Added twice, the item would move twice per step of a drag.
        if (IsSelected(chosen.Get()))
            return true;
        HideDragFrame();
        AddToSelection(chosen.Get());
        m_dragFrame.SetMode(IsRoot(chosen.Get()) ? 2 : 1);
        RedrawDragFrame();
    } else {
        ReplaceSelection({chosen.Get()});
    }
    m_user->OnSelectionChanged();
    // True even when the composite was chosen, unlike ClickSelect, so a successful Ctrl press does
    // not fall through to a marquee.
    return true;
}

// Steps the selection through the collection's order, starting from the item selected last. With
// Ctrl and an existing selection it extends that selection instead of replacing it, which is
// refused while the composite is selected.
void CImageCompositeCtrl::TabSelect(Qt::KeyboardModifiers modifiers, bool forward)
{
    if (!m_items)
        return;
    const std::int32_t count = ItemCount(m_items.Get());
    if (count == 0)
        return;
    const bool extending = !m_selection.empty() && (modifiers & Qt::ControlModifier);
    if (extending && RootSelected())
        return;
    // With nothing selected the first step lands on index 0, the composite, whichever the
    // direction.
    std::int32_t target = 0;
    if (!m_selection.empty()) {
        std::int32_t last = -1;
        // The item is looked up by object identity; if the collection does not hold it there is no
        // position to step from, and the selection stays.
        for (std::int32_t index = count - 1; index >= 0 && last < 0; --index) {
            if (SameObject(ItemAt(m_items.Get(), index).Get(), m_selection.back().Get()))
                last = index;
        }
        if (last < 0)
            return;
        // Extending never wraps onto the composite itself.
        const std::int32_t first = extending ? 1 : 0;
        // With four items, stepping forward from 3 gives 0, or 1 when extending; stepping back
        // from 0 gives 3, and when extending, back from 1 also gives 3.
        target = forward ? (last + 1 < count ? last + 1 : first) : (last - 1 >= first ? last - 1 : count - 1);
        // Guards ItemAt when extending in a collection of one item, where the wrap target 1 lies
        // past the end.
        if (target >= count)
            return;
    }
    const ComPtr<IImageParseItem> item = ItemAt(m_items.Get(), target);
    if (extending) {
        if (!IsSelected(item.Get())) {
            HideDragFrame();
            AddToSelection(item.Get());
            RedrawDragFrame();
        }
    } else {
        ReplaceSelection({item.Get()});
    }
    m_user->OnSelectionChanged();
}

// Records where a drag begins. The code picks the point of the selection that will be moved and
// snapped: a corner or edge middle for 1 to 8, otherwise the union frame's own x and y. handle is
// that same point in device pixels.
void CImageCompositeCtrl::StartDrag(const QPoint& point, int code, const QPoint& handle)
{
    const TQyvFrame& selection = m_selectionFrames.Union();
    const FrameExtent extent = selection.GetExtent();
    const double middleX = (extent.left + extent.right) / 2;
    const double middleY = (extent.top + extent.bottom) / 2;
    double x = selection.x;
    double y = selection.y;
    switch (code) {
    case 1: x = extent.left; y = extent.top; break;
    case 2: x = middleX; y = extent.top; break;
    case 3: x = extent.right; y = extent.top; break;
    case 4: x = extent.right; y = middleY; break;
    case 5: x = extent.right; y = extent.bottom; break;
    case 6: x = middleX; y = extent.bottom; break;
    case 7: x = extent.left; y = extent.bottom; break;
    case 8: x = extent.left; y = middleY; break;
    default: break;
    }
    // The anchor is kept in the composite's unit because DragDistance subtracts it from a snapped
    // point and gives up if the units differ.
    m_drag.anchor = TQyvPoint{m_size.unit, qyvImage::ConvertUnits(x, selection.unit, m_size.unit),
                              qyvImage::ConvertUnits(y, selection.unit, m_size.unit)};
    m_drag.startExtent = extent;
    m_drag.last = point;
    // The mouse seldom sits exactly on the dragged point. Pressing at (105, 52) with the corner at
    // (100, 50) gives (5, 2), so a mouse at (125, 62) later means a corner at (120, 60).
    m_drag.offset = point - handle;
    m_drag.startUnion = selection;
    m_drag.code = code;
}

// Notes each selected item's frame before the drag changes it; the selection must be final by now.
// Items whose parent is absent or cannot place children get no entry, and StartFrameOf then
// returns none for them.
void CImageCompositeCtrl::RememberDragFrames()
{
    for (const ComPtr<IImageParseItem>& item : m_selection) {
        const ComPtr<IImageParseItem> parent = ParentOf(item.Get());
        if (!parent || !PlacementOf(parent.Get()))
            continue;
        DragStart start{ObjectOf(item.Get()), FrameOf(item.Get()), DeviceFrameOf(item.Get())};
        // Entries are matched by the object behind the item, not by the parse item, so a frame is
        // still found through a different parse item for the same object. A second entry for one
        // object would leave a stale frame to be found first, hence the overwrite.
        const auto known = std::find_if(m_dragStartFrames.begin(), m_dragStartFrames.end(),
                                        [&](const DragStart& entry) { return SameObject(entry.object.Get(), start.object.Get()); });
        if (known != m_dragStartFrames.end())
            *known = start;
        else
            m_dragStartFrames.push_back(start);
    }
    m_drag.startUnion = m_selectionFrames.Union();
}

std::optional<TQyvFrame> CImageCompositeCtrl::StartFrameOf(IImageParseItem* item) const
{
    const ComPtr<IUnknown> object = ObjectOf(item);
    const auto start = std::find_if(m_dragStartFrames.begin(), m_dragStartFrames.end(),
                                    [&](const DragStart& entry) { return SameObject(entry.object.Get(), object.Get()); });
    if (start == m_dragStartFrames.end())
        return std::nullopt;
    return start->frame;
}

bool CImageCompositeCtrl::EditSelection(const FrameEdit& edit, std::int16_t code)
{
    bool changed = false;
    {
        // Lives only for this inner block, so it is destroyed before OnImageChanged runs below,
        // once for the whole edit.
        const OwnChange own(m_ownChange);
        // The host's answers may reach back into the control; the selection walked is the one
        // the edit started with.
        const std::vector<ComPtr<IImageParseItem>> items = m_selection;
        for (const ComPtr<IImageParseItem>& item : items) {
            const ComPtr<IImageParseItem> parent = ParentOf(item.Get());
            // An item without a parent has nothing to be placed in and is passed over, whereas a
            // parent that cannot place its children ends the edit.
            if (!parent)
                continue;
            const ComPtr<IDesignPage> placement = PlacementOf(parent.Get());
            if (!placement)
                return false;
            const std::optional<TQyvFrame> frame = edit(item.Get());
            if (!frame)
                continue;
            // The frame goes to the host in a variant that it may rewrite. What is read back, not
            // what edit returned, is what gets stored.
            oleauto::Variant value = qyvImage::FrameToVariant(*frame);
            m_user->OnAdjustFrame(value.ptr(), code);
            const TQyvFrame adjusted = qyvImage::FrameFromVariant(value.get());
            const oleauto::Variant child = oleauto::Variant::FromUnknown(ObjectOf(item.Get()).Get());
            ThrowIfComFailed(placement->SetChildFrame(child.get(), adjusted));
            // Frame and mapping are both written from the adjusted frame so that the two agree.
            ThrowIfComFailed(placement->SetChildMapping(child.get(), MakeMappingRecord(kMappingByFrame, adjusted)));
            changed = true;
        }
    }
    if (changed)
        OnImageChanged();
    // True also when edit declined every item; callers read it as "not stopped", not as "something
    // changed".
    return true;
}

// Closes a drag step that was not stopped. The drag cursor is set once per drag, on its first
// step; mousePressEvent clears the flag for the next one.
void CImageCompositeCtrl::FinishMouseMove(const QPoint& point)
{
    m_drag.last = point;
    if (!m_dragCursorSet) {
        UpdateCursor();
        m_dragCursorSet = true;
    }
}

// The result is the whole distance since the press, not since the last event. It therefore belongs
// with the frames from StartFrameOf; adding it to current frames would count earlier steps again.
std::optional<TQyvPoint> CImageCompositeCtrl::DragDistance(const QPoint& point) const
{
    if (point == m_drag.last)
        return std::nullopt;
    // The dragged corner, edge or centre snaps, not the mouse itself.
    QPoint handle = point - m_drag.offset;
    const TQyvPoint snapped = SnapPoint(handle);
    if (snapped.unit != m_drag.anchor.unit)
        return std::nullopt;
    return TQyvPoint{snapped.unit, snapped.x - m_drag.anchor.x, snapped.y - m_drag.anchor.y};
}

void CImageCompositeCtrl::MoveSelection(const QPoint& point)
{
    const std::optional<TQyvPoint> distance = DragDistance(point);
    if (!distance)
        return;
    const double dx = distance->x;
    const double dy = distance->y;
    const bool edited = EditSelection(
        [&](IImageParseItem* item) -> std::optional<TQyvFrame> {
            const std::optional<TQyvFrame> start = StartFrameOf(item);
            if (!start)
                return std::nullopt;
            // The shift is done in the composite's unit and the result goes back to the item's
            // own. An item at 1 inch dragged 12.7 mm becomes 25.4 + 12.7 = 38.1 mm and is stored
            // as 1.5 inches.
            TQyvFrame frame = start->ConvertUnits(distance->unit);
            frame.x += dx;
            frame.y += dy;
            return start->unit != distance->unit ? frame.ConvertUnits(start->unit) : frame;
        },
        9);
    // After a stopped edit the last point stays as it was, so another event at the same place is
    // tried again instead of being taken as no movement.
    if (edited)
        FinishMouseMove(point);
}

// Stretches the selection's starting box by the dragged handle and fits the items to it. Without
// Shift each item scales in proportion to the box; with Shift the same edges of each item move by
// the same distance.
void CImageCompositeCtrl::ResizeSelection(const QPoint& point, bool shift)
{
    const std::optional<TQyvPoint> distance = DragDistance(point);
    if (!distance)
        return;
    const double dx = distance->x;
    const double dy = distance->y;
    const FrameExtent start = m_drag.startUnion.GetExtent();
    FrameExtent box = start;
    MoveEdges(box, m_drag.code, dx, dy);
    const double width = box.right - box.left;
    const double height = box.bottom - box.top;
    // Past the opposite edge the selection would turn inside out; it stays where it was.
    if (width <= 0 || height <= 0)
        return;
    const double startWidth = start.right - start.left;
    const double startHeight = start.bottom - start.top;
    const bool edited = EditSelection(
        [&](IImageParseItem* item) -> std::optional<TQyvFrame> {
            const std::optional<TQyvFrame> begin = StartFrameOf(item);
            if (!begin)
                return std::nullopt;
            TQyvFrame frame = begin->ConvertUnits(distance->unit);
            FrameExtent edges = frame.GetExtent();
            if (shift) {
                MoveEdges(edges, m_drag.code, dx, dy);
            } else {
                // Keeps an item's relative place in the box. With a box of 10 to 30 stretched to
                // 10 to 40, an item from 15 to 25 becomes (15 - 10) * 30 / 20 + 10 = 17.5 to 32.5.
                edges.left = (edges.left - start.left) * width / startWidth + box.left;
                edges.right = (edges.right - start.left) * width / startWidth + box.left;
                edges.top = (edges.top - start.top) * height / startHeight + box.top;
                edges.bottom = (edges.bottom - start.top) * height / startHeight + box.top;
            }
            // Written as a negated test so that NaN fails too, as arises when the starting box has
            // no width or height. The item then keeps its present frame while the others are still
            // resized.
            if (!(edges.right > edges.left && edges.bottom > edges.top))
                return std::nullopt;
            frame.SetExtent(edges);
            return frame.ConvertUnits(begin->unit);
        },
        std::int16_t(m_drag.code));
    if (edited)
        FinishMouseMove(point);
}

// The drag state is cleared before the host is called, so Operation() already answers 0 inside
// OnDragEnd.
void CImageCompositeCtrl::EndDrag()
{
    m_dragStartFrames.clear();
    m_drag = DragState{};
    m_operation = 0;
    m_user->OnDragEnd();
}

// Moves the band's free corner, keeping its device and unit positions in step. The release passes
// report as false because OnRubberBandEnd follows at once.
void CImageCompositeCtrl::MoveRubberBand(const QPoint& point, bool report)
{
    QPoint corner = point;
    const TQyvPoint snapped = SnapPoint(corner);
    // Only what the band covers before or after needs painting again.
    const QRect before = BandRect();
    m_bandCorner = corner;
    m_bandMovingUnits = snapped;
    if (m_rubberBandVisible)
        update(QRegion(before).xored(QRegion(BandRect())));
    if (report)
        m_user->OnRubberBandMove();
}

// Works for a drag in any direction: from (30, 40) to (10, 15) it gives left 10, top 15, width 20,
// height 25. The pixels at the right and bottom ends lie outside the rectangle, and a press
// without movement gives an empty one.
QRect CImageCompositeCtrl::MarqueeRect() const
{
    const int left = std::min(m_marqueeStart.x(), m_marqueeCurrent.x());
    const int right = std::max(m_marqueeStart.x(), m_marqueeCurrent.x());
    const int top = std::min(m_marqueeStart.y(), m_marqueeCurrent.y());
    const int bottom = std::max(m_marqueeStart.y(), m_marqueeCurrent.y());
    return QRect(left, top, right - left, bottom - top);
}

void CImageCompositeCtrl::EndMarquee(const QPoint& point, Qt::KeyboardModifiers modifiers)
{
    m_marqueeCurrent = point;
    m_marqueeCurrentUnits = PointToUnits(point);
    const QRect area = MarqueeRect();
    // A marquee without width or height counts as no marquee: the selection stays and the host
    // hears nothing.
    if (!area.isEmpty() && m_items) {
        if (!(modifiers & Qt::ShiftModifier))
            ClearSelection();
        HideDragFrame();
        bool added = false;
        const std::int32_t count = ItemCount(m_items.Get());
        // From 1: a marquee gathers elements, never the composite itself.
        for (std::int32_t index = 1; index < count; ++index) {
            const ComPtr<IImageParseItem> item = ItemAt(m_items.Get(), index);
            const TQyvFrame device = DeviceFrameOf(item.Get());
            // Converting a NaN or infinite double to int is undefined in C++, so such items are
            // passed over before the cast below.
            if (!std::isfinite(device.x) || !std::isfinite(device.y))
                continue;
            // An item is gathered when its frame's x and y position lies in the area; merely
            // overlapping the marquee is not enough. The selected check keeps a Shift marquee from
            // adding an item twice.
            if (RectContainsPoint(area, QPoint(int(device.x), int(device.y))) && !IsSelected(item.Get())) {
                AddToSelection(item.Get());
                added = true;
            }
        }
        if (added)
            m_dragFrame.SetMode(1);
        RedrawDragFrame();
        // Told even when nothing was gathered, since the selection may have been cleared above.
        m_user->OnSelectionChanged();
    }
    m_marqueeStart = m_marqueeCurrent = QPoint();
    m_marqueeStartUnits = m_marqueeCurrentUnits = TQyvPoint{0, 0.0, 0.0};
    m_operation = 0;
    update();
}

// One arrow key step in the composite's unit. Abstract composites have their own setting, used as
// it is; for inches and millimetres the absolute setting is converted, so 1 mm in an inch
// composite is about 0.039. Any other unit gives none, and the arrow keys then change nothing.
std::optional<QPointF> CImageCompositeCtrl::NudgeSteps() const
{
    const DesignerSettings& settings = TheDesignerSettings();
    if (m_size.unit == qyvImage::kUnitAbstract)
        return QPointF(settings.NudgeAbstractX, settings.NudgeAbstractY);
    if (m_size.unit != qyvImage::kUnitInches && m_size.unit != qyvImage::kUnitMillimetres)
        return std::nullopt;
    const std::int32_t from = settings.NudgeAbsoluteUnits ? qyvImage::kUnitMillimetres : qyvImage::kUnitInches;
    return QPointF(qyvImage::ConvertUnits(settings.NudgeAbsoluteX, from, m_size.unit),
                   qyvImage::ConvertUnits(settings.NudgeAbsoluteY, from, m_size.unit));
}

void CImageCompositeCtrl::EditByKeys(int stepsX, int stepsY, const KeyEdit& change)
{
    const std::optional<QPointF> step = NudgeSteps();
    if (!step)
        return;
    const double dx = stepsX * step->x();
    const double dy = stepsY * step->y();
    // Each key press is an edit of its own, so it starts from the item's current frame. The host
    // gets code 9 for key resizes as well as for nudges.
    EditSelection(
        [&](IImageParseItem* item) -> std::optional<TQyvFrame> {
            const TQyvFrame current = FrameOf(item);
            TQyvFrame frame = current.ConvertUnits(m_size.unit);
            if (!change(frame, dx, dy))
                return std::nullopt;
            return frame.ConvertUnits(current.unit);
        },
        9);
}

void CImageCompositeCtrl::NudgeSelection(int stepsX, int stepsY)
{
    EditByKeys(stepsX, stepsY, [](TQyvFrame& frame, double dx, double dy) {
        frame.x += dx;
        frame.y += dy;
        return true;
    });
}

void CImageCompositeCtrl::ResizeSelectionBy(int stepsX, int stepsY)
{
    // The right and bottom edges move; an element narrower or lower than a step stays.
    EditByKeys(stepsX, stepsY, [](TQyvFrame& frame, double dx, double dy) {
        FrameExtent edges = frame.GetExtent();
        edges.right += dx;
        edges.bottom += dy;
        // An element from 2 to 5 with a step of -3 would end with right equal to left, so it is
        // refused, while wider elements in the same selection still shrink.
        if (!(edges.left < edges.right && edges.top < edges.bottom))
            return false;
        frame.SetExtent(edges);
        return true;
    });
}

// Create mode comes first. During a move or resize the shape follows the operation, not what lies
// under the mouse, so it holds even when the mouse runs ahead of a snapped frame.
void CImageCompositeCtrl::UpdateCursor()
{
    int code = 0;
    if (m_createMode == 1) {
        setCursor(m_createCursor);
        return;
    }
    if (m_dragFrame.GetMode() != 1 || m_selection.empty())
        code = 0;
    else if (m_operation == 3)
        code = 9;
    else if (m_operation == 4)
        code = m_drag.code >= 1 && m_drag.code <= 8 ? m_drag.code : 0;
    else
        code = m_dragFrame.HitTest(m_hoverPoint);
    const Qt::CursorShape shape = SizingShape(code);
    if (shape == Qt::BitmapCursor)
        setCursor(m_arrowCursor);
    else
        setCursor(shape);
}

void CImageCompositeCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_captured = true;
    m_user->OnMouseDown();
    if (!m_image)
        return;
    const QPoint point = event->pos();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (m_createMode == 1) {
        m_operation = 1;
        // Asks for the old band's area to be repainted while the anchor and corner still describe
        // it.
        if (m_rubberBandVisible)
            update(BandRect());
        QPoint anchor = point;
        // SnapPoint also moves anchor onto the grid, so the device position is copied from it only
        // afterwards.
        m_bandAnchorUnits = m_bandMovingUnits = SnapPoint(anchor);
        m_bandAnchor = m_bandCorner = anchor;
        m_user->OnRubberBandStart();
        return;
    }
    // A press on a selection of elements keeps it, so that all of them can be dragged; with
    // Shift the press still adds or drops the element under it.
    const bool onSelection = m_dragFrame.GetMode() == 1 && !m_selection.empty()
        && (m_dragFrame.HitTest(point) != 0 || RectContainsPoint(m_dragFrame.GetUnion(), point));
    bool taken = false;
    if (modifiers & Qt::ControlModifier)
        taken = CycleSelect(modifiers, point);
    else if (!onSelection || (modifiers & Qt::ShiftModifier))
        taken = ClickSelect(modifiers, point);
    // Checked afresh because the selecting above may have changed both, which lets one press
    // select an element and begin dragging it.
    if (m_dragFrame.GetMode() == 1 && !m_selection.empty()) {
        const QRect selection = m_dragFrame.GetUnion();
        const int handle = m_dragFrame.HitTest(point);
        bool started = false;
        if (handle >= 1 && handle <= 8) {
            // The press point itself serves as the handle, so the offset is zero and the resize
            // follows the mouse directly.
            StartDrag(point, handle, point);
            m_operation = 4;
            started = true;
        } else if (RectContainsPoint(selection, point)) {
            // For a move the zone decides only which corner, edge or centre snaps to the grid; the
            // host and the cursor get code 9 whatever the zone.
            const int zone = RectHitZone(selection, point);
            StartDrag(point, zone, RectHandlePoint(selection, zone));
            m_operation = 3;
            started = true;
        }
        if (started) {
            RememberDragFrames();
            m_dragCursorSet = false;
            m_user->OnDragStart();
            return;
        }
    }
    // The press changed or confirmed the selection but no drag began, for example when Shift
    // dropped the last element; a marquee must not start then.
    if (taken)
        return;
    m_operation = 2;
    m_marqueeStart = m_marqueeCurrent = point;
    m_marqueeStartUnits = m_marqueeCurrentUnits = PointToUnits(point);
}

void CImageCompositeCtrl::mouseMoveEvent(QMouseEvent* event)
{
    // Stored before UpdateCursor, which tests this point; key events carry no position and rely on
    // it too.
    m_hoverPoint = event->pos();
    if (!m_captured || !m_image) {
        UpdateCursor();
        return;
    }
    const QPoint point = event->pos();
    switch (m_operation) {
    case 1: MoveRubberBand(point, true); break;
    case 2:
        // The old and the new area are both repainted, each one pixel larger because MarqueeRect
        // leaves out its right and bottom end pixels.
        update(MarqueeRect().adjusted(0, 0, 1, 1));
        m_marqueeCurrent = point;
        m_marqueeCurrentUnits = PointToUnits(point);
        update(MarqueeRect().adjusted(0, 0, 1, 1));
        break;
    case 3: MoveSelection(point); break;
    case 4: ResizeSelection(point, event->modifiers() & Qt::ShiftModifier); break;
    default: break;
    }
}

void CImageCompositeCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    m_captured = false;
    if (!m_image)
        return;
    const QPoint point = event->pos();
    switch (m_operation) {
    case 1:
        MoveRubberBand(point, false);
        m_dragStartFrames.clear();
        m_drag.startUnion = TQyvFrame{};
        m_operation = 0;
        m_user->OnRubberBandEnd();
        break;
    case 2: EndMarquee(point, event->modifiers()); break;
    // The release position is not applied: the frames stay as the last mouse move left them.
    case 3:
    case 4: EndDrag(); break;
    default: break;
    }
    UpdateCursor();
}

// Qt sends this in place of the second press, so no operation is begun here and the release that
// follows has none to end.
void CImageCompositeCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    m_captured = true;
    m_user->OnDoubleClick();
}

void CImageCompositeCtrl::keyPressEvent(QKeyEvent* event)
{
    const bool control = event->modifiers() & Qt::ControlModifier;
    // Ctrl takes ten steps at once, and Shift below turns the nudge into a resize: Ctrl+Shift+Left
    // moves the right edge ten steps to the left.
    const int step = control ? 10 : 1;
    int stepsX = 0;
    int stepsY = 0;
    switch (event->key()) {
    case Qt::Key_Control:
        UpdateCursor();
        QWidget::keyPressEvent(event);
        return;
    case Qt::Key_Left: stepsX = -step; break;
    case Qt::Key_Right: stepsX = step; break;
    case Qt::Key_Up: stepsY = -step; break;
    case Qt::Key_Down: stepsY = step; break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    if (event->modifiers() & Qt::ShiftModifier)
        ResizeSelectionBy(stepsX, stepsY);
    else
        NudgeSelection(stepsX, stepsY);
}

void CImageCompositeCtrl::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Control)
        UpdateCursor();
    QWidget::keyReleaseEvent(event);
}

bool CImageCompositeCtrl::event(QEvent* event)
{
    // QWidget::event uses Tab to move the focus before keyPressEvent would see it, so the key has
    // to be caught here; returning true keeps the focus in the control.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            // Qt may report Shift+Tab as Backtab or as Tab with Shift, so both are accepted. They
            // step towards higher indices and a plain Tab towards lower ones.
            TabSelect(key->modifiers(), key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier));
            return true;
        }
    }
    return QWidget::event(event);
}
