// The images of a job file: adding, replacing, duplicating, copying and removing them, and
// keeping their numbers.

#include "document/jobfile/thedocumentqzh.h"

#include "document/documentruntime.h"
#include "document/images/imageevents.h"
#include "document/images/imageimportplacement.h"
#include "document/images/newimagedefaults.h"
#include "document/thedocument.h"
#include "foundation/errors/myexception.h"
#include "foundation/files/randomnumbers.h"
#include "foundation/text/usernames.h"

#include <QDateTime>

#include <set>

namespace {

// Bits of the flags of InsertImage, ReplaceImage and SetImageAtNumber.
constexpr std::int32_t kKeepsOwnFile = 1;    // the full bitmap is read from the image's file
constexpr std::int32_t kUnreducedDraft = 2;  // the draft keeps the bitmap's size
constexpr std::int32_t kNoStoredSettings = 4; // the stored bitmaps get no colour settings

CObjectID NewImageId()
{
    return CObjectID(QString::fromStdString(GuidToBase64Text(NewRandomGuid())));
}

void SetFlag(ImageRecord& record, std::int32_t flag, bool on)
{
    record.Flags = on ? record.Flags | flag : record.Flags & ~flag;
}

// The crop, correction and key every new image starts with.
void TakeNewImageDefaults(ImageRecord& record)
{
    const NewImageDefaults& defaults = GetNewImageDefaults();
    record.Crop = defaults.cropScale;
    record.ColorCorrection = defaults.colorCorrection;
    record.ChromaKey = defaults.chromaKey;
}

// An image that reads its own file keeps its colour settings, to apply them each time.
void TakeFileSettings(ImageRecord& record, bool refersToFile, const ImageColorSettings& settings)
{
    SetFlag(record, ImageRecord::kHasImageFile, refersToFile);
    if (refersToFile)
        SetImageColorSettings(record, settings);
}

ImageRecord NewImageRecord(std::int32_t imageSet, std::int32_t number, const CObjectID& image, const QString& key,
                           const NewImageData& data, bool refersToFile, const ImageColorSettings& settings,
                           bool blank)
{
    ImageRecord record;
    record.ImageID = image.isEmpty() ? NewImageId() : image;
    record.ImageKey = key.isEmpty() ? MakeRandomCode() : key;
    record.Created = data.Created;
    if (record.Created.Empty)
        record.Created = CreatedStamp{false, QDateTime::currentDateTimeUtc(), GetUserAtComputer()};
    record.Type = imageSet;
    record.Number = number;
    record.FilePath = data.FilePath;
    record.MaskFilePath = data.MaskFilePath;
    TakeNewImageDefaults(record);
    record.Flags = ImageRecord::kIsInLab | (blank ? ImageRecord::kBlank : 0);
    TakeFileSettings(record, refersToFile, settings);
    return record;
}

// A record whose indexed fields (number, path, key) changed goes back through the indexes.
void PutBack(CImagesList& list, const ImageRecord& record)
{
    list.Remove(record.ImageID);
    list.Add(record);
}

} // namespace

std::int32_t CTheDocumentQZH::MakeRoomAt(std::int32_t imageSet, std::int32_t position)
{
    CImagesList& list = GetImageList(imageSet);
    if (position == -1)
        position = list.GetCount();
    for (std::int32_t at = list.GetCount() - 1; at >= position; --at) {
        ImageRecord record = list.GetAt(at);
        ++record.Number;
        list.ReplaceAt(at, record);
    }
    return position;
}

CObjectID CTheDocumentQZH::AddImageRecordAt(std::int32_t imageSet, std::int32_t position, const CObjectID& image,
                                            const QString& key, const NewImageData& data, bool refersToFile,
                                            const ImageColorSettings& settings, bool blank)
{
    position = MakeRoomAt(imageSet, position);
    const ImageRecord record = NewImageRecord(imageSet, position + 1, image, key, data, refersToFile, settings, blank);
    GetImageList(imageSet).Add(record);
    ImageAddedEvent added(record.ImageID, GetImageImportPlacement().follow);
    Document()->Fire(added);
    m_modified = true;
    return record.ImageID;
}

CObjectID CTheDocumentQZH::StoreImageRecordAtNumber(std::int32_t imageSet, std::int32_t number,
                                                    const CObjectID& image, const QString& key,
                                                    const NewImageData& data, bool refersToFile,
                                                    const ImageColorSettings& settings, bool blank)
{
    CImagesList& list = GetImageList(imageSet);
    if (list.HasNumber(number)) {
        ImageRecord record = list.Get(list.GetIdOfNumber(number));
        SetFlag(record, ImageRecord::kBlank, blank);
        return RenewImageRecord(imageSet, std::move(record), image, data, refersToFile, settings);
    }
    const ImageRecord record = NewImageRecord(imageSet, number, image, key, data, refersToFile, settings, blank);
    list.Add(record);
    ImageAddedEvent added(record.ImageID, GetImageImportPlacement().follow);
    Document()->Fire(added);
    m_modified = true;
    return record.ImageID;
}

