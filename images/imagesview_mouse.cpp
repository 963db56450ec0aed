// What the images view does with the mouse and the keys of its cells: the tools' drags and
// wheel steps, the selection by click (put off while a drag of the selected images may still
// begin), dragging images out of the view and the keys that step crops and marks or run
// commands.
#include "images/imagesview.h"

#include "document/images/imageevents.h"
#include "document/images/imagefaces.h"
#include "document/thedocument.h"
#include "images/imageidsdragdata.h"
#include "images/imagescommands.h"
#include "images/imageslog.h"
#include "shell/controls/dropeffect.h"
#include "shell/controls/mousekeyflags.h"
#include "shell/controls/virtualkeys.h"

#include <QDrag>
#include <QGuiApplication>
#include <QMimeData>
#include <QTimer>

#include <algorithm>
#include <limits>

namespace {

// The hovered face is kept by its top-left corner and size rather than its centre.
FaceBox CornerBoxOf(const Face& face)
{
    // captureX and captureY hold the centre, so half the size comes off each: a centre of 50 with
    // a width of 20 gives a left edge of 40. SetHoveredFace and IsHoveredFace both compare boxes
    // made here, so the two sides must keep the same form.
    return {face.captureX - face.captureCX / 2, face.captureY - face.captureCY / 2, face.captureCX, face.captureCY};
}

} // namespace

// Runs the command from the event loop once the current mouse or key handler has returned, so a
// command that changes the cells doesn't do it under the handler's feet. The router is looked up
// when the timer fires, not when the command is posted, and with the view as the timer's context a
// call still pending when the view is destroyed is dropped.
void CImagesView::PostCommand(unsigned int id)
{
    QTimer::singleShot(0, this, [this, id] {
        if (m_commandRouter)
            m_commandRouter(id);
        else
            qCWarning(lcImages) << "No command router for command" << id;
    });
}

// Takes a snapshot of the crop scale, colour correction and marks the image has now, replacing an
// earlier snapshot of the same image. It must run before a drag changes the image.
void CImagesView::RecordOriginal(const CObjectID& image)
{
    if (image.isEmpty())
        return;
    ORIGINAL& original = m_originals[image];
    original.cropScale = m_document->GetImageCropScaleForView(image, m_viewId);
    const CColorCorrection colors = m_document->GetImageColorCorrection(image);
    original.colorCorrection = {colors.Red,       colors.Green,    colors.Blue,
                                colors.Intensity, colors.Contrast, colors.Saturation};
    const ImageMarks marks = m_document->GetImageMarks(image);
    original.head = marks.Head;
    original.feet = marks.Feet;
    original.navel = marks.Navel;
}

// --- Buttons ----------------------------------------------------------------------------------

// --- The faces tool ---------------------------------------------------------------------------

const CellFace* CImagesView::FaceAt(const std::vector<CellFace>& faces, const QPoint& point) const
{
    // Where boxes overlap, the first face in the list wins. Faces with a null box can't be hit,
    // just as DrawFaceMarks doesn't draw them.
    const auto hit = std::find_if(faces.begin(), faces.end(),
        [&point](const CellFace& face) { return !face.box.isNull() && face.box.contains(point); });
    return hit == faces.end() ? nullptr : &*hit;
}

// Repaints only when the hovered face really changes, so moving inside one face costs nothing.
// Only the new image's cell is repainted, which is why OnCellMouseMove clears the highlight of
// another image first.
void CImagesView::SetHoveredFace(const CObjectID& image, const FaceBox& box)
{
    if (m_hoveredFaceImage == image && SameFaceBox(m_hoveredFace, box))
        return;
    m_hoveredFaceImage = image;
    m_hoveredFace = box;
    RepaintImageCell(image);
}

void CImagesView::ClearHoveredFace()
{
    if (m_hoveredFaceImage.isEmpty())
        return;
    // The id is copied and the field emptied before the repaint, so that the cell is drawn with no
    // face hovered. The old box may stay in m_hoveredFace, because IsHoveredFace ignores it while
    // the image id is empty.
    const CObjectID image = m_hoveredFaceImage;
    m_hoveredFaceImage = CObjectID();
    RepaintImageCell(image);
}

// Matches by image and box rather than by pointer or position in the list, so the highlight still
// finds its face when the cell's faces have been collected anew for painting.
bool CImagesView::IsHoveredFace(const CObjectID& image, const Face& face) const
{
    return !m_hoveredFaceImage.isEmpty() && m_hoveredFaceImage == image
        && SameFaceBox(m_hoveredFace, CornerBoxOf(face));
}

// --- Buttons ----------------------------------------------------------------------------------

