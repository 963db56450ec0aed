// The document's image operations: forwarders to the back end, and the few that add logic of
// their own over the back end's answers.

#include "document/thedocument.h"

#include "document/backendkinds.h"
#include "document/documentevents.h"
#include "document/images/imagesets.h"
#include "foundation/errors/myexception.h"

namespace {

// The highest bitmap kind that GetImageBitmapOfKind accepts, itself included. A kind added above
// it is refused with an exception until this limit is raised too.
constexpr std::int32_t kLastBitmapKind = 4;

// Turns counted in quarters to the left, as RotateImage takes them: three left turns end where one
// right turn does, so right is 3, and left plus right makes 4, a full circle.
enum QuarterTurns : std::int32_t { kTurnLeft = 1, kTurnHalf = 2, kTurnRight = 3 };

} // namespace

// The way to the back end for the image methods here. They need no null check of their own,
// because without a back end they get a default ImageBackEnd, whose own methods then give the
// answers. Don't keep the reference across OpenJob: that call may replace the back end, and the
// reference does not keep the old one alive.
ImageBackEnd& CTheDocument::Images()
{
    // One instance serves every document, so it must not gather state from calls. Building it also
    // means that ImageBackEnd has to stay a class without pure virtual methods.
    static ImageBackEnd noImages;
    // The cast gives both branches the same type, so the conditional yields a reference to the
    // real object and not a copy.
    return m_impl ? static_cast<ImageBackEnd&>(*m_impl) : noImages;
}

// Set 0 stands for the group images here. Only this method makes that replacement: GetImageCount
// and GetImages hand 0 on as it is.
std::int32_t CTheDocument::GetDraftSize(std::int32_t imageSet)
{
    return Images().GetDraftSize(imageSet == 0 ? kGroupImages : imageSet);
}

// An empty id is answered with false before the back end is asked, so callers may pass the result
// of a failed lookup straight in.
bool CTheDocument::ImageExists(const CObjectID& image)
{
    return !image.isEmpty() && Images().ImageExists(image);
}

// Tests the same kind that OpenJob compares when it decides whether the path needs another back
// end.
bool CTheDocument::IsSqlKind() const
{
    return GetKind() == kSqlBackEnd;
}

// Numbers are looked up among the group images only. True means that the event was fired, not that
// a listener acted on it.
bool CTheDocument::SelectImageByNumber(std::int32_t number)
{
    // The number is validated before it is used for the lookup, so GetImageAtNumber is not asked
    // for one outside the set.
    if (!Images().IsImageNumberValid(number, kGroupImages))
        return false;
    const CObjectID image = Images().GetImageAtNumber(number, kGroupImages);
    // A valid number may still give an empty id or one the back end does not know; neither may
    // reach the listeners.
    if (!ImageExists(image))
        return false;
    ImageSelectEvent event(0, image, {}, 0);
    Fire(event);
    return true;
}

// Returns how many group images matched. Three matches fire one event that carries all three ids
// and return 3; no match fires nothing and returns 0, so listeners never get an empty list from
// here.
std::int32_t CTheDocument::SelectImageByName(const QString& text)
{
    const ImageIdList images = Images().FindImageByName(text, kGroupImages);
    if (images.isEmpty())
        return 0;
    ImageSelectEvent event(1, CObjectID(), images, 0);
    Fire(event);
    return static_cast<std::int32_t>(images.size());
}

ImageBitmap CTheDocument::GetImageBitmapOfKind(const CObjectID& image, std::int32_t kind)
{
    // Kinds 0 to 4 pass, while -1 or 5 throws. The check comes before Images(), so a bad kind
    // throws even when there is no back end.
    if (kind < 0 || kind > kLastBitmapKind)
        throw CMyException(E_UNEXPECTED, "GetImageBitmapOfKind", __FILE__, __LINE__);
    return Images().GetImageBitmapOfKind(image, kind);
}

// Width must exceed height: 800 by 600 is landscape, 600 by 600 is not. An invalid QSize, -1 by
// -1, gives false as well.
bool CTheDocument::IsImageLandscape(const CObjectID& image)
{
    const QSize size = Images().GetImageBitmapSize(image, false);
    return size.width() > size.height();
}

ImageCropScale CTheDocument::GetImageCropScaleForView(const CObjectID& image, const CObjectID& view)
{
    return Images().GetImageCropScaleForView(image, view);
}

// The three rotate methods share one back-end call and differ only in the number of quarter turns
// they pass.
bool CTheDocument::RotateImageLeft(const CObjectID& image)
{
    return Images().RotateImage(image, kTurnLeft);
}

