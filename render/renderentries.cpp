/*
 * Works out where a page, item or image belongs in a pixel rectangle, sets up the mapping for that
 * place and leaves the drawing to the page, the device or the engine. The page entries share one
 * path: frames describe sheet and page, a DrawContext made for the target rectangle takes the
 * mapping, and page.Draw runs with it. The entries that return images paint into a QImage first
 * and turn it into an engine image at the end. CropImage gets its output size and drawing place
 * from CropFrame and CropDestination; CreateImageItem orients a trim by the same rule as
 * CropFrame, so the two must change together.
 */
#include "render/renderentries.h"

#include "com/classregistry.h"
#include "com/errorinfo.h"
#include "designengine/graphicelements.h"
#include "designengine/imageitem.h"
#include "foundation/errors/myexception.h"
#include "foundation/graphics/aspectrect.h"
#include "foundation/graphics/bitmapdc.h"
#include "icm/devicecontext.h"
#include "icm/painterdc.h"
#include "imaging/imagerender.h"
#include "render/devicecontexts.h"
#include "render/icmsourcespace.h"
#include "render/interfacequery.h"
#include "render/page.h"
#include "render/renderdevice.h"
#include "render/renderlog.h"
#include "shell/controls/dialogunits.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>

namespace {

qyvImage::DeviceRect ToDeviceRect(const QRect& r)
{
    // QRect::right() is left + width - 1, while a DeviceRect ends one past the last pixel, so the
    // edges are computed from the size. QRect(10, 20, 100, 50) gives {10, 20, 110, 70}.
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

QRect ToQRect(const qyvImage::DeviceRect& r)
{
    // The inverse of ToDeviceRect: the far edges are exclusive, so plain differences are the width
    // and height.
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// The device rectangle as a frame of pixels.
qyvImage::TQyvFrame DeviceFrame(const QRect& r)
{
    // Frames are held by their centre. Dividing by 2.0 keeps the half pixel of an odd size: a
    // width of 101 from 0 has its centre at 50.5.
    return {qyvImage::kUnitPixels, r.left() + r.width() / 2.0, r.top() + r.height() / 2.0, double(r.width()),
        double(r.height()), 0.0};
}

// A frame with its top left corner at the origin, which is why the centre is half the size: 8.5 ×
// 11 has its centre at (4.25, 5.5).
qyvImage::TQyvFrame SizeFrame(std::int32_t unit, double width, double height)
{
    return {unit, width / 2, height / 2, width, height, 0.0};
}

// Context and clip both cover r. The mapping from page units to pixels is still to be set, and
// each caller does so before it calls page.Draw.
DrawContext MakeDrawContext(const QRect& r)
{
    DrawContext context{};
    InitRenderContext(context.context, ToDeviceRect(r));
    context.clip = ToDeviceRect(r);
    context.flags = 0;
    return context;
}

RenderTarget OneFrameTarget(const qyvImage::TQyvFrame& frame)
{
    RenderTarget target{};
    target.kind = RenderTarget::kOneFrame;
    target.frame = frame;
    return target;
}

double Inches(double value, std::int32_t unit)
{
    return qyvImage::ConvertUnits(value, unit, qyvImage::kUnitInches);
}

// Mirroring travels in the render flags above the bit every print draw sets.
std::uint32_t PrintFlags(std::uint8_t mirror)
{
    // Bit 0 is set in each result and mirror starts at bit 5: 0 gives 1, 1 gives 33 (0x21).
    return (std::uint32_t(mirror) << 5) | 1u;
}

// Null both when the device has no context and when its context has no painter, so callers need a
// single check.
QPainter* PainterOf(RenderDevice& device)
{
    icm::DeviceContext* dc = device.GetDC();
    return dc ? dc->GetPainter() : nullptr;
}

// A new engine image holding the pixels at 24 bits; none when the engine has no images.
ComPtr<qyvImage::IImage> EngineImageOf(const QImage& pixels)
{
    ComPtr<qyvImage::IBitmapPersist> persist;
    const HRESULT hr = CoCreateInstance(qyvImage::CLSID_Image, nullptr, CLSCTX_INPROC_SERVER,
        qyvImage::IID_IBitmapPersist, reinterpret_cast<void**>(persist.ReleaseAndGetAddressOf()));
    // This one code means an engine without images and gives an empty result; any other failure is
    // raised by the next line.
    if (hr == E_NOINTERFACE)
        return {};
    ThrowIfComFailed(hr);
    // The pixels reach the engine as a complete BMP file in memory. The buffer writes into bytes,
    // which therefore has to outlive it and is declared first.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // An uncompressed bitmap: nothing is lost and nothing is spent on compression.
    if (!pixels.save(&buffer, "BMP"))
        ThrowComError(E_OUTOFMEMORY);
    ThrowIfComFailed(persist->LoadFromMemory(bytes.constData(), std::size_t(bytes.size()), qyvImage::kBitsColour));
    return ComPtr<qyvImage::IImage>(persist.Get());
}

} // namespace

QPointF PlacePageOnPaper(std::int32_t placement, double width, double height, double pageWidth, double pageHeight)
{
    // Half the free space on each axis. Taking it from the paper's centre leaves half the page's
    // size, so the page touches that edge; this also holds for a page larger than the paper, where
    // the value is negative.
    const float mx = float((width - pageWidth) / 2);
    const float my = float((height - pageHeight) / 2);
    const double cx = width / 2;
    const double cy = height / 2;
    double x = cx;
    double y = cy;
    // With paper 8.5 × 11 and a page of 8 × 10 the centre is (4.25, 5.5) and the free halves are
    // 0.25 and 0.5. Code 2 gives (4.0, 5.0), the top left corner; code 5 gives (4.5, 6.0), the
    // bottom right; code 6 moves x alone and gives (4.0, 5.5).
    switch (placement) {
    case 2: x = cx - mx; y = cy - my; break;
    case 3: x = cx - mx; y = cy + my; break;
    case 4: x = cx + mx; y = cy - my; break;
    case 5: x = cx + mx; y = cy + my; break;
    case 6: x = cx - mx; break;
    case 7: x = cx + mx; break;
    case 8: y = cy - my; break;
    case 9: y = cy + my; break;
    default: break;
    }
    return QPointF(float(x), float(y));
}

// Uses two mappings in turn. The first, sheet to r, serves just to find the device frame where the
// placed page lands; the second maps pageFrame onto that device frame and is the one the page is
// drawn with.
void RenderPrintPage(PrinterDevice& device, const QRect& r, CPage& page, const FrameSize& paper,
    const qyvImage::TQyvFrame& pageFrame, std::uint8_t mirror)
{
    const qyvImage::TQyvFrame sheet = SizeFrame(paper.unit, paper.width, paper.height);
    // A context for arithmetic alone: nothing is drawn through it, so its rectangle is a single
    // pixel.
    RenderContext scratch;
    InitRenderContext(scratch, {0, 0, 1, 1});
    MapFrameToFrame(scratch, sheet, DeviceFrame(r));

    // Placement subtracts page size from paper size, so both have to be in one unit first.
    const qyvImage::TQyvFrame inPaperUnit = pageFrame.ConvertUnits(paper.unit);
    const QPointF centre = PlacePageOnPaper(device.GetAlign(), paper.width, paper.height, inPaperUnit.width,
        inPaperUnit.height);
    const qyvImage::TQyvFrame placed{qyvImage::kUnitInches, centre.x(), centre.y(), float(inPaperUnit.width),
        float(inPaperUnit.height), 0.0};
    const qyvImage::TQyvFrame onDevice = MapFrameToDevice(scratch, placed);

    DrawContext context = MakeDrawContext(r);
    // From here pageFrame's own coordinates lead straight to the page's place on the device,
    // wherever pageFrame lies in its own unit.
    MapFrameToFrame(context.context, pageFrame, onDevice);
    // The page's own size goes to Draw beside pageFrame, so the two may differ: this frame tells
    // how large the page is, the target which frame it is to be drawn in.
    const FrameSize size = page.GetPageSize();
    const qyvImage::TQyvFrame frame = SizeFrame(qyvImage::kUnitInches, Inches(size.width, size.unit),
        Inches(size.height, size.unit));
    page.Draw(device, CPage::kLevelPrint, context, frame, OneFrameTarget(pageFrame), PrintFlags(mirror));
}

// Needs one mapping where RenderPrintPage needs two: the page's frame is already given in sheet
// coordinates, so mapping the sheet onto r places the page as well. The same frame then serves as
// page frame and as target.
void RenderPrintPageAtSize(PrinterDevice& device, const QRect& r, CPage& page, const FrameSize& paper, std::uint8_t mirror)
{
    const qyvImage::TQyvFrame sheet = SizeFrame(qyvImage::kUnitInches, paper.width, paper.height);
    const FrameSize size = page.GetPageSize();
    // The size goes through the paper's unit and ends in inches, the unit of the frame built
    // below.
    const double pw = Inches(qyvImage::ConvertUnits(size.width, size.unit, paper.unit), paper.unit);
    const double ph = Inches(qyvImage::ConvertUnits(size.height, size.unit, paper.unit), paper.unit);
    const QPointF centre = PlacePageOnPaper(device.GetAlign(), paper.width, paper.height, pw, ph);
    const qyvImage::TQyvFrame frame{qyvImage::kUnitInches, centre.x(), centre.y(), pw, ph, 0.0};

    DrawContext context = MakeDrawContext(r);
    MapFrameToFrame(context.context, sheet, DeviceFrame(r));
    page.Draw(device, CPage::kLevelPrint, context, frame, OneFrameTarget(frame), PrintFlags(mirror));
}

PreviewLimits PreviewLimits::FromBaseUnits(const QSize& baseUnits)
{
    // Only the width of the base units counts. Multiplying before the integer division keeps the
    // fractions until the end: 8 gives 20, 14 and 4, and 7 gives 17, 12 and 3.
    const int b = baseUnits.width();
    return {b * 10 / 4, b * 7 / 4, b * 2 / 4};
}

// Takes the limits from the dialog font on the first call and keeps them for later ones, then
// leaves the work to the overload below.
void RenderPagePreview(DisplayDevice& device, const QRect& r, CPage& page, const FrameSize& size, bool fold)
{
    // The dialog font does not change while the program runs.
    static const PreviewLimits limits = PreviewLimits::FromBaseUnits(DialogBaseUnits());
    RenderPagePreview(device, r, page, size, fold, limits);
}

// The order of painting matters: keep the corner's pixels, fill the sheet, draw the page, outline
// it, then put the corner back and draw the flap over it. Pixels covered by the sheet could not be
// recovered later.
void RenderPagePreview(DisplayDevice& device, const QRect& r, CPage& page, const FrameSize& size, bool fold,
    const PreviewLimits& limits)
{
    // The fold is a tenth of the shorter side and the margin a twenty-fifth, each cut to whole
    // pixels and capped. For r of 200 × 150 with limits 20, 14 and 4 the fold is 15, capped to 14,
    // and the margin 6, capped to 4, so inner is 192 × 142. An f of 0 means no fold.
    int f = 0;
    if (r.width() > limits.foldFrom && r.height() > limits.foldFrom)
        f = int(std::min(0.1f * float(r.width()), 0.1f * float(r.height())));
    f = std::min(f, limits.largestFold);
    const int m = std::min(int(std::min(0.04f * float(r.height()), 0.04f * float(r.width()))), limits.largestMargin);
    const QRect inner = r.adjusted(m, m, -m, -m);

    const FrameSize pageSize = page.GetPageSize();
    // Leaves before anything is painted, since a side of zero has no aspect ratio to fit.
    if (pageSize.width == 0.0 || pageSize.height == 0.0)
        return;
    // The test is exact, so a caller's real size of 1.0 × 1.0 without a turn is taken as the
    // marker too.
    const FrameSize shown = size.width == 1.0 && size.height == 1.0 && size.rotation == 0.0 ? pageSize : size;
    // The page is measured in the unit of the size shown, because both are mapped to pixels by the
    // same mapping.
    const double width = qyvImage::ConvertUnits(pageSize.width, pageSize.unit, shown.unit);
    const double height = qyvImage::ConvertUnits(pageSize.height, pageSize.unit, shown.unit);

    const qyvImage::DeviceRect fitted
        = DeviceFrame(inner).FitFrame({shown.unit, shown.width, shown.height, 0.0}).BoundingFrame().ToRect();
    DrawContext context = MakeDrawContext(inner);
    context.context.mapping.Init(SizeFrame(shown.unit, shown.width, shown.height), fitted);
    // The page shares its centre with the size shown but keeps its own width and height, so it may
    // be smaller than that area or reach past it.
    const qyvImage::TQyvFrame frame{shown.unit, shown.width / 2, shown.height / 2, width, height, 0.0};
    // Grown by the margin that was taken off r before: when the page's own size is shown, the
    // white sheet fills the room kept for it around the page.
    const QRect sheet
        = ToQRect(MapFrameToDevice(context.context, frame).BoundingFrame().ToRect()).adjusted(-m, -m, m, m);

    // Fetched before the first drawing step, so a device without a painter gets neither a sheet
    // nor a page.
    QPainter* painter = PainterOf(device);
    if (!painter) {
        qCWarning(lcRender) << "A page preview has no painter to draw with";
        return;
    }
    // QRect::right() is the last column, hence the + 1. A sheet from column 10 with width 100 ends
    // at 109; with f = 14 the square starts at 96 and ends at 109.
    const QRect corner(sheet.right() + 1 - f, sheet.top(), f, f);
    QImage background;
    // Has to come before the white fill, which paints over these pixels. A failed copy is logged
    // and the preview goes on.
    if (f > 0 && !CopyToBitmap(background, painter, corner))
        qCWarning(lcRender) << "The corner under a page preview's fold could not be kept";
    painter->fillRect(sheet, QColor(0xFF, 0xFF, 0xFF));
    page.Draw(device, CPage::kLevelPreview, context, frame, OneFrameTarget(frame), 0);

    // Pen, brush and render hint are changed from here on; the matching restore gives the painter
    // back with its earlier settings.
    painter->save();
    const QPen grey(QColor(0x80, 0x80, 0x80), 1, Qt::SolidLine);
    painter->setPen(grey);
    painter->setBrush(Qt::NoBrush);
    painter->setRenderHint(QPainter::Antialiasing, false);
    // The last column and row inside the sheet, so that the one-pixel outline stays on the sheet.
    const int right = sheet.left() + sheet.width() - 1;
    const int bottom = sheet.top() + sheet.height() - 1;
    // A polyline does not close itself, so the first corner is repeated as the last point.
    const QPolygon outline({QPoint(sheet.left(), sheet.top()), QPoint(right, sheet.top()), QPoint(right, bottom),
        QPoint(sheet.left(), bottom), QPoint(sheet.left(), sheet.top())});
    painter->drawPolyline(outline);
    // Putting the kept pixels back removes the white corner together with the page content and
    // outline in it. The flap then covers the lower left half of that square, and its diagonal
    // becomes the sheet's new edge.
    if (fold && f > 0) {
        if (!background.isNull())
            DrawBitmap(background, painter, corner);
        // With right = 109, top = 5 and f = 14 the corners are (95, 5), (95, 19) and (109, 19).
        const QPolygon flap({QPoint(right - f, sheet.top()), QPoint(right - f, sheet.top() + f),
            QPoint(right, sheet.top() + f)});
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(0xFA, 0xFA, 0xFA));
        painter->drawPolygon(flap, Qt::WindingFill);
        painter->setPen(grey);
        painter->setBrush(Qt::NoBrush);
        painter->drawPolyline(QPolygon({flap[0], flap[1], flap[2], flap[0]}));
    }
    painter->restore();
}

// An extent of 4 × 5 in a rectangle of 200 × 100 at the origin gives 80 × 100 pixels starting at x
// = 60.
QRect FitExtentRect(const QRect& r, const PageExtent& size)
{
    return ToQRect(DeviceFrame(r).FitFrame({size.unit, size.width, size.height, 0.0}).BoundingFrame().ToRect());
}

ComPtr<qyvImage::IImage> RenderItemToBitmap(CTheDocument* document, IDesignElement* item, int width, int height)
{
    PageExtent size;
    if (item)
        ThrowIfComFailed(item->GetExtent(&size));
    // The bitmap's own size comes from the extent cut to whole numbers; the item is fitted into it
    // again below with the exact extent, so a narrow white strip may remain.
    const QRect box = item ? FitAspectRect(QRect(0, 0, width, height), int(size.width), int(size.height))
                           : QRect(0, 0, width, height);
    // QImage is null for a width or height of zero as well as for lack of memory, so an empty box
    // also ends in the error below.
    QImage pixels(box.size(), QImage::Format_RGB888);
    if (pixels.isNull())
        ThrowComError(E_OUTOFMEMORY);
    pixels.fill(Qt::white);
    if (item) {
        // Painter, context and device are destroyed in reverse order at the end of this block.
        // Painting is therefore finished before EngineImageOf reads the pixels, and the painter
        // outlives the context built on it.
        QPainter painter(&pixels);
        const QRect all(0, 0, pixels.width(), pixels.height());
        const QRect fitted = FitExtentRect(all, size);
        const std::unique_ptr<icm::PainterDc> dc = MakeScreenDc(&painter);
        sRgbDevice device(dc.get());
        if (document) {
            ImageSourceSpace space(document);
            // A drawing failure is logged and not raised: the caller still gets a bitmap, with
            // whatever was drawn before the failure on white.
            if (const HRESULT hr = device.DrawComposite(space, item, fitted); FAILED(hr))
                qCWarning(lcRender) << "An item drawn into a bitmap failed:" << Qt::hex << hr;
        } else {
            sRgbSourceSpace space;
            if (const HRESULT hr = device.DrawComposite(space, item, fitted); FAILED(hr))
                qCWarning(lcRender) << "An item drawn into a bitmap failed:" << Qt::hex << hr;
        }
    }
    return EngineImageOf(pixels);
}

QRect CropFrame(int width, int height, const ImageCropScale& crop)
{
    const QRect whole(0, 0, width, height);
    if (!crop.HasTrim)
        return whole;
    // The trim's two numbers may come in either order; the image's shape decides which is the
    // width. Trim 5 and 7 on 600 × 400 is fitted as 7:5 and keeps 560 × 400, on 400 × 600 as 5:7
    // and keeps 400 × 560. A square image takes the upright form.
    const int larger = std::max(crop.TrimX, crop.TrimY);
    const int smaller = std::min(crop.TrimX, crop.TrimY);
    return width > height ? FitAspectRect(whole, larger, smaller) : FitAspectRect(whole, smaller, larger);
}

QRect CropDestination(int width, int height, const ImageCropScale& crop)
{
    // The view draws the picture over its frame moved and scaled by the crop; the output is
    // that frame.
    const QRect frame = CropFrame(width, height, crop);
    // The crop is applied in image coordinates, and the shift then makes the frame's corner the
    // origin of the output. If 600 × 400 is trimmed to 560 × 400 with no offset and scale 1, the
    // frame starts at x = 20 and the image is drawn from x = -20.
    const QRect destination = ApplyCropToRect(crop, QRect(0, 0, width, height)).translated(-frame.topLeft());
    if (destination.width() <= 0 || destination.height() <= 0 || frame.isEmpty())
        return {};
    return destination;
}

ComPtr<qyvImage::IImage> CropImage(qyvImage::IImage* image, const ImageCropScale& crop, std::uint32_t fill)
{
    if (!image)
        return {};
    // Returns the same object, not a copy, so changing the result would change the source image.
    if (crop.CropX == 0.0 && crop.CropY == 0.0 && crop.Scale == 1.0 && !crop.HasTrim)
        return ComPtr<qyvImage::IImage>(image);
    std::int32_t width = 0;
    std::int32_t height = 0;
    ThrowIfComFailed(image->GetWidth(&width));
    ThrowIfComFailed(image->GetHeight(&height));
    if (width == 0 || height == 0)
        return {};
    const QRect destination = CropDestination(width, height, crop);
    if (destination.isEmpty())
        return {};
    ComPtr<qyvImage::IImageRender> render;
    // An image that cannot be drawn through this interface gives an empty result, unlike failures
    // of the other engine calls here, which are raised.
    if (FAILED(image->QueryInterface(qyvImage::IID_IImageRender, reinterpret_cast<void**>(render.ReleaseAndGetAddressOf()))))
        return {};
    QImage pixels(CropFrame(width, height, crop).size(), QImage::Format_RGB888);
    if (pixels.isNull())
        ThrowComError(E_OUTOFMEMORY);
    // Red is the low byte and blue the third: 0xFF8000 gives red 0, green 128, blue 255. Filling
    // first matters where the destination leaves part of the output uncovered.
    pixels.fill(QColor(int(fill & 0xFF), int((fill >> 8) & 0xFF), int((fill >> 16) & 0xFF)));
    {
        // The inner block ends the painter before the pixels are handed to EngineImageOf.
        QPainter painter(&pixels);
        ThrowIfComFailed(render->Blit(&painter, destination, QRect(), qyvImage::kSrcCopy));
    }
    return EngineImageOf(pixels);
}

ComPtr<IDesignElement> CreateImageItem(qyvImage::IImage* image, IUnknown* mask, IUnknown* attachment,
    const ImageCropScale& crop)
{
    ComPtr<IUnknown> created;
    ThrowIfComFailed(CoCreateInstance(CLSID_BitmapElement, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
        reinterpret_cast<void**>(created.ReleaseAndGetAddressOf())));
    // This interface is required, as it takes the image. Those queried further down are optional,
    // and a setting whose interface the element lacks is skipped without an error.
    const auto element = Query<IBitmapGraphic>(created.Get(), IID_IBitmapGraphic);
    if (!element)
        throw CMyException(E_NOINTERFACE, "E_NOINTERFACE");
    ThrowIfComFailed(element->SetBitmap(image));
    if (const auto cropping = Query<IImageCropScale>(created.Get(), IID_IImageCropScale)) {
        ThrowIfComFailed(cropping->PutOffsetX(crop.CropX));
        ThrowIfComFailed(cropping->PutOffsetY(crop.CropY));
        ThrowIfComFailed(cropping->PutScale(crop.Scale));
    }
    // The sides can be oriented only by the image's size, so without an image the trim is left
    // out.
    if (crop.HasTrim && image) {
        if (const auto aspect = Query<IImageAspectFit>(created.Get(), IID_IImageAspectFit)) {
            std::int32_t width = 0;
            std::int32_t height = 0;
            ThrowIfComFailed(image->GetWidth(&width));
            ThrowIfComFailed(image->GetHeight(&height));
            const auto larger = std::uint32_t(std::max(crop.TrimX, crop.TrimY));
            const auto smaller = std::uint32_t(std::min(crop.TrimX, crop.TrimY));
            // The same choice as in CropFrame: trim 5 and 7 gives sides 7 and 5 for 600 × 400, and
            // 5 and 7 for an upright or square image.
            const bool wide = width > height;
            ThrowIfComFailed(aspect->PutFirstSide(wide ? larger : smaller));
            ThrowIfComFailed(aspect->PutSecondSide(wide ? smaller : larger));
            ThrowIfComFailed(aspect->PutAspect(1));
        }
    }
    if (mask) {
        if (const auto target = Query<IMaskHolder>(created.Get(), IID_IMaskHolder))
            ThrowIfComFailed(target->PutMask(mask));
    }
    if (attachment) {
        if (const auto target = Query<IImageAttachment>(created.Get(), IID_IImageAttachment))
            ThrowIfComFailed(target->PutAttachment(attachment));
    }
    // The result holds its own reference, so the element lives on after created is released here.
    // It is empty if the element does not offer IDesignElement.
    return Query<IDesignElement>(created.Get(), IID_IDesignElement);
}
