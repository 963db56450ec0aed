// The editing steps the tools apply to the selected images, and the thumbnail zoom and pan.
#include "images/imagesview.h"

#include "document/thedocument.h"
#include "foundation/graphics/aspectrect.h"
#include "images/imageslog.h"

#include <cmath>
#include <limits>

namespace {

// Halves away from zero, as the stored values are kept.
double ToHundredths(double value)
{
    // The half is added on the side of the sign before cutting, because trunc cuts towards zero:
    // -0.125 becomes -12.5, then -13.0, and gives -0.13, the mirror of 0.125 giving 0.13.
    const double scaled = value * 100.0;
    return std::trunc(scaled > 0.0 ? scaled + 0.5 : scaled - 0.5) / 100.0;
}

// Cuts towards zero to a multiple of 1/parts and never rounds up: 0.127 gives 0.12 with 100 parts
// and 0.125 with 200. A drag shorter than one part therefore counts as no movement, in either
// direction.
double CutTo(double value, double parts)
{
    return std::trunc(value * parts) / parts;
}

bool InOffsetRange(double value)
{
    return value >= -ImageCropScale::kMaxOffset && value <= ImageCropScale::kMaxOffset;
}

bool InScaleRange(double value)
{
    return value >= ImageCropScale::kMinScale && value <= ImageCropScale::kMaxScale;
}

// Mark values count upwards from the bottom; the head never reaches the top and the feet
// never the bottom.
bool InMarkRange(double value, bool head)
{
    return head ? value >= 0.0 && value < 1.0 : value > 0.0 && value <= 1.0;
}

// The reference points into the marks passed in, so an assignment through it changes the caller's
// copy; that copy must still be stored with SetImageMarks.
MarkPosition& MarkOf(ImageMarks& marks, bool head)
{
    return head ? marks.Head : marks.Feet;
}

// One step is a single-precision hundredth, a shade under 0.01: a value half a hundredth off
// the grid then rounds back onto it (1.495 + a step gives 1.5) instead of past it.
constexpr float kHundredth = 0.01f;

} // namespace

// Returns ids in cell order, without blank images, and an empty list when nothing is selected. The
// ids are collected before a step changes the document, so the steps loop over a list of their
// own.
std::vector<CObjectID> CImagesView::GetSelectedImages() const
{
    std::vector<CObjectID> images;
    for (int index = 0; index < m_listCtl->GetCount(); ++index) {
        const COwnerCellCtl::CellRef cell = COwnerCellCtl::CellRef::ByIndex(index);
        if (!m_listCtl->IsSelected(cell))
            continue;
        const CObjectID image = GetImageIdAt(index);
        if (!m_document->IsBlankImage(image))
            images.push_back(image);
    }
    return images;
}

QRect CImagesView::GetCropFrame(const CObjectID& image, const QRect& cell)
{
    const ImageBitmap bitmap = m_document->GetImageBitmap(image, 4);
    // The empty rectangle tells the drag methods to leave this image out; they divide by the
    // frame's width and height.
    if (!bitmap)
        return QRect();
    const QSize size = BitmapSize(bitmap.Get());
    const QRect fitted = FitAspectRect(CellMetrics::Get().PictureRect(cell), size.width(), size.height());
    const QSize aspect = GetDisplaySize(image, size);
    return FillAspectRect(fitted, aspect.width(), aspect.height());
}

void CImagesView::StepCropOffset(int dx, int dy)
{
    for (const CObjectID& image : GetSelectedImages()) {
        ImageCropScale crop = m_document->GetImageCropScaleForView(image, m_viewId);
        const double x = ToHundredths(static_cast<float>(dx) * kHundredth + crop.CropX);
        const double y = ToHundredths(static_cast<float>(dy) * kHundredth + crop.CropY);
        // Both axes are accepted or refused together: if one would leave the range, the other
        // stays put too. From a CropX of 0.25, a dx of 3 gives 0.28.
        if (InOffsetRange(x) && InOffsetRange(y)) {
            crop.CropX = x;
            crop.CropY = y;
        }
        m_document->SetImageCropScale(image, crop, m_viewId);
    }
}

void CImagesView::StepCropScale(int steps)
{
    ScaleSelectedCrops(static_cast<float>(steps) * kHundredth);
}

