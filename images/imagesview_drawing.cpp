// How a cell is drawn: its background and frame, the thumbnail fitted and cropped into it
// with its mask and background, and the caption band with the image number.
#include "images/imagesview.h"

#include "document/images/aspectratios.h"
#include "document/settings/options.h"
#include "document/settings/optionsvariables.h"
#include "document/thedocument.h"
#include "foundation/graphics/aspectrect.h"
#include "foundation/graphics/bitmapdc.h"
#include "foundation/graphics/memdc.h"
#include "imaging/frame.h"
#include "images/cellcolors.h"
#include "images/cellgeometry.h"
#include "images/celllayout_p.h"
#include "images/imageslog.h"
#include "shell/previewdevice.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

// Draws the background (when there is one) and then the image, each into its rectangle.
void DrawPicture(QPainter* dc, const CellLayout& layout, qyvImage::IImage* background)
{
    // The background goes first so that the image covers it. Its rectangle in the layout is filled
    // in only when a usable background exists, so a caller without one has to pass null here.
    if (background)
        GetPreviewDevice().DrawImage(dc, layout.background, background);
    GetPreviewDevice().DrawImage(dc, layout.mapped, layout.bitmap);
}

void FillHatched(QPainter* dc, const QRect& rect, std::uint32_t fill, std::uint32_t hatch)
{
    // The solid fill is needed first, because a pattern brush paints just its lines and leaves
    // what lies between them as it was.
    dc->fillRect(rect, ColorFromRef(fill));
    dc->fillRect(rect, QBrush(ColorFromRef(hatch), Qt::DiagCrossPattern));
}

// The mask's rectangle: the uncropped image, or the trim's aspect inside it, turned like the
// frame.
QRect MaskRect(const CellLayout& layout, const AspectRatioSet& ratios)
{
    // With no trim set, the mask stretches over the same uncropped rectangle as the image,
    // whatever the cell's crop is.
    if (!ratios.TrimOn)
        return layout.image;
    // The trim's two sides are sorted, then handed over in the order that matches the frame. A
    // trim of 4 by 5 in a 300 by 200 frame is asked for as 5 by 4; in a 200 by 300 frame as 4 by
    // 5. A square frame counts as upright.
    const int large = std::max(ratios.TrimX, ratios.TrimY);
    const int small = std::min(ratios.TrimX, ratios.TrimY);
    const bool landscape = layout.frame.width() > layout.frame.height();
    return FitAspectRect(layout.image, landscape ? large : small, landscape ? small : large);
}

} // namespace

// Asks for the bitmap of exactly this kind first and turns to the general request only when the
// caller is not in a hurry. In fast mode a null result therefore means "not at hand", and the
// cell's drawing reports false.
ImageBitmap CImagesView::GetCellBitmap(const CObjectID& image, std::int32_t kind, bool fast)
{
    ImageBitmap bitmap = m_document->GetImageBitmapOfKind(image, kind);
    if (!bitmap && !fast)
        bitmap = m_document->GetImageBitmap(image, kind);
    // The insert succeeds once per image, so repeated paints log a missing picture a single time.
    // It stands last in the condition so that a miss in fast mode does not use up that one
    // message.
    if (!bitmap && !fast && m_missingLogged.insert(image).second)
        qCWarning(lcImages).noquote() << "The image" << image << "has no picture to show";
    return bitmap;
}

// Works out the rectangles that the picture, the overlays and the face boxes share. The layout
// keeps the plain bitmap pointer, so the caller must hold its ImageBitmap for as long as it uses
// the layout. On false only the first fields are set and the layout must not be drawn.
bool CImagesView::LayoutCell(const CObjectID& image, const QRect& cell, qyvImage::IImage* bitmap, CellLayout& layout)
{
    layout.bitmap = bitmap;
    layout.ratios = &m_document->GetAspectRatios(m_document->GetImageType(image));
    layout.size = BitmapSize(bitmap);
    if (layout.size.isEmpty())
        return false;
    layout.display = GetDisplaySize(image, layout.size);
    layout.frame = FitAspectRect(CellMetrics::Get().PictureRect(cell), layout.display.width(), layout.display.height());
    // The image fills the frame instead of fitting into it, so where the two shapes differ it
    // reaches past the frame's edges. Drawing it therefore needs the clip that DrawCellContent
    // sets.
    layout.image = FillAspectRect(layout.frame, layout.size.width(), layout.size.height());
    layout.displayFrame = qyvImage::TQyvFrame{qyvImage::kUnitPixels, 0.0, 0.0, double(layout.display.width()),
                                              double(layout.display.height()), 0.0};
    layout.imageFrame = layout.displayFrame.CoverFrame(
        {qyvImage::kUnitPixels, double(layout.size.width()), double(layout.size.height()), 0.0});
    layout.crop = m_document->GetImageCropScaleForView(image, m_viewId);
    layout.mapped = ApplyCropToRect(layout.crop, layout.image);
    // The offsets are fractions of the uncropped size, so they must be applied before the size is
    // scaled. With a width of 600, CropX 0.1 and Scale 0.5, x moves by 60 and the width becomes
    // 300; in the other order x would move by just 30.
    layout.imageFrame.x += layout.crop.CropX * layout.imageFrame.width;
    layout.imageFrame.y += layout.crop.CropY * layout.imageFrame.height;
    layout.imageFrame.width *= layout.crop.Scale;
    layout.imageFrame.height *= layout.crop.Scale;
    return true;
}

