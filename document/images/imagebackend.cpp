#include "document/images/imagebackend.h"

// The defaults answer as a job without images.

ImageBackEnd::~ImageBackEnd() = default;

std::int32_t ImageBackEnd::GetDraftSize(std::int32_t /*imageSet*/)
{
    return 0;
}

ImageDraftMaker ImageBackEnd::GetImageDraftMaker(std::int32_t /*imageSet*/)
{
    return {};
}

bool ImageBackEnd::IsPrimaryImageFirst()
{
    return false;
}

std::int32_t ImageBackEnd::GetImageCount(std::int32_t /*imageSet*/)
{
    return 0;
}

ImageIdList ImageBackEnd::GetImages(std::int32_t /*imageSet*/)
{
    return {};
}

bool ImageBackEnd::ImageExists(const CObjectID& /*image*/)
{
    return false;
}

bool ImageBackEnd::IsImageNumberValid(std::int32_t number, std::int32_t imageSet)
{
    return number >= 1 && number <= GetImageCount(imageSet);
}

std::int32_t ImageBackEnd::GetImageType(const CObjectID& /*image*/)
{
    return 0;
}

bool ImageBackEnd::IsBlankImage(const CObjectID& /*image*/)
{
    return false;
}

ImageIdList ImageBackEnd::FindImageByName(const QString& /*name*/, std::int32_t /*imageSet*/)
{
    return {};
}

std::int32_t ImageBackEnd::GetImageNumber(const CObjectID& /*image*/)
{
    return 0;
}

CObjectID ImageBackEnd::GetImageAtNumber(std::int32_t /*number*/, std::int32_t /*imageSet*/)
{
    return {};
}

CObjectID ImageBackEnd::GetImageFolder(const CObjectID& /*image*/)
{
    return {};
}

bool ImageBackEnd::HasImageFolderLink(const CObjectID& /*image*/)
{
    return false;
}

void ImageBackEnd::SetImageFolder(const CObjectID& /*image*/, const CObjectID& /*folder*/) {}

CObjectID ImageBackEnd::GetImageFolderLink(const CObjectID& /*image*/)
{
    return {};
}

void ImageBackEnd::SetFolderImage(const CObjectID& /*folder*/, const CObjectID& /*image*/) {}

ImageRecord ImageBackEnd::GetImageRecord(const CObjectID& /*image*/)
{
    return {};
}

std::string ImageBackEnd::GetImageGid(const CObjectID& /*image*/)
{
    return {};
}

bool ImageBackEnd::KeepsImageNumbers(std::int32_t /*imageSet*/)
{
    return false;
}

CObjectID ImageBackEnd::FindImageByGid(const std::string& /*gid*/)
{
    return {};
}

CObjectID ImageBackEnd::FindImageByKey(const QString& /*key*/)
{
    return {};
}

CObjectID ImageBackEnd::AddImage(const QString& /*path*/, const QString& /*name*/, const QImage& /*thumbnail*/,
                                 std::int32_t /*unused*/, const CObjectID& /*folder*/)
{
    return {};
}

CObjectID ImageBackEnd::InsertImage(std::int32_t /*imageSet*/, std::int32_t /*position*/,
                                    const NewImageData& /*data*/, std::int32_t /*flags*/,
                                    const ImageColorSettings& /*settings*/)
{
    return {};
}

CObjectID ImageBackEnd::ReplaceImage(std::int32_t /*imageSet*/, std::int32_t /*position*/,
                                     const NewImageData& /*data*/, std::int32_t /*flags*/,
                                     const ImageColorSettings& /*settings*/)
{
    return {};
}

void ImageBackEnd::RemoveImages(const ImageIdList& /*images*/)
{
}

CObjectID ImageBackEnd::DuplicateImage(const CObjectID& /*image*/, std::int32_t /*copyDetails*/)
{
    return {};
}

CObjectID ImageBackEnd::CopyImageFrom(ImageBackEnd& /*source*/, const ImageRecord& /*record*/)
{
    return {};
}

void ImageBackEnd::UpdateImageFromFile(const CObjectID& /*image*/, const ImageBitmap& /*bitmap*/)
{
}

bool ImageBackEnd::RefreshImage(const CObjectID& /*image*/)
{
    return false;
}

bool ImageBackEnd::RefreshRenamedImage(const CObjectID& /*image*/)
{
    return false;
}

void ImageBackEnd::AddImageRetouch(const CObjectID& /*image*/)
{
}

QImage ImageBackEnd::LoadImageBitmap(const CObjectID& /*image*/, bool /*oriented*/)
{
    return {};
}

QImage ImageBackEnd::GetLargestCachedImage(const CObjectID& /*image*/, bool /*oriented*/)
{
    return {};
}