// Shared by the key steps and the zoom drag. An image whose new scale would leave the range keeps
// its old one, while the other selected images still change.
void CImagesView::ScaleSelectedCrops(float step)
{
    for (const CObjectID& image : GetSelectedImages()) {
        ImageCropScale crop = m_document->GetImageCropScaleForView(image, m_viewId);
        const double scale = ToHundredths(step + crop.Scale);
        if (InScaleRange(scale))
            crop.Scale = scale;
        m_document->SetImageCropScale(image, crop, m_viewId);
    }
    // Added once per call, not once per image: ZoomCropByDrag subtracts this sum to find what is
    // still to be applied.
    m_dragZoom += step;
}

void CImagesView::PanCropByDrag(const QRect& cell, int dx, int dy)
{
    if (cell.width() == 0 || cell.height() == 0)
        return;
    for (const CObjectID& image : GetSelectedImages()) {
        const QRect frame = GetCropFrame(image, cell);
        if (frame.isEmpty())
            continue;
        // The pixels become a fraction of the crop frame, cut to hundredths: 40 pixels on a frame
        // 300 wide are 0.133, so 0.13.
        const double fx = CutTo(static_cast<double>(dx) / frame.width(), 100.0);
        const double fy = CutTo(static_cast<double>(dy) / frame.height(), 100.0);
        const ORIGINAL& original = GetOriginal(image);
        ImageCropScale crop = m_document->GetImageCropScaleForView(image, m_viewId);
        // dx and dy are totals since the original was taken, not since the last mouse move.
        // Counting from the original keeps repeated moves from adding up: an original of 0.10 and
        // a drag of 0.13 give 0.23 however many moves led there.
        const double x = ToHundredths(original.cropScale.CropX + fx);
        const double y = ToHundredths(original.cropScale.CropY + fy);
        if (InOffsetRange(x) && InOffsetRange(y)) {
            crop.CropX = x;
            crop.CropY = y;
        }
        if (crop.CropX != original.cropScale.CropX || crop.CropY != original.cropScale.CropY)
            m_document->SetImageCropScale(image, crop, m_viewId);
    }
}

void CImagesView::ZoomCropByDrag(const QRect& cell, int dx, int dy)
{
    if ((dx == 0 && dy == 0) || cell.width() == 0 || cell.height() == 0)
        return;
    const double halfWidth = cell.width() / 2.0;
    const double halfHeight = cell.height() / 2.0;
    // Half the cell's diagonal is the unit of the drag's length, so the same pixels zoom less in a
    // larger cell.
    const double r0 = std::sqrt(halfHeight * halfHeight + halfWidth * halfWidth);
    const double r = std::sqrt((dy / 2.0) * (dy / 2.0) + static_cast<double>(dx) * dx) / r0;
    const double a = std::atan2(static_cast<double>(dy), static_cast<double>(dx));
    // The sine gives the zoom the sign of dy and leaves a level drag without any. In a cell of 300
    // by 400, r0 is 250; a dy of 105 with dx 0 gives r 0.21 and a total zoom of 0.105. With 0.04
    // already applied, 0.065 remains and the step is 0.06.
    const float step = std::trunc(static_cast<float>(r * std::sin(a) * 0.5 - m_dragZoom) * 100.0f) / 100.0f;
    // A remainder under one hundredth is not lost: m_dragZoom stays as it is, so the next move
    // sees it again.
    if (step != 0.0f)
        ScaleSelectedCrops(step);
}

void CImagesView::SetHeadMarkByDrag(const QRect& cell, int y, int dy)
{
    SetMarkByDrag(cell, y, dy, true);
}

void CImagesView::SetFeetMarkByDrag(const QRect& cell, int y, int dy)
{
    SetMarkByDrag(cell, y, dy, false);
}