QSize CImagesView::GetDisplaySize(const CObjectID& image, const QSize& size)
{
    // These tools work on the image's own shape, so the frame takes the bitmap's proportions;
    // otherwise it takes the widest of the aspect ratios for the image's type.
    if (m_tool == kCropTool || m_tool == kChromaKeyTool || m_tool == kHeightTool)
        return size;
    return GetWidestAspectRatio(m_document->GetAspectRatios(m_document->GetImageType(image)), size, true);
}

std::vector<CellFace> CImagesView::GetCellFaces(const CObjectID& image, const QRect& cell)
{
    // Repeats the layout that the drawing uses, so that the boxes land on the picture as cropped.
    // No bitmap, or one without a size, gives an empty list.
    const ImageBitmap bitmap = m_document->GetImageBitmap(image, 4);
    if (!bitmap)
        return {};
    CellLayout layout;
    if (!LayoutCell(image, cell, bitmap.Get(), layout))
        return {};
    return MapFaceBoxes(m_document->GetImageFaces(image), layout.mapped);
}

void CImagesView::DrawEmptyCell(QPainter* dc, const QRect& cell, const QRect& clip)
{
    dc->fillRect(clip, ColorFromRef(GetCellColors().Void));
    COwnerCellCtl::DrawCellBorder(dc, cell, false, false);
}

// Returns whether the cell's picture was drawn; an empty cell counts as drawn. Everything is
// painted into the memory device, so each way out has to flush it first.
bool CImagesView::OnDrawCell(COwnerCellCtl* ctl, QPainter* target, int index, const QRect& cell, const QRect& clip,
                             int mode)
{
    CMemDC dc(target, clip);
    if (index < 0) {
        DrawEmptyCell(dc.Get(), cell, clip);
        dc.Flush();
        return true;
    }
    const CObjectID image = GetImageIdAt(index);
    // Inside a batch of changes a removed image keeps its cell until the reload at the end.
    if (m_inMultipleChange && !m_document->ImageExists(image)) {
        DrawEmptyCell(dc.Get(), cell, clip);
        dc.Flush();
        return true;
    }
    const bool selected = ctl->IsSelected(COwnerCellCtl::CellRef::ByIndex(index)) != 0;
    const CellColors& colors = GetCellColors();
    dc->fillRect(clip, ColorFromRef(selected ? colors.Selected : colors.Background));
    COwnerCellCtl::DrawCellBorder(dc.Get(), cell, true, selected);
    // With DrawOrDecline the picture may be refused when its bitmap is not at hand. The caption is
    // drawn all the same, so the cell already shows its number while the false result tells the
    // list that the picture is still owed.
    const bool drawn = DrawCellContent(dc.Get(), cell, image, mode == COwnerCellCtl::DrawOrDecline);
    DrawCaption(dc.Get(), cell, image);
    dc.Flush();
    return drawn;
}