QImage ImageBackEnd::GetImageQImage(const CObjectID& /*image*/, bool /*oriented*/)
{
    return {};
}

std::function<QImage()> ImageBackEnd::GetImageQImageMaker(const CObjectID& image, bool oriented)
{
    const QImage picture = GetImageQImage(image, oriented);
    return [picture] { return picture; };
}

ImageBitmap ImageBackEnd::GetImageBitmap(const CObjectID& /*image*/, std::int32_t /*kind*/)
{
    return {};
}

ImageBitmap ImageBackEnd::GetImageBitmapOfKind(const CObjectID& /*image*/, std::int32_t /*kind*/)
{
    return {};
}

ImageBitmap ImageBackEnd::GetImageRenderedBitmap(const CObjectID& /*image*/)
{
    return {};
}

ImageRenderSource ImageBackEnd::GetImageRenderSource(const CObjectID& image)
{
    ImageRenderSource source;
    if (IsBlankImage(image))
        return source;
    source.kind = ImageRenderSource::kRendered;
    source.bitmap = GetImageRenderedBitmap(image);
    return source;
}

ImageBitmap ImageBackEnd::GetImageFullBitmap(const CObjectID& /*image*/)
{
    return {};
}

QSize ImageBackEnd::GetImageBitmapSize(const CObjectID& /*image*/, bool /*processed*/)
{
    return QSize(0, 0);
}

ImageBitmap ImageBackEnd::GetImageMaskBitmap(const CObjectID& /*image*/, std::int32_t /*kind*/)
{
    return {};
}

bool ImageBackEnd::HasImageFile(const CObjectID& /*image*/)
{
    return false;
}

QString ImageBackEnd::GetImagePathFilename(const CObjectID& /*image*/)
{
    return {};
}

QString ImageBackEnd::LocateImageFile(const CObjectID& /*image*/)
{
    return {};
}

ImageViewSets ImageBackEnd::GetImageViewSets()
{
    return {};
}

CObjectID ImageBackEnd::AddImageView(const QString& /*code*/)
{
    return {};
}

void ImageBackEnd::RenameImageView(const CObjectID& /*view*/, const QString& /*code*/)
{
}

void ImageBackEnd::RemoveImageView(const CObjectID& /*view*/)
{
}

ImageCropScale ImageBackEnd::GetImageView(const CObjectID& /*image*/, const CObjectID& /*view*/)
{
    return {};
}

void ImageBackEnd::SetImageCropScale(const CObjectID& /*image*/, const ImageCropScale& /*crop*/,
                                     const CObjectID& /*view*/)
{
}

void ImageBackEnd::SetImageView(const CObjectID& /*image*/, const CObjectID& /*view*/, const ImageCropScale& /*crop*/)
{
}

CColorCorrection ImageBackEnd::GetImageColorCorrection(const CObjectID& /*image*/)
{
    return {};
}

void ImageBackEnd::SetImageColorCorrection(const CObjectID& /*image*/, const CColorCorrection& /*correction*/)
{
}

ImageChromaKey ImageBackEnd::GetImageChromaKey(const CObjectID& /*image*/)
{
    return {};
}

void ImageBackEnd::SetImageChromaKey(const CObjectID& /*image*/, const ImageChromaKey& /*key*/)
{
}

std::int32_t ImageBackEnd::GetImageRotation(const CObjectID& /*image*/)
{
    return 0;
}

void ImageBackEnd::SetImageRotation(const CObjectID& /*image*/, std::int32_t /*step*/)
{
}

bool ImageBackEnd::RotateImage(const CObjectID& /*image*/, std::int32_t /*quarterTurns*/)
{
    return false;
}

ImageMarks ImageBackEnd::GetImageMarks(const CObjectID& /*image*/)
{
    return {};
}

void ImageBackEnd::SetImageMarks(const CObjectID& /*image*/, const ImageMarks& /*marks*/)
{
}

bool ImageBackEnd::IsImageOff(const CObjectID& /*image*/)
{
    return false;
}

void ImageBackEnd::SetImageOff(const CObjectID& /*image*/, bool /*off*/)
{
}

bool ImageBackEnd::IsImageTagged(const CObjectID& /*image*/)
{
    return false;
}

void ImageBackEnd::SetImageTagged(const CObjectID& /*image*/, bool /*tagged*/)
{
}

QStringList ImageBackEnd::GetImagePose(const CObjectID& /*image*/)
{
    return {};
}

void ImageBackEnd::SetImagePose(const CObjectID& /*image*/, const QString& /*pose*/)
{
}

void ImageBackEnd::UpdateImageMatchFromTable(const CObjectID& /*image*/)
{
}

