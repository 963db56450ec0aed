// The document's face lists: the templates are enciphered on the way into the back end and
// deciphered on the way out, and detection runs on the part of the image its crop shows.

#include "document/thedocument.h"

#include "document/documentlog.h"
#include "document/images/faces.h"
#include "document/images/facecapturelimits.h"
#include "foundation/errors/capturedexception.h"
#include "foundation/graphics/muldiv.h"

#include <QImage>
#include <QPoint>
#include <QRect>

#include <algorithm>

namespace {

// Windows-style rectangles: right and bottom are exclusive.
struct Edges {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    QPoint Centre() const { return {(left + right) / 2, (top + bottom) / 2}; }
};

// Where the crop draws the image within its own frame: moved by the offsets, each side moved
// in by the part the scale leaves out (out for a scale above 1).
Edges DrawnImage(int width, int height, const ImageCropScale& crop)
{
    const int dx = static_cast<int>(width * crop.CropX);
    const int dy = static_cast<int>(height * crop.CropY);
    const int insetX = static_cast<int>(width * (1 - crop.Scale) / 2);
    const int insetY = static_cast<int>(height * (1 - crop.Scale) / 2);
    return {dx + insetX, dy + insetY, dx + width - insetX, dy + height - insetY};
}

Edges Clipped(const Edges& edges, int width, int height)
{
    return {std::max(edges.left, 0), std::max(edges.top, 0), std::min(edges.right, width),
            std::min(edges.bottom, height)};
}

// A point's offset from the centre of one rectangle, scaled to the other's size about its
// centre.
QPoint MapPointBetweenRects(const QPoint& point, const Edges& from, const Edges& to)
{
    const QPoint fromCentre = from.Centre();
    const QPoint toCentre = to.Centre();
    return {toCentre.x() + MulDiv(point.x() - fromCentre.x(), to.Width(), from.Width()),
            toCentre.y() + MulDiv(point.y() - fromCentre.y(), to.Height(), from.Height())};
}

} // namespace

ImageFaceList CTheDocument::GetImageFaces(const CObjectID& image)
{
    return DecodeFaceTemplates(Images().GetImageFaces(image).faces);
}

bool CTheDocument::HasImageFaceData(const CObjectID& image)
{
    return !Images().GetImageFaces(image).noFaceControls;
}

void CTheDocument::UpdateImageFaces(const CObjectID& image, const FaceBox& box)
{
    const StoredImageFaces stored = Images().GetImageFaces(image);
    if (stored.noFaceControls)
        return;
    Images().SetImageFaces(image, RemoveFaceByRect(stored.faces, box));
}

void CTheDocument::StoreImageFaces(const CObjectID& image, const ImageFaceList& faces)
{
    Images().SetImageFaces(image, EncodeFaceTemplates(FilterFacesByAngle(faces, GetFaceCaptureLimits())));
}

bool CTheDocument::DetectImageFaces(Faces& engine, const CObjectID& image, const ImageCropScale& crop)
{
    const QImage bitmap = Images().GetLargestCachedImage(image, true);
    if (bitmap.isNull())
        return false;
    return DetectFacesInImage(engine, image, bitmap, crop);
}

bool CTheDocument::DetectFacesInImage(Faces& engine, const CObjectID& image, const QImage& bitmap,
                                      const ImageCropScale& crop)
{
    try {
        const int width = bitmap.width();
        const int height = bitmap.height();
        const Edges whole{0, 0, width, height};
        const Edges drawn = DrawnImage(width, height, crop);
        const Edges visible = Clipped(drawn, width, height);
        if (visible.IsEmpty()) {
            StoreImageFaces(image, {});
            return true;
        }
        const QPoint topLeft = MapPointBetweenRects({visible.left, visible.top}, drawn, whole);
        const QPoint bottomRight = MapPointBetweenRects({visible.right, visible.bottom}, drawn, whole);
        const QRect part(topLeft, QPoint(bottomRight.x() - 1, bottomRight.y() - 1));
        const bool identity = crop.IsIdentity();
        ImageFaceList faces = engine.process(identity ? bitmap : bitmap.copy(part), MinFaceSize{0, 50.0});
        if (!identity)
            faces = MapFacesToImage(faces, part, bitmap.size());
        StoreImageFaces(image, faces);
        return true;
    } catch (...) {
        qCWarning(lcDocument).noquote() << "Detecting the faces of image" << image
                                        << "failed:" << DescribeCurrentException();
    }
    return false;
}