void CImagesView::OnCellLButtonDown(COwnerCellCtl* ctl, int index, const QRect& cell, unsigned flags,
                                    const QPoint& point)
{
    ctl->setFocus(Qt::MouseFocusReason);
    if (index < 0)
        return;
    const CObjectID image = GetImageIdAt(index);
    ImageClickEvent click(image);
    m_document->Fire(click);
    // OnCellMouseMove compares against this point to drop moves that go nowhere, and OnCellKeyDown
    // takes it as the zoom anchor if Shift goes down before the mouse has moved.
    m_lastPoint = point;
    if (m_tool == kChromaKeyTool) {
        OnChromaKeyLButtonDown(ctl, index, cell, flags, point);
        return;
    }
    if (m_tool == kFacesTool && (flags & (MK_SHIFT | MK_CONTROL))) {
        // A job opened read-only keeps its faces, as it keeps every other stored value.
        const CellFace* face = FaceAt(GetCellFaces(image, cell), point);
        if (face && !m_document->IsReadOnly()) {
            const Face& f = face->face;
            m_document->UpdateImageFaces(image, {f.captureX, f.captureY, f.captureCX, f.captureCY});
            // The reload waits until this handler has returned, since the control is still busy
            // with the press on one of the cells that would be rebuilt.
            QTimer::singleShot(0, this, [this] { Reload(); });
        }
        ClearHoveredFace();
        // Makes OnCellClick swallow the click that belongs to this press, as Shift or Ctrl would
        // otherwise change the selection too. It is set even when no face was hit.
        m_skipNextClickSelection = true;
        return;
    }
    if (m_tool == kCropTool || m_tool == kHeightTool) {
        // The drag keeps measuring against the cell it began in, even when the pointer passes over
        // others. Panning counts from m_pressPoint and zooming from m_scaleAnchor; both start at
        // the press.
        m_pressCell = cell;
        m_pressPoint = point;
        m_scaleAnchor = point;
        BeginDragZoom();
        // Every selected image starts from what it is now: a drag moves them all, and an
        // image whose start was cleared by the last release would otherwise jump back to the
        // default crop.
        RecordOriginal(GetImageIdAt(index));
        for (const CObjectID& image : GetEditableImages())
            RecordOriginal(image);
    } else {
        // m_dragState is 1 while a drag of images is armed, 2 while it runs and 0 otherwise.
        // Nothing is dragged until the pointer leaves m_armedCell, so a slightly shaky click
        // remains a click.
        m_dragState = 1;
        m_armedCell = cell;
    }
    m_buttonHeld = true;
}

void CImagesView::OnCellClick(COwnerCellCtl* ctl, unsigned flags, int index)
{
    if (m_skipNextClickSelection) {
        m_skipNextClickSelection = false;
        return;
    }
    const COwnerCellCtl::CellRef cell = COwnerCellCtl::CellRef::ByIndex(index);
    if (m_tool == kChromaKeyTool) {
        if (!ctl->IsSelected(cell))
            COwnerCellCtlOwner::OnCellClick(ctl, flags, index);
        m_deferredClick = false;
        return;
    }
    // A plain click on one of several selected images would reduce the selection to that one
    // before a drag could take them all. The click is therefore stored, and OnCellLButtonUp
    // carries it out if no drag came of it. This relies on OnCellLButtonDown having set the state
    // to 1 first.
    if (m_dragState == 1 && m_tool == kNoTool && ctl->IsSelected(cell)) {
        m_deferredClick = true;
        m_deferredFlags = flags;
        m_deferredIndex = index;
        return;
    }
    COwnerCellCtlOwner::OnCellClick(ctl, flags, index);
}