void CImagesView::SetMarkByDrag(const QRect& cell, int y, int dy, bool head)
{
    if (cell.width() == 0 || cell.height() == 0)
        return;
    // Marks are measured from the picture area's lower edge, so the caption band is taken off
    // first.
    const int bottom = BottomOf(cell) - CellMetrics::Get().captionBand;
    for (const CObjectID& image : GetSelectedImages()) {
        const QRect frame = GetCropFrame(image, cell);
        if (frame.isEmpty())
            continue;
        const double h = frame.height();
        // The pointer's height above the bottom, in steps of 1/200 of the frame: 151 pixels of 300
        // are 0.503, cut to 0.5.
        const double p = CutTo((bottom - y) / h, 200.0);
        const double q = CutTo(dy / h, 200.0);
        ORIGINAL& original = GetOriginal(image);
        MarkPosition& originalMark = head ? original.head : original.feet;
        ImageMarks marks = m_document->GetImageMarks(image);
        MarkPosition& mark = MarkOf(marks, head);
        // The largest 32-bit value as dy stands for a click without a drag. A mark that was unset
        // has no value to move from, so it is placed at the pointer as well.
        if (originalMark.Unset || dy == std::numeric_limits<std::int32_t>::max()) {
            // A click places the mark where it is; the drag that follows moves it from there.
            if (InMarkRange(p, head))
                mark = {p, false};
            // The marks just set become the new originals. originalMark refers into original, so
            // the next move finds it set and takes the branch below.
            original.head = marks.Head;
            original.feet = marks.Feet;
            original.navel = marks.Navel;
            m_document->SetImageMarks(image, marks);
            continue;
        }
        // Screen y grows downwards while marks count upwards, hence the minus: from 0.8, dragging
        // down 31 pixels on a frame 300 high gives 0.7.
        const double v = originalMark.Value - q;
        if (InMarkRange(v, head))
            mark = {v, false};
        if (mark.Value != originalMark.Value || mark.Unset != originalMark.Unset)
            m_document->SetImageMarks(image, marks);
    }
}

void CImagesView::StepHeadMark(int steps)
{
    StepMark(steps, true);
}

void CImagesView::StepFeetMark(int steps)
{
    StepMark(steps, false);
}

void CImagesView::StepMark(int steps, bool head)
{
    for (const CObjectID& image : GetSelectedImages()) {
        ImageMarks marks = m_document->GetImageMarks(image);
        MarkPosition& mark = MarkOf(marks, head);
        // An unset mark starts from the edge its range excludes, the top for the head and the
        // bottom for the feet. One step down puts an unset head at 0.995; a step up would give
        // 1.005, is refused, and the mark stays unset.
        const float start = static_cast<float>(mark.Unset ? (head ? 1.0 : 0.0) : mark.Value);
        const float value = start - static_cast<float>(steps) * 0.005f;
        if (InMarkRange(value, head))
            mark = {value, false};
        m_document->SetImageMarks(image, marks);
    }
}

// All or nothing: every selected thumbnail must pass check before the first is changed, so a
// refusal halfway leaves none altered. Returns false for an empty list or a refusal.
bool CImagesView::ForThumbnails(const std::function<bool(ThumbZoom&)>& check,
                                const std::function<void(ThumbZoom&)>& change)
{
    if (m_listCtl->GetCount() == 0)
        return false;
    std::vector<int> cells;
    // In arrange mode an empty selection changes nothing and still returns true; outside it,
    // having no selection means the top cell is the one changed.
    if (m_arrange.arrange || m_listCtl->GetFirstSelected().index >= 0) {
        for (int index = 0; index < m_listCtl->GetCount(); ++index) {
            if (m_listCtl->IsSelected(COwnerCellCtl::CellRef::ByIndex(index)))
                cells.push_back(index);
        }
        for (const int index : cells) {
            if (!check(GetThumbZoom(GetImageIdAt(index))))
                return false;
        }
        for (const int index : cells) {
            const CObjectID image = GetImageIdAt(index);
            change(GetThumbZoom(image));
            if (const auto cell = m_cellOfImage.find(image); cell != m_cellOfImage.end())
                m_listCtl->PaintCell(COwnerCellCtl::CellRef::ById(cell->second));
        }
        return true;
    }
    const int top = m_listCtl->GetTopIndex();
    ThumbZoom& zoom = GetThumbZoom(GetImageIdAt(top));
    if (!check(zoom))
        return false;
    change(zoom);
    m_listCtl->PaintCell(COwnerCellCtl::CellRef::ByIndex(top));
    return true;
}

void CImagesView::PanThumbnail(int dx, int dy)
{
    // The check accepts every thumbnail, so the pan has no limit here; a dx of 5 moves x by 0.05.
    ForThumbnails([](ThumbZoom&) { return true; },
                  [dx, dy](ThumbZoom& zoom) {
                      zoom.x += dx * 0.01;
                      zoom.y += dy * 0.01;
                  });
}

void CImagesView::ZoomThumbnail(int steps)
{
    const double d = steps * 4 / 100.0;
    // A step that would pass 0.1 or 10 is refused, not shortened: at 9.98 one step of 0.04 does
    // nothing. One selected thumbnail at its limit holds back all the others.
    ForThumbnails([d](ThumbZoom& zoom) { return zoom.scale + d >= 0.1 && zoom.scale + d <= 10.0; },
                  [d](ThumbZoom& zoom) { zoom.scale += d; });
}
