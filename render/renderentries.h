#pragma once

#include "designengine/designelement.h"
#include "document/images/imagecropscale.h"
#include "imaging/frame.h"
#include "imaging/interfaces.h"
#include "render/rendercontext.h"
#include "storage/comptr.h"

#include <QRect>
#include <QSize>

#include <cstdint>

class CPage;
class CTheDocument;
class DisplayDevice;
class PrinterDevice;

// One home for turning pages and design items into pixels, so that printing, previews and
// export place, scale and colour-match them the same way.

// Where the page's centre lands on paper of width × height for a page of pageWidth ×
// pageHeight (one unit, smaller y nearer the top). Printers store their placement as a code
// (1 centre, then the corners 2–5 and the edges 6–9); a code no printer writes centres the
// page, so a damaged setting still prints the whole page.
QPointF PlacePageOnPaper(std::int32_t placement, double width, double height, double pageWidth, double pageHeight);

// The page at the print level, laid out in pageFrame and placed on paper (its size in inches)
// mapped onto device rectangle r; mirror prints it mirrored.
void RenderPrintPage(PrinterDevice& device, const QRect& r, CPage& page, const FrameSize& paper,
    const qyvImage::TQyvFrame& pageFrame, std::uint8_t mirror);
// The page at the print level at its own size, placed on paper mapped onto r.
void RenderPrintPageAtSize(PrinterDevice& device, const QRect& r, CPage& page, const FrameSize& paper, std::uint8_t mirror);

// The sizes the preview's fold and margin keep to, from the dialog base units: no fold in a
// rectangle not wider or higher than foldFrom, a fold of at most largestFold and a margin of
// at most largestMargin pixels.
struct PreviewLimits {
    int foldFrom = 0;
    int largestFold = 0;
    int largestMargin = 0;
    static PreviewLimits FromBaseUnits(const QSize& baseUnits);
};

// The page at the preview level on a white sheet with a grey outline, fitted into r at size
// (the marker {any unit, 1.0, 1.0, no turn} stands for the page's own size); with fold the
// sheet's top right corner is turned down. A page of no size draws nothing. The limits are
// those of the program's dialog font unless given.
void RenderPagePreview(DisplayDevice& device, const QRect& r, CPage& page, const FrameSize& size, bool fold);
void RenderPagePreview(DisplayDevice& device, const QRect& r, CPage& page, const FrameSize& size, bool fold,
    const PreviewLimits& limits);

// The largest rectangle of the extent's aspect ratio centred in r, as the previews place a
// page or an item.
QRect FitExtentRect(const QRect& r, const PageExtent& size);

// A new 24-bit bitmap of at most width × height pixels with the item drawn in the largest box
// of its aspect ratio on white; without an item the whole width × height is white. The item's
// colours come from the document's image spaces, sRGB without a document.
ComPtr<qyvImage::IImage> RenderItemToBitmap(CTheDocument* document, IDesignElement* item, int width, int height);

// The part of an image of width × height that a crop keeps: the whole image, or with a trim
// the largest centred rectangle of the trim's aspect, its longer side along the image's.
QRect CropFrame(int width, int height, const ImageCropScale& crop);

// Where the whole image of width × height is drawn in an output of its crop frame's size, so
// that the output shows what the images view shows of it; an empty rectangle when the crop
// leaves the image no size.
QRect CropDestination(int width, int height, const ImageCropScale& crop);

// The image cropped and scaled as the crop says, as a new image of its crop frame's size, what
// lies past the image's edges in fill (0x00BBGGRR); the image itself for the identity, none for
// an image of no size or a crop that leaves it none.
ComPtr<qyvImage::IImage> CropImage(qyvImage::IImage* image, const ImageCropScale& crop, std::uint32_t fill = 0xFFFFFF);

// A design item of the image: an image element holding it, with the crop's offsets and scale,
// its aspect sides oriented like the image when the crop fixes the aspect, the mask and the
// attached object, each where the element takes it. Raises E_NOINTERFACE when the engine has
// no image elements.
ComPtr<IDesignElement> CreateImageItem(qyvImage::IImage* image, IUnknown* mask, IUnknown* attachment,
    const ImageCropScale& crop);
