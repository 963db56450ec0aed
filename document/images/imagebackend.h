#pragma once

#include "document/details/detailsfields.h"
#include "document/details/detailsvalues.h"
#include "document/images/chromakey.h"
#include "document/images/imagecolorsettings.h"
#include "document/images/imagecropscale.h"
#include "document/images/imagefaces.h"
#include "document/images/imagerecord.h"
#include "document/images/imagerendersource.h"
#include "document/images/newimagedata.h"
#include "foundation/archive/objectid.h"
#include "foundation/graphics/colorcorrection.h"
#include "imaging/interfaces.h"
#include "oleauto/variantvalue.h"
#include "storage/comptr.h"

#include <QImage>
#include <QList>
#include <QMap>
#include <QSize>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <string>

using ImageBitmap = ComPtr<qyvImage::IImage>;
// Makes the thumbnail a back end stores for a bitmap with the colour settings it is stored
// with; callable on any thread.
using ImageDraftMaker = std::function<ImageBitmap(const ImageBitmap& bitmap, const ImageColorSettings& settings)>;
using ImageIdList = QList<CObjectID>;
// The job's image views: view code to view id, in code order.
using ImageViewSets = QMap<QString, CObjectID>;

// The image operations of the back-end interface (CTheDocumentImpl derives from it). Each
// back end answers them from its own store; the defaults answer as a job without images:
// nothing counted or found, empty ids, texts, bitmaps and default records, and changes that
// keep nothing. Image sets are -2 (individual) and -1 (group); numbers count from 1 within a
// set. User-interface thread only.
class ImageBackEnd {
public:
    virtual ~ImageBackEnd();

    // --- Identity, numbering and lists --------------------------------------------------
    // The byte budget of the set's draft bitmaps.
    virtual std::int32_t GetDraftSize(std::int32_t imageSet);
    // What makes the set's reduced thumbnails as InsertImage, ReplaceImage and a new image of
    // ImportImage would, so that a caller that decodes on other threads makes them there and
    // hands them over in NewImageData::Draft; empty when the back end makes its own only.
    virtual ImageDraftMaker GetImageDraftMaker(std::int32_t imageSet);
    // The primary matched image is listed first.
    virtual bool IsPrimaryImageFirst();
    virtual std::int32_t GetImageCount(std::int32_t imageSet);
    // The set's ids in number order.
    virtual ImageIdList GetImages(std::int32_t imageSet);
    virtual bool ImageExists(const CObjectID& image);
    // 1 <= number <= the set's count.
    virtual bool IsImageNumberValid(std::int32_t number, std::int32_t imageSet);
    // The image's set; 0 for an id without an image.
    virtual std::int32_t GetImageType(const CObjectID& image);
    // A placeholder without an image file or a bitmap.
    virtual bool IsBlankImage(const CObjectID& image);
    // Matches the text against each image's file name and its name, within the set.
    virtual ImageIdList FindImageByName(const QString& name, std::int32_t imageSet);
    // The number within its set; 0 when unknown.
    virtual std::int32_t GetImageNumber(const CObjectID& image);
    virtual CObjectID GetImageAtNumber(std::int32_t number, std::int32_t imageSet);
    virtual CObjectID GetImageFolder(const CObjectID& image);
    virtual bool HasImageFolderLink(const CObjectID& image);
    // The folder the image belongs to, and the folder whose own image it is (a job that
    // keeps no folder links keeps neither).
    virtual void SetImageFolder(const CObjectID& image, const CObjectID& folder);
    virtual CObjectID GetImageFolderLink(const CObjectID& image);
    virtual void SetFolderImage(const CObjectID& folder, const CObjectID& image);
    // A copy of the image's record.
    virtual ImageRecord GetImageRecord(const CObjectID& image);
    virtual std::string GetImageGid(const CObjectID& image);
    // The set keeps fixed image numbers.
    virtual bool KeepsImageNumbers(std::int32_t imageSet);
    // The image of the job with the global id, or with the key; empty when none has it.
    virtual CObjectID FindImageByGid(const std::string& gid);
    virtual CObjectID FindImageByKey(const QString& key);