CObjectID CTheDocumentQZH::RenewImageRecord(std::int32_t imageSet, ImageRecord record, const CObjectID& newImage,
                                            const NewImageData& data, bool refersToFile,
                                            const ImageColorSettings& settings)
{
    // The image keeps its id: the new bitmaps' sub-storage takes the old one's place.
    DestroyImageStorage(record.ImageID);
    if ((record.Flags & ImageRecord::kBlank) == 0)
        RenameImageStorage(imageSet, record.ImageID, newImage);
    record.FilePath = data.FilePath;
    record.MaskFilePath = data.MaskFilePath;
    TakeNewImageDefaults(record);
    TakeFileSettings(record, refersToFile, settings);
    PutBack(GetImageList(imageSet), record);
    m_imageCache.Remove(record.ImageID);
    ImageReplacedEvent replaced(record.ImageID);
    Document()->Fire(replaced);
    m_modified = true;
    return record.ImageID;
}

CObjectID CTheDocumentQZH::InsertImage(std::int32_t imageSet, std::int32_t position, const NewImageData& data,
                                       std::int32_t flags, const ImageColorSettings& settings)
{
    const bool refersToFile = (flags & kKeepsOwnFile) != 0;
    const StoredBitmaps stored =
        StoreNewImageBitmaps(imageSet, data, refersToFile,
                             (flags & kNoStoredSettings) != 0 ? ImageColorSettings() : settings,
                             (flags & kUnreducedDraft) == 0);
    return AddImageRecordAt(imageSet, position, stored.image, stored.key, data, refersToFile, settings, !data.Bitmap);
}

CObjectID CTheDocumentQZH::SetImageAtNumber(std::int32_t imageSet, std::int32_t number, const NewImageData& data,
                                            std::int32_t flags, const ImageColorSettings& settings)
{
    const bool refersToFile = (flags & kKeepsOwnFile) != 0;
    const StoredBitmaps stored =
        StoreNewImageBitmaps(imageSet, data, refersToFile, settings, (flags & kUnreducedDraft) == 0);
    return StoreImageRecordAtNumber(imageSet, number, stored.image, stored.key, data, refersToFile, settings,
                                    !data.Bitmap);
}

CObjectID CTheDocumentQZH::ReplaceImage(std::int32_t imageSet, std::int32_t position, const NewImageData& data,
                                        std::int32_t flags, const ImageColorSettings& settings)
{
    const bool refersToFile = (flags & kKeepsOwnFile) != 0;
    const StoredBitmaps stored =
        StoreNewImageBitmaps(imageSet, data, refersToFile, settings, (flags & kUnreducedDraft) == 0);
    CImagesList& list = GetImageList(imageSet);
    ImageRecord record = list.Get(list.GetIdOfNumber(position + 1));
    SetFlag(record, ImageRecord::kBlank, !data.Bitmap);
    SetFlag(record, ImageRecord::kIsInLab, true);
    return RenewImageRecord(imageSet, std::move(record), stored.image, data, refersToFile, settings);
}

CObjectID CTheDocumentQZH::DuplicateImage(const CObjectID& image, std::int32_t copyDetails)
{
    const ImageRecord source = GetImageRecord(image);
    if (source.Flags & ImageRecord::kBlank)
        return CObjectID();
    ImageImportStartEvent start;
    Document()->Fire(start);
    const std::int32_t imageSet = source.Type;
    const CObjectID copy = NewImageId();
    CopyImageStorage(copy, image);

    NewImageData data;
    data.FilePath = source.FilePath;
    data.MaskFilePath = source.MaskFilePath;
    data.Created = source.Created;
    if (data.Created.Empty)
        data.Created = CreatedStamp{false, QDateTime::currentDateTimeUtc(), QString()};
    const bool refersToFile = (source.Flags & ImageRecord::kHasImageFile) != 0;
    const ImageColorSettings settings = GetImageColorSettings(source);
    CImagesList& list = GetImageList(imageSet);
    if (KeepsImageNumbers(imageSet)) {
        const std::int32_t last = list.GetCount() == 0 ? 0 : list.GetAt(list.GetCount() - 1).Number;
        StoreImageRecordAtNumber(imageSet, last + 1, copy, MakeRandomCode(), data, refersToFile, settings, false);
    } else {
        AddImageRecordAt(imageSet, source.Number, copy, MakeRandomCode(), data, refersToFile, settings, false);
    }
    ImageRecord& stored = list.Get(copy);
    stored.Flags |= ImageRecord::kIsDuplicate;
    if (copyDetails != 0) {
        stored.Details = source.Details;
        stored.ExtraFields = source.ExtraFields;
        stored.ExtraValues = source.ExtraValues;
    }
    list.SetModified();

    // Through the back end's own setters, which announce each change.
    SetImageCropScale(copy, GetImageCropScaleForView(image, CObjectID()), CObjectID());
    SetImageColorCorrection(copy, GetImageColorCorrection(image));
    SetImageChromaKey(copy, GetImageChromaKey(image));
    SetImageRotation(copy, GetImageRotation(image));
    if (IsImageMaskOn(image)) {
        SetImageMask(copy, GetImageMask(image));
        SetImageMaskOn(copy, true);
    }
    if (IsImageBackgroundOn(image)) {
        SetImageBackground(copy, GetImageBackground(image));
        SetImageBackgroundOn(copy, true);
    }
    ImageImportStopEvent stop;
    Document()->Fire(stop);
    return copy;
}