bool CImagesView::DrawCellContent(QPainter* dc, const QRect& cell, const CObjectID& image, bool fast)
{
    if (m_tool == kHeightTool)
        return DrawHeightToolCell(dc, cell, image, fast);
    if (m_tool == kChromaKeyTool)
        return DrawChromaKeyToolCell(dc, cell, image, fast);
    const ImageBitmap bitmap = GetCellBitmap(image, 4, fast);
    if (!bitmap)
        return false;
    CellLayout layout;
    if (!LayoutCell(image, cell, bitmap.Get(), layout))
        return false;

    const ImageBitmap mask = m_document->GetImageMaskBitmap(image, 4);
    ImageBitmap background = m_document->GetImageBackgroundBitmap(image);
    if (background) {
        // A background without a size has no shape to fill the frame with. Dropping it here keeps
        // DrawPicture from using a rectangle that was never set.
        const QSize size = BitmapSize(background.Get());
        if (size.isEmpty())
            background = {};
        else
            layout.background = FillAspectRect(layout.frame, size.width(), size.height());
    }

    // The saved state brackets the clip. It has to be restored before the edge lines below, since
    // they lie one pixel outside the frame and the clip would cut them off.
    dc->save();
    FillHatched(dc, layout.frame, 0x00FFFFFF, 0x00C0C0C0);
    dc->setClipRect(layout.frame);
    if (!mask) {
        DrawPicture(dc, layout, background.Get());
    } else {
        DrawMaskedPicture(dc, layout, background.Get(), mask.Get());
    }
    dc->restore();

    // The faces are fetched even when their lines are switched off, because the crop overlays need
    // their number.
    const std::vector<CellFace> faces = GetCellFaces(image, cell);
    if (GetOptionsVariables().FaceLinesOn)
        DrawFaceMarks(dc, image, faces, layout.mapped);

    if (m_tool == kNoTool) {
        const QRect& f = layout.frame;
        // The edge surrounds the frame without covering any of the picture. For a frame at 10, 10
        // that is 100 wide, the top line starts at 9, 9 and is 102 long, which takes in both
        // corners.
        dc->fillRect(QRect(f.x() - 1, f.y() - 1, f.width() + 2, 1), QColor(0x40, 0x40, 0x40));
        dc->fillRect(QRect(f.x() - 1, f.y() - 1, 1, f.height() + 2), QColor(0x40, 0x40, 0x40));
        dc->fillRect(QRect(f.x() - 1, BottomOf(f), f.width() + 2, 1), Qt::white);
        dc->fillRect(QRect(RightOf(f), f.y() - 1, 1, f.height() + 2), Qt::white);
    } else if (m_tool == kCropTool) {
        DrawCropOverlays(dc, layout, faces.size());
    }
    if (GetOptions().ViewImageTags)
        DrawNameLabel(dc, layout.frame, image);
    return true;
}

// Blends the picture over what the cell already shows, using the mask as a weight per colour byte.
// Where the matte is white the hatching stays, and where it is black the picture replaces it. The
// white fill therefore keeps the parts that the mask does not reach unchanged.
void CImagesView::DrawMaskedPicture(QPainter* dc, const CellLayout& layout, qyvImage::IImage* background,
                                    qyvImage::IImage* mask)
{
    const QRect& frame = layout.frame;
    QImage screen;
    CBitmapDC picture;
    CBitmapDC matte;
    picture.SetFillColor(CBitmapDC::kWhite);
    matte.SetFillColor(CBitmapDC::kWhite);
    // When one of the three bitmaps cannot be made, the cell keeps its hatched frame without a
    // picture, and DrawCellContent goes on with the marks and labels.
    if (!CopyToBitmap(screen, dc, frame) || !picture.Create(96, 96, frame.width(), frame.height())
        || !matte.Create(96, 96, frame.width(), frame.height())) {
        qCWarning(lcImages) << "A masked thumbnail could not be blended: no memory for its bitmaps";
        return;
    }
    // The loop below walks three bytes per pixel, so the copied screen must be in a three-byte
    // format too.
    screen = screen.convertToFormat(QImage::Format_RGB888);
    // The layout's rectangles are in the cell control's coordinates while the bitmap starts at 0,
    // 0. With a frame at 40, 30 the shift brings that point to the bitmap's corner.
    picture->translate(-frame.topLeft());
    DrawPicture(picture.Get(), layout, background);
    matte->translate(-frame.topLeft());
    GetPreviewDevice().DrawImage(matte.Get(), MaskRect(layout, *layout.ratios), mask);
    QImage image;
    QImage weights;
    picture.Release(&image);
    matte.Release(&weights);

    const auto& table = BlendTable();
    // Counts the colour bytes alone, since scan lines may be padded: a width of 50 gives 150
    // bytes, while a QImage line takes 152.
    const std::size_t rowBytes = static_cast<std::size_t>(frame.width()) * 3;
    for (int y = 0; y < frame.height(); ++y) {
        std::uint8_t* out = screen.scanLine(y);
        const std::uint8_t* in = image.constScanLine(y);
        const std::uint8_t* m = weights.constScanLine(y);
        // The weight picks a row of 256 entries and the colour the place in it. With m 255, in 10
        // and out 200 the entries are 10 (row 0) and 65480 (row 255), so the screen's byte gets
        // the full weight.
        for (std::size_t i = 0; i < rowBytes; ++i)
            out[i] = static_cast<std::uint8_t>(table[(255u - m[i]) * 256u + in[i]] + table[m[i] * 256u + out[i]]);
    }
    DrawBitmap(screen, dc, frame);
}