    // --- Adding, replacing and removing -------------------------------------------------
    // A new image at the end of the group set; the id is empty when nothing was added.
    virtual CObjectID AddImage(const QString& path, const QString& name, const QImage& thumbnail,
                               std::int32_t unused, const CObjectID& folder);
    // Inserts before the 0-based position; -1 appends. Flag bits: 1 skips storing the original
    // bitmap, 2 keeps the thumbnail at full size instead of the set's draft budget, 4 leaves
    // the colour settings off the thumbnail.
    virtual CObjectID InsertImage(std::int32_t imageSet, std::int32_t position, const NewImageData& data,
                                  std::int32_t flags, const ImageColorSettings& settings);
    // The image at the position gets the new file, bitmaps and mask; its id.
    virtual CObjectID ReplaceImage(std::int32_t imageSet, std::int32_t position, const NewImageData& data,
                                   std::int32_t flags, const ImageColorSettings& settings);
    virtual void RemoveImages(const ImageIdList& images);
    // A copy right after the image; copyDetails non-zero copies its values and extras.
    virtual CObjectID DuplicateImage(const CObjectID& image, std::int32_t copyDetails);
    // A new image of this job made from the source's image of the record; its id.
    virtual CObjectID CopyImageFrom(ImageBackEnd& source, const ImageRecord& record);
    // Takes an edited bitmap for the image.
    virtual void UpdateImageFromFile(const CObjectID& image, const ImageBitmap& bitmap);
    // The image was read again from its file.
    virtual bool RefreshImage(const CObjectID& image);
    virtual bool RefreshRenamedImage(const CObjectID& image);
    // Records that the image was retouched.
    virtual void AddImageRetouch(const CObjectID& image);

    // --- Bitmaps and files --------------------------------------------------------------
    // With oriented, the image's orientation applied.
    virtual QImage LoadImageBitmap(const CObjectID& image, bool oriented);
    virtual QImage GetLargestCachedImage(const CObjectID& image, bool oriented);
    virtual QImage GetImageQImage(const CObjectID& image, bool oriented);
    // What gives GetImageQImage's picture, so that the reading can leave this thread; the
    // default hands over the picture read now.
    virtual std::function<QImage()> GetImageQImageMaker(const CObjectID& image, bool oriented);
    // The bitmap of the kind, made when the cache has none.
    virtual ImageBitmap GetImageBitmap(const CObjectID& image, std::int32_t kind);
    // The cached bitmap of a kind 0 to 4, not made when the cache has none.
    virtual ImageBitmap GetImageBitmapOfKind(const CObjectID& image, std::int32_t kind);
    // Corrected, cropped and keyed, for output.
    virtual ImageBitmap GetImageRenderedBitmap(const CObjectID& image);
    // What GetImageRenderedBitmap is made from, so that the making can leave this thread;
    // the default hands over the finished bitmap (none for a blank image).
    virtual ImageRenderSource GetImageRenderSource(const CObjectID& image);
    // The whole picture without the image's settings.
    virtual ImageBitmap GetImageFullBitmap(const CObjectID& image);
    // Of the rendered bitmap or of the bitmap of kind 0; 0 x 0 without one.
    virtual QSize GetImageBitmapSize(const CObjectID& image, bool processed);
    virtual ImageBitmap GetImageMaskBitmap(const CObjectID& image, std::int32_t kind);
    virtual bool HasImageFile(const CObjectID& image);
    // The stored full path of the image's file.
    virtual QString GetImagePathFilename(const CObjectID& image);
    // Where the image's file is now; empty when it cannot be found.
    virtual QString LocateImageFile(const CObjectID& image);

    // --- Per-image settings -------------------------------------------------------------
    virtual ImageViewSets GetImageViewSets();
    virtual CObjectID AddImageView(const QString& code);
    virtual void RenameImageView(const CObjectID& view, const QString& code);
    virtual void RemoveImageView(const CObjectID& view);
    // An empty view asks the image's own crop and scale.
    virtual ImageCropScale GetImageView(const CObjectID& image, const CObjectID& view);
    // The image's own crop and scale for an empty view, trim included; for a view, the view's
    // offsets added to the own ones and its scale multiplied by the own one, without trim.
    ImageCropScale GetImageCropScaleForView(const CObjectID& image, const CObjectID& view);
    virtual void SetImageCropScale(const CObjectID& image, const ImageCropScale& crop, const CObjectID& view);
    // Setting the default crop removes the image's entry for the view instead of storing it.
    virtual void SetImageView(const CObjectID& image, const CObjectID& view, const ImageCropScale& crop);
    virtual CColorCorrection GetImageColorCorrection(const CObjectID& image);
    virtual void SetImageColorCorrection(const CObjectID& image, const CColorCorrection& correction);
    virtual ImageChromaKey GetImageChromaKey(const CObjectID& image);
    virtual void SetImageChromaKey(const CObjectID& image, const ImageChromaKey& key);
    // Tenths of a degree.
    virtual std::int32_t GetImageRotation(const CObjectID& image);
    // Adds the step, refusing a rotation of 90 degrees or more either way.
    virtual void SetImageRotation(const CObjectID& image, std::int32_t step);
    // 1 = a quarter turn left, 2 = upside down, 3 = a quarter turn right.
    virtual bool RotateImage(const CObjectID& image, std::int32_t quarterTurns);
    virtual ImageMarks GetImageMarks(const CObjectID& image);
    virtual void SetImageMarks(const CObjectID& image, const ImageMarks& marks);