void CImagesView::OnCellMouseMove(COwnerCellCtl*, int index, const QRect& cell, unsigned flags, const QPoint& point)
{
    if (m_tool == kFacesTool) {
        const CObjectID image = index >= 0 ? GetImageIdAt(index) : CObjectID();
        // Crossing into another image, or off the cells, must clear the old highlight here,
        // because SetHoveredFace repaints just the cell it is given.
        if (m_hoveredFaceImage != image)
            ClearHoveredFace();
        const CellFace* face = image.isEmpty() ? nullptr : FaceAt(GetCellFaces(image, cell), point);
        if (!face) {
            ClearHoveredFace();
            return;
        }
        SetHoveredFace(image, CornerBoxOf(face->face));
        return;
    }
    if (m_tool == kChromaKeyTool) {
        OnChromaKeyMouseMove(index, cell, flags, point);
        return;
    }
    if (!m_buttonHeld)
        return;
    const QPoint last = m_lastPoint;
    m_lastPoint = point;
    if (m_tool == kChromaKeyTool || point == last)
        return;
    // Distances are totals from the start of the movement, not steps since the last move: a press
    // at (100, 80) with the pointer now at (130, 70) pans by 30 and -10.
    if (m_dragState == 0 && m_tool == kCropTool) {
        if (flags & MK_SHIFT)
            ZoomCropByDrag(m_pressCell, point.x() - m_scaleAnchor.x(), point.y() - m_scaleAnchor.y());
        else
            PanCropByDrag(m_pressCell, point.x() - m_pressPoint.x(), point.y() - m_pressPoint.y());
    } else if (m_dragState == 0 && m_tool == kHeightTool) {
        if (!m_pressCell.contains(point))
            return;
        // The half in which the press fell chooses the mark for the whole drag: in a cell covering
        // y 0 to 199 a press at 40 moves the head mark, even once the pointer is in the lower
        // half.
        if (m_pressPoint.y() < m_pressCell.center().y())
            SetHeadMarkByDrag(m_pressCell, point.y(), point.y() - m_pressPoint.y());
        else
            SetFeetMarkByDrag(m_pressCell, point.y(), point.y() - m_pressPoint.y());
    } else if (m_dragState == 1 && !m_armedCell.contains(point)) {
        // The state is settled before DragSelectedImages, because a drag blocks until the drop and
        // handles events meanwhile. The stored click is dropped and the button counted as
        // released, so a late button-up finds nothing to do.
        BeforeDragImages();
        m_dragState = 2;
        m_deferredClick = false;
        m_buttonHeld = false;
        DragSelectedImages();
        FlushPendingCells();
        AfterDragImages();
        m_dragState = 0;
    }
}

void CImagesView::OnCellLButtonUp(COwnerCellCtl* ctl, int index, const QRect& cell, unsigned, const QPoint& point)
{
    if (m_tool == kChromaKeyTool)
        OnChromaKeyLButtonUp(cell, point);
    if (!m_buttonHeld)
        return;
    m_buttonHeld = false;
    FlushPendingCells();
    // The crop drag is over, so its starting values go. The next press records them afresh for the
    // images it will move.
    if (m_tool == kCropTool && m_dragState == 0) {
        m_originals.clear();
        return;
    }
    // No drag began, so the stored click now takes effect, with the modifier keys of the press.
    // Released over another cell, it is discarded.
    if (m_dragState == 1 && m_deferredClick && index == m_deferredIndex)
        COwnerCellCtlOwner::OnCellClick(ctl, m_deferredFlags, index);
    m_deferredClick = false;
    m_dragState = 0;
}

void CImagesView::OnCellLButtonDblClk(COwnerCellCtl* ctl, int index, const QRect& cell, unsigned flags,
                                      const QPoint& point)
{
    if (index < 0)
        return;
    if (m_tool == kChromaKeyTool) {
        // Alt+double-click gives the thumbnail back its own size and place.
        if ((flags & MK_ALT) || (QGuiApplication::keyboardModifiers() & Qt::AltModifier)) {
            m_thumbZoom.erase(GetImageIdAt(index));
            RepaintImageCell(GetImageIdAt(index));
        } else {
            // Without Alt the second press of a quick pair counts as an ordinary press, so fast
            // clicking loses none.
            OnChromaKeyLButtonDown(ctl, index, cell, flags, point);
        }
        return;
    }
    if (m_tool == kHeightTool && cell.contains(point)) {
        // A click places the mark at the point rather than moving it.
        constexpr int kClick = std::numeric_limits<std::int32_t>::max();
        if (point.y() < cell.center().y())
            SetHeadMarkByDrag(cell, point.y(), kClick);
        else
            SetFeetMarkByDrag(cell, point.y(), kClick);
    }
    if (flags & MK_CONTROL)
        ctl->SetSelection(COwnerCellCtl::CellRef::ByIndex(index), true);
    ImageDblClickEvent clicked(GetImageIdAt(index));
    m_document->Fire(clicked);
}

void CImagesView::OnCellRButtonDown(COwnerCellCtl*, int, const QRect&, unsigned flags, const QPoint&)
{
    if (m_tool == kChromaKeyTool)
        OnChromaKeyRButtonDown(flags);
}

void CImagesView::OnCellRButtonDblClk(COwnerCellCtl* ctl, int index, const QRect& cell, unsigned flags,
                                      const QPoint& point)
{
    OnCellRButtonDown(ctl, index, cell, flags, point);
}

// Turns the wheel delta into steps by integer division: 120 gives -2, -120 gives 2, and anything
// smaller than 60 either way gives 0. With the height or faces tool the wheel is ignored and does
// not reach the base class.
void CImagesView::OnCellMouseWheel(COwnerCellCtl* ctl, int index, const QRect& cell, unsigned flags, short delta,
                                   const QPoint& point)
{
    // A notch of 120 is two steps, and turning the wheel away from the user zooms in.
    const int steps = delta / -60;
    if (m_tool == kChromaKeyTool)
        ZoomThumbnail(steps);
    else if (m_tool == kCropTool)
        StepCropScale(steps);
    else if (m_tool == kNoTool)
        COwnerCellCtlOwner::OnCellMouseWheel(ctl, index, cell, flags, delta, point);
}