bool CTheDocument::RotateImage180(const CObjectID& image)
{
    return Images().RotateImage(image, kTurnHalf);
}

bool CTheDocument::RotateImageRight(const CObjectID& image)
{
    return Images().RotateImage(image, kTurnRight);
}

bool CTheDocument::IsPrimaryImageFirst()
{
    return Images().IsPrimaryImageFirst();
}

std::int32_t CTheDocument::GetImageCount(std::int32_t imageSet)
{
    return Images().GetImageCount(imageSet);
}

ImageIdList CTheDocument::GetImages(std::int32_t imageSet)
{
    return Images().GetImages(imageSet);
}

std::int32_t CTheDocument::GetImageType(const CObjectID& image)
{
    return Images().GetImageType(image);
}

bool CTheDocument::IsBlankImage(const CObjectID& image)
{
    return Images().IsBlankImage(image);
}

// Searches the set the caller names and only returns the ids. SelectImageByName runs the same
// search on the group images and also fires the selection event.
ImageIdList CTheDocument::FindImageByName(const QString& name, std::int32_t imageSet)
{
    return Images().FindImageByName(name, imageSet);
}

std::int32_t CTheDocument::GetImageNumber(const CObjectID& image)
{
    return Images().GetImageNumber(image);
}

CObjectID CTheDocument::GetImageFolder(const CObjectID& image)
{
    return Images().GetImageFolder(image);
}

bool CTheDocument::HasImageFolderLink(const CObjectID& image)
{
    return Images().HasImageFolderLink(image);
}

// Despite its name, the argument called unused is handed on, so whatever a caller passes does
// reach the back end.
CObjectID CTheDocument::AddImage(const QString& path, const QString& name, const QImage& thumbnail,
                                 std::int32_t unused, const CObjectID& folder)
{
    return Images().AddImage(path, name, thumbnail, unused, folder);
}

CObjectID CTheDocument::InsertImage(std::int32_t imageSet, std::int32_t position, const NewImageData& data,
                                    std::int32_t flags, const ImageColorSettings& settings)
{
    return Images().InsertImage(imageSet, position, data, flags, settings);
}

void CTheDocument::RemoveImages(const ImageIdList& images)
{
    Images().RemoveImages(images);
}

CObjectID CTheDocument::DuplicateImage(const CObjectID& image, std::int32_t copyDetails)
{
    return Images().DuplicateImage(image, copyDetails);
}

bool CTheDocument::RefreshImage(const CObjectID& image)
{
    return Images().RefreshImage(image);
}

bool CTheDocument::RefreshRenamedImage(const CObjectID& image)
{
    return Images().RefreshRenamedImage(image);
}

QImage CTheDocument::LoadImageBitmap(const CObjectID& image, bool oriented)
{
    return Images().LoadImageBitmap(image, oriented);
}

QImage CTheDocument::GetImageQImage(const CObjectID& image, bool oriented)
{
    return Images().GetImageQImage(image, oriented);
}

// Returns a function that produces the picture, not the picture itself. Test it before the call,
// since calling an empty std::function throws std::bad_function_call.
std::function<QImage()> CTheDocument::GetImageQImageMaker(const CObjectID& image, bool oriented)
{
    return Images().GetImageQImageMaker(image, oriented);
}

// The kind goes on without the range check that GetImageBitmapOfKind makes.
ImageBitmap CTheDocument::GetImageBitmap(const CObjectID& image, std::int32_t kind)
{
    return Images().GetImageBitmap(image, kind);
}

ImageRenderSource CTheDocument::GetImageRenderSource(const CObjectID& image)
{
    return Images().GetImageRenderSource(image);
}

// EditImages gives this bitmap to the outside editor for an image that has no file.
ImageBitmap CTheDocument::GetImageRenderedBitmap(const CObjectID& image)
{
    return Images().GetImageRenderedBitmap(image);
}

ImageBitmap CTheDocument::GetImageMaskBitmap(const CObjectID& image, std::int32_t kind)
{
    return Images().GetImageMaskBitmap(image, kind);
}

// EditImages asks this first: false leads to the rendered bitmap, true to LocateImageFile.
bool CTheDocument::HasImageFile(const CObjectID& image)
{
    return Images().HasImageFile(image);
}

QString CTheDocument::GetImagePathFilename(const CObjectID& image)
{
    return Images().GetImagePathFilename(image);
}

// An empty path means the file was not found. EditImages then shows the name from
// GetImagePathFilename and gives up the whole command, so an empty result must not be replaced by
// a guessed path.
QString CTheDocument::LocateImageFile(const CObjectID& image)
{
    return Images().LocateImageFile(image);
}