    // --- Status, poses, masks and backgrounds -------------------------------------------
    virtual bool IsImageOff(const CObjectID& image);
    virtual void SetImageOff(const CObjectID& image, bool off);
    virtual bool IsImageTagged(const CObjectID& image);
    virtual void SetImageTagged(const CObjectID& image, bool tagged);
    // The poses stored for what the image is matched with.
    virtual QStringList GetImagePose(const CObjectID& image);
    virtual void SetImagePose(const CObjectID& image, const QString& pose);
    virtual void UpdateImageMatchFromTable(const CObjectID& image);
    virtual void SetImageMaskOn(const CObjectID& image, bool on);
    virtual void SetImageMask(const CObjectID& image, const CObjectID& mask);
    virtual bool IsImageBackgroundOn(const CObjectID& image);
    virtual void SetImageBackgroundOn(const CObjectID& image, bool on);
    virtual void SetImageBackground(const CObjectID& image, const CObjectID& background);
    // Empty when the image has none.
    virtual CObjectID GetImageBackground(const CObjectID& image);

    // --- Details and extras -------------------------------------------------------------
    virtual DetailValues GetImageDetails(const CObjectID& image);
    virtual oleauto::Variant GetImageDetailValue(const CObjectID& image, const CObjectID& field);
    virtual void SetImageDetails(const CObjectID& image, const DetailValues& values);
    // The values of the fields known only by name, by name.
    virtual DetailValues GetImageExtras(const CObjectID& image);

    // --- Faces --------------------------------------------------------------------------
    // The faces as stored, their templates enciphered, and whether detection never ran.
    virtual StoredImageFaces GetImageFaces(const CObjectID& image);
    // Stores the faces as given; the image then has face data.
    virtual void SetImageFaces(const CObjectID& image, const ImageFaceList& faces);

    // --- In lab, preference, links, poses, retouches and single values ------------------
    virtual bool IsImageInLab(const CObjectID& image);
    virtual void SetImageInLab(const CObjectID& image, bool inLab);
    // The preference, 0 to 3; the numbered tests and setters below go through these two.
    virtual std::int32_t GetImagePreference(const CObjectID& image);
    virtual void SetImagePreference(const CObjectID& image, std::int32_t preference);
    bool IsImagePreference0(const CObjectID& image);
    bool IsImagePreference1(const CObjectID& image);
    bool IsImagePreference2(const CObjectID& image);
    bool IsImagePreference3(const CObjectID& image);
    void SetImagePreference0(const CObjectID& image);
    void SetImagePreference1(const CObjectID& image);
    void SetImagePreference2(const CObjectID& image);
    void SetImagePreference3(const CObjectID& image);
    virtual bool IsImageMaskOn(const CObjectID& image);
    // Empty when the image has none.
    virtual CObjectID GetImageMask(const CObjectID& image);
    // Only the link goes; whether the mask is on stays as it was.
    virtual void RemoveImageMask(const CObjectID& image);
    virtual void RemoveImageBackground(const CObjectID& image);
    // The pose texts in use by the subjects, the families and the folders, numbers first.
    virtual QStringList GetSubjectPoses();
    virtual QStringList GetFamilyPoses();
    virtual QStringList GetFolderPoses();
    virtual void RemoveImagePose(const CObjectID& image);
    virtual bool IsImageRetouched(const CObjectID& image);
    // A field the job's image fields do not know is ignored, as is the value the image has.
    virtual void SetImageDetailValue(const CObjectID& image, const CObjectID& field, const oleauto::Variant& value);
    // The definitions of the values GetImageExtras gives.
    virtual DetailFields GetImageExtraFields(const CObjectID& image);
    // Replaces the image's values known only by name by those given.
    virtual void SetImageExtras(const CObjectID& image, const DetailFields& fields, const DetailValues& values);
};