void ImageBackEnd::SetImageMaskOn(const CObjectID& /*image*/, bool /*on*/)
{
}

void ImageBackEnd::SetImageMask(const CObjectID& /*image*/, const CObjectID& /*mask*/)
{
}

bool ImageBackEnd::IsImageBackgroundOn(const CObjectID& /*image*/)
{
    return false;
}

void ImageBackEnd::SetImageBackgroundOn(const CObjectID& /*image*/, bool /*on*/)
{
}

void ImageBackEnd::SetImageBackground(const CObjectID& /*image*/, const CObjectID& /*background*/)
{
}

CObjectID ImageBackEnd::GetImageBackground(const CObjectID& /*image*/)
{
    return {};
}

DetailValues ImageBackEnd::GetImageDetails(const CObjectID& /*image*/)
{
    return {};
}

oleauto::Variant ImageBackEnd::GetImageDetailValue(const CObjectID& /*image*/, const CObjectID& /*field*/)
{
    return {};
}

void ImageBackEnd::SetImageDetails(const CObjectID& /*image*/, const DetailValues& /*values*/)
{
}

DetailValues ImageBackEnd::GetImageExtras(const CObjectID& /*image*/)
{
    return {};
}

StoredImageFaces ImageBackEnd::GetImageFaces(const CObjectID& /*image*/)
{
    return {};
}

void ImageBackEnd::SetImageFaces(const CObjectID& /*image*/, const ImageFaceList& /*faces*/)
{
}

bool ImageBackEnd::IsImageInLab(const CObjectID& /*image*/)
{
    return false;
}

void ImageBackEnd::SetImageInLab(const CObjectID& /*image*/, bool /*inLab*/)
{
}

std::int32_t ImageBackEnd::GetImagePreference(const CObjectID& /*image*/)
{
    return 0;
}

void ImageBackEnd::SetImagePreference(const CObjectID& /*image*/, std::int32_t /*preference*/)
{
}

bool ImageBackEnd::IsImagePreference0(const CObjectID& image)
{
    return GetImagePreference(image) == 0;
}

bool ImageBackEnd::IsImagePreference1(const CObjectID& image)
{
    return GetImagePreference(image) == 1;
}

bool ImageBackEnd::IsImagePreference2(const CObjectID& image)
{
    return GetImagePreference(image) == 2;
}

bool ImageBackEnd::IsImagePreference3(const CObjectID& image)
{
    return GetImagePreference(image) == 3;
}

void ImageBackEnd::SetImagePreference0(const CObjectID& image)
{
    SetImagePreference(image, 0);
}

void ImageBackEnd::SetImagePreference1(const CObjectID& image)
{
    SetImagePreference(image, 1);
}

void ImageBackEnd::SetImagePreference2(const CObjectID& image)
{
    SetImagePreference(image, 2);
}

void ImageBackEnd::SetImagePreference3(const CObjectID& image)
{
    SetImagePreference(image, 3);
}

bool ImageBackEnd::IsImageMaskOn(const CObjectID& /*image*/)
{
    return false;
}

CObjectID ImageBackEnd::GetImageMask(const CObjectID& /*image*/)
{
    return {};
}

void ImageBackEnd::RemoveImageMask(const CObjectID& /*image*/)
{
}

void ImageBackEnd::RemoveImageBackground(const CObjectID& /*image*/)
{
}

QStringList ImageBackEnd::GetSubjectPoses()
{
    return {};
}

QStringList ImageBackEnd::GetFamilyPoses()
{
    return {};
}

QStringList ImageBackEnd::GetFolderPoses()
{
    return {};
}

void ImageBackEnd::RemoveImagePose(const CObjectID& /*image*/)
{
}

bool ImageBackEnd::IsImageRetouched(const CObjectID& /*image*/)
{
    return false;
}

void ImageBackEnd::SetImageDetailValue(const CObjectID& /*image*/, const CObjectID& /*field*/,
                                       const oleauto::Variant& /*value*/)
{
}

DetailFields ImageBackEnd::GetImageExtraFields(const CObjectID& /*image*/)
{
    return {};
}

void ImageBackEnd::SetImageExtras(const CObjectID& /*image*/, const DetailFields& /*fields*/,
                                  const DetailValues& /*values*/)
{
}

ImageCropScale ImageBackEnd::GetImageCropScaleForView(const CObjectID& image, const CObjectID& view)
{
    const ImageCropScale own = GetImageView(image, CObjectID());
    if (view.isEmpty())
        return own;
    const ImageCropScale inView = GetImageView(image, view);
    return ImageCropScale(inView.CropX + own.CropX, inView.CropY + own.CropY, inView.Scale * own.Scale);
}