CObjectID CTheDocumentQZH::CopyImageFromJobFile(std::int32_t position, CTheDocumentImpl& other,
                                                const CObjectID& image, bool newKey)
{
    auto* const otherJob = dynamic_cast<CTheDocumentQZH*>(&other);
    if (!otherJob)
        return CObjectID();
    // One look-up in the other job for the set, the record and the bitmaps' storage.
    const auto [imageSet, stored] = otherJob->LocateImage(image);
    if (!stored)
        throw CMyException(E_INVALIDARG, "E_INVALIDARG", __FILE__, __LINE__);
    ImageRecord record = *stored;
    if ((record.Flags & ImageRecord::kBlank) == 0)
        CopyImageStorageFromJob(*otherJob, image, imageSet);
    record.Number = MakeRoomAt(imageSet, position) + 1;
    record.Type = imageSet;
    if (newKey)
        record.ImageKey = MakeRandomCode();
    GetImageList(imageSet).Add(record);
    ImageAddedEvent added(image, GetImageImportPlacement().follow);
    Document()->Fire(added);
    m_modified = true;
    return image;
}

void CTheDocumentQZH::RemoveImageRecord(const CObjectID& image)
{
    ImageRemovingEvent removing(image);
    Document()->Fire(removing);
    RemoveImageFromGroups(image);
    // A removed image belongs to no folder and is no folder's own image any more.
    m_imageFolders.RemoveMember(image);
    m_folderImages.RemoveSecond(image);
    m_maskLinks.RemoveMember(image);
    m_backgroundLinks.RemoveMember(image);
    DestroyImageStorage(image);
    GetImageList(FindImageSet(image)).Remove(image);
    m_imageCache.Remove(image);
    ImageRemovedEvent removed(image);
    Document()->Fire(removed);
    m_modified = true;
}

std::int32_t CTheDocumentQZH::RemoveImageIds(const ImageIdList& images)
{
    // All or nothing: an unknown id is found before anything goes.
    for (const CObjectID& image : images) {
        if (FindImageSet(image) == 0)
            throw CMyException(E_INVALIDARG, "E_INVALIDARG", __FILE__, __LINE__);
    }
    std::set<std::int32_t> sets;
    for (const CObjectID& image : images) {
        if (const std::int32_t imageSet = FindImageSet(image); imageSet != 0) {
            sets.insert(imageSet);
            RemoveImageRecord(image);
        }
    }
    std::int32_t renumbered = 0;
    ImageImportPlacement& placement = GetImageImportPlacement();
    for (const std::int32_t imageSet : sets) {
        if (KeepsImageNumbers(imageSet))
            continue;
        const std::int32_t moved = RenumberImages(imageSet, placement.position);
        placement.position -= moved;
        renumbered += moved;
    }
    return renumbered;
}

void CTheDocumentQZH::RemoveImages(const ImageIdList& images)
{
    RemoveImageIds(images);
}

std::int32_t CTheDocumentQZH::RemoveImage(const CObjectID& image)
{
    const bool keepsNumbers = KeepsImageNumbers(FindImageSet(image));
    const std::int32_t renumbered = RemoveImageIds({image});
    return keepsNumbers ? 1 : renumbered;
}

std::int32_t CTheDocumentQZH::RenumberImages(std::int32_t imageSet, std::int32_t position)
{
    CImagesList& list = GetImageList(imageSet);
    ImageIdList changed;
    std::int32_t before = 0;
    for (std::int32_t at = 0; at < list.GetCount(); ++at) {
        if (list.GetAt(at).Number == at + 1)
            continue;
        ImageRecord record = list.GetAt(at);
        record.Number = at + 1;
        list.ReplaceAt(at, record);
        changed.append(record.ImageID);
        before += at < position ? 1 : 0;
        m_modified = true;
    }
    for (const CObjectID& image : changed) {
        ImageChangedEvent event(image);
        Document()->Fire(event);
    }
    return before;
}