// --- Keys ---------------------------------------------------------------------------------------

void CImagesView::OnCellKeyDown(COwnerCellCtl* ctl, unsigned key, unsigned repeat, unsigned flags)
{
    const bool control = (flags & MK_CONTROL) != 0;
    const bool shift = (flags & MK_SHIFT) != 0;
    // The order of these checks matters: Ctrl with the height tool steps the marks even during a
    // drag, while past the next check a held button keeps every other key from stepping the crop
    // or removing images mid-drag.
    if (m_tool == kHeightTool && control) {
        switch (key) {
        case VK_LEFT: StepFeetMark(-1); break;
        case VK_RIGHT: StepFeetMark(1); break;
        case VK_UP: StepHeadMark(-1); break;
        case VK_DOWN: StepHeadMark(1); break;
        default: break;
        }
        return;
    }
    if (m_buttonHeld) {
        // Zooming runs from where Shift went down.
        if (key == VK_SHIFT && repeat <= 1) {
            m_scaleAnchor = m_lastPoint;
            BeginDragZoom();
        }
        return;
    }
    if (control) {
        switch (key) {
        case VK_PRIOR: StepCropScale(-1); break;
        case VK_NEXT: StepCropScale(1); break;
        case VK_LEFT: shift ? PostCommand(ID_ROTATE_SLIGHTLY_LEFT) : StepCropOffset(-1, 0); break;
        case VK_UP: StepCropOffset(0, -1); break;
        case VK_RIGHT: shift ? PostCommand(ID_ROTATE_SLIGHTLY_RIGHT) : StepCropOffset(1, 0); break;
        case VK_DOWN: StepCropOffset(0, 1); break;
        default: break;
        }
        return;
    }
    if (key == VK_DELETE) {
        if (m_document->IsOpen() && !m_document->IsReadOnly() && ctl->GetFirstSelected().index >= 0)
            PostCommand(ID_IMAGES_REMOVE);
        return;
    }
    COwnerCellCtlOwner::OnCellKeyDown(ctl, key, repeat, flags);
}

// Shifts the pan origin by the distance travelled while zooming, so the crop doesn't jump. With a
// press at x 100, Shift down at 130 and up at 150, the origin becomes 120 and the pan distance is
// 30, as it was before Shift.
void CImagesView::OnCellKeyUp(COwnerCellCtl*, unsigned key, unsigned, unsigned)
{
    // Moving goes on from where zooming ended.
    if (key == VK_SHIFT && m_buttonHeld)
        m_pressPoint += m_lastPoint - m_scaleAnchor;
}

void CImagesView::OnCellChar(COwnerCellCtl*, unsigned, unsigned, unsigned)
{
    // Typed characters mean nothing to the cells.
}

void CImagesView::OnCellSelectionChanged(COwnerCellCtl* ctl, int index)
{
    COwnerCellCtlOwner::OnCellSelectionChanged(ctl, index);
    if (m_reportSelectionChanges && m_document) {
        ImageSelectionChangeEvent changed;
        m_document->Fire(changed);
    }
    if (index >= 0)
        RecordOriginal(GetImageIdAt(index));
}

// --- Dragging images out --------------------------------------------------------------------------

QByteArray CImagesView::ImageIdsDragData(const QList<CObjectID>& images)
{
    return WriteImageIdsDragData({CObjectID(GetScopeId()), std::vector<CObjectID>(images.begin(), images.end())});
}

void CImagesView::DragSelectedImages()
{
    const QList<CObjectID> images = GetSelectionInOrder();
    if (images.isEmpty())
        return;
    auto data = std::make_unique<QMimeData>();
    data->setData(ImageIdsMimeType(), ImageIdsDragData(images));
    Qt::DropAction effect = Qt::IgnoreAction;
    if (m_dragRunner) {
        effect = m_dragRunner(std::move(data));
    } else {
        auto* drag = new QDrag(m_listCtl);
        // The drag object takes ownership of the data, hence the release. A drag runner gets
        // ownership by the move instead.
        drag->setMimeData(data.release());
        effect = drag->exec(Qt::CopyAction | Qt::MoveAction);
    }
    if (effect == Qt::IgnoreAction)
        return;
    // Images the drop moved elsewhere leave the view.
    for (int index = 0; index < m_listCtl->GetCount();) {
        const CObjectID image = GetImageIdAt(index);
        // After a removal the next cell slides into the same index, so the index only advances
        // when the cell stays: with cell 2 gone, the former cell 3 is examined as cell 2.
        if (m_listCtl->IsSelected(COwnerCellCtl::CellRef::ByIndex(index)) && !BelongsToView(image)
            && RemoveImageCell(image))
            continue;
        ++index;
    }
}