void CImagesView::DrawCaption(QPainter* dc, const QRect& cell, const CObjectID& image)
{
    const CellMetrics& metrics = CellMetrics::Get();
    const QRect band = metrics.CaptionBand(cell);
    const QString text = QStringLiteral("  %1  ").arg(m_document->GetImageNumber(image));
    dc->save();
    dc->setFont(m_fontNumber);
    const int textWidth = QFontMetrics(m_fontNumber).horizontalAdvance(text);
    const int quarter = static_cast<int>(metrics.u * 0.25);
    // The box is centred in the band's height: a band of 30 and a box of 20 leave 5 above it. The
    // blanks around the number are part of the measured text and give the box its side margins.
    const QRect box(band.x() + quarter, band.y() + (band.height() - metrics.numberBox) / 2, textWidth,
                    metrics.numberBox);
    // The shadow is painted first, so the box then covers all of it but the shifted strip at the
    // right and bottom.
    dc->fillRect(box.translated(quarter, quarter), QColor(0x40, 0x40, 0x40));
    const bool off = m_document->IsImageOff(image);
    // A folder link takes precedence over the off state in the fill; the number's paler ink below
    // still shows that such an image is off.
    const QColor fill = m_document->HasImageFolderLink(image) ? ColorFromRef(0x00FFF0DC)
        : off                                               ? QColor(0xC4, 0xC4, 0xC4)
                                                            : QColor(Qt::white);
    dc->fillRect(box, fill);
    dc->setPen(QColor(0x80, 0x80, 0x80));
    dc->setBrush(Qt::NoBrush);
    // A one-pixel pen draws the right and bottom lines just past the rectangle's size, so it is
    // shrunk by one to stay on the filled box.
    dc->drawRect(box.adjusted(0, 0, -1, -1));
    dc->setPen(off ? QColor(0x40, 0x40, 0x40) : QColor(Qt::black));
    dc->drawText(box, Qt::AlignCenter | Qt::TextSingleLine, text);

    const QString caption = GetCaption(image);
    if (!caption.isEmpty()) {
        dc->setFont(m_fontCaption);
        dc->setPen(Qt::black);
        const QRect captionRect = RectFromEdges(RightOf(box) + static_cast<int>(metrics.u * 3 * 0.25), box.y(),
                                                RightOf(band), BottomOf(box));
        dc->drawText(captionRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, caption);
    }
    dc->restore();
}

// Shows the whole bitmap without crop, mask or background, because the marks are fractions of the
// full image height.
bool CImagesView::DrawHeightToolCell(QPainter* dc, const QRect& cell, const CObjectID& image, bool fast)
{
    const ImageBitmap bitmap = GetCellBitmap(image, 4, fast);
    if (!bitmap)
        return false;
    const QSize size = BitmapSize(bitmap.Get());
    if (size.isEmpty())
        return false;
    const QRect frame = FitAspectRect(CellMetrics::Get().PictureRect(cell), size.width(), size.height());
    dc->save();
    FillHatched(dc, frame, 0x00FFFFFF, 0x00C0C0C0);
    dc->setClipRect(frame);
    GetPreviewDevice().DrawImage(dc, frame, bitmap.Get());
    dc->restore();
    const ImageMarks marks = m_document->GetImageMarks(image);
    if (!marks.Head.Unset) {
        const int y = BottomOf(frame) - static_cast<int>(frame.height() * marks.Head.Value);
        dc->fillRect(QRect(frame.x(), y, frame.width(), 1), QColor(0xFF, 0x00, 0x00));
    }
    if (!marks.Feet.Unset) {
        // One row higher than the head's formula gives, so that a value of 0 still falls on the
        // row just above the frame's lower edge.
        const int y = BottomOf(frame) - static_cast<int>(frame.height() * marks.Feet.Value) - 1;
        dc->fillRect(QRect(frame.x(), y, frame.width(), 1), QColor(0x00, 0x00, 0xFF));
    }
    return true;
}