ImageViewSets CTheDocument::GetImageViewSets()
{
    return Images().GetImageViewSets();
}

CObjectID CTheDocument::AddImageView(const QString& code)
{
    return Images().AddImageView(code);
}

void CTheDocument::RenameImageView(const CObjectID& view, const QString& code)
{
    Images().RenameImageView(view, code);
}

void CTheDocument::RemoveImageView(const CObjectID& view)
{
    Images().RemoveImageView(view);
}

ImageCropScale CTheDocument::GetImageView(const CObjectID& image, const CObjectID& view)
{
    return Images().GetImageView(image, view);
}

// The crop comes before the view here, but after it in SetImageView.
void CTheDocument::SetImageCropScale(const CObjectID& image, const ImageCropScale& crop, const CObjectID& view)
{
    Images().SetImageCropScale(image, crop, view);
}

void CTheDocument::SetImageView(const CObjectID& image, const CObjectID& view, const ImageCropScale& crop)
{
    Images().SetImageView(image, view, crop);
}

CColorCorrection CTheDocument::GetImageColorCorrection(const CObjectID& image)
{
    return Images().GetImageColorCorrection(image);
}

// Goes straight to the back end and adds no undo entry; the undo history holds chroma keys only.
void CTheDocument::SetImageColorCorrection(const CObjectID& image, const CColorCorrection& correction)
{
    Images().SetImageColorCorrection(image, correction);
}

// SetImageChromaKey reads the current key through the same back-end call, to skip an unchanged key
// and to record the old one for Undo.
ImageChromaKey CTheDocument::GetImageChromaKey(const CObjectID& image)
{
    return Images().GetImageChromaKey(image);
}

std::int32_t CTheDocument::GetImageRotation(const CObjectID& image)
{
    return Images().GetImageRotation(image);
}

// The step is passed on as given, neither range-checked nor wrapped at a full turn here.
void CTheDocument::SetImageRotation(const CObjectID& image, std::int32_t step)
{
    Images().SetImageRotation(image, step);
}

ImageMarks CTheDocument::GetImageMarks(const CObjectID& image)
{
    return Images().GetImageMarks(image);
}

void CTheDocument::SetImageMarks(const CObjectID& image, const ImageMarks& marks)
{
    Images().SetImageMarks(image, marks);
}

bool CTheDocument::IsImageOff(const CObjectID& image)
{
    return Images().IsImageOff(image);
}

void CTheDocument::SetImageOff(const CObjectID& image, bool off)
{
    Images().SetImageOff(image, off);
}

bool CTheDocument::IsImageTagged(const CObjectID& image)
{
    return Images().IsImageTagged(image);
}

void CTheDocument::SetImageTagged(const CObjectID& image, bool tagged)
{
    Images().SetImageTagged(image, tagged);
}

// Reads a list of strings, whereas SetImagePose takes a single string, so the result cannot simply
// be handed back to the setter.
QStringList CTheDocument::GetImagePose(const CObjectID& image)
{
    return Images().GetImagePose(image);
}

void CTheDocument::SetImagePose(const CObjectID& image, const QString& pose)
{
    Images().SetImagePose(image, pose);
}

void CTheDocument::UpdateImageMatchFromTable(const CObjectID& image)
{
    Images().UpdateImageMatchFromTable(image);
}

// Switching the mask on and choosing it with SetImageMask are separate calls, and neither makes
// the other here. The background pair below works the same way.
void CTheDocument::SetImageMaskOn(const CObjectID& image, bool on)
{
    Images().SetImageMaskOn(image, on);
}

void CTheDocument::SetImageMask(const CObjectID& image, const CObjectID& mask)
{
    Images().SetImageMask(image, mask);
}

void CTheDocument::SetImageBackgroundOn(const CObjectID& image, bool on)
{
    Images().SetImageBackgroundOn(image, on);
}

void CTheDocument::SetImageBackground(const CObjectID& image, const CObjectID& background)
{
    Images().SetImageBackground(image, background);
}

DetailValues CTheDocument::GetImageDetails(const CObjectID& image)
{
    return Images().GetImageDetails(image);
}

oleauto::Variant CTheDocument::GetImageDetailValue(const CObjectID& image, const CObjectID& field)
{
    return Images().GetImageDetailValue(image, field);
}

void CTheDocument::SetImageDetails(const CObjectID& image, const DetailValues& values)
{
    Images().SetImageDetails(image, values);
}

// Has the same type as GetImageDetails but comes from its own back-end call; nothing here merges
// the two.
DetailValues CTheDocument::GetImageExtras(const CObjectID& image)
{
    return Images().GetImageExtras(image);
}
