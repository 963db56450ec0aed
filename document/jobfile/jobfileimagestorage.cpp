// Where a job file keeps its images: a storage per image set with the set's "@List" and a
// sub-storage per image with its bitmap streams.

#include "document/jobfile/thedocumentqzh.h"

#include "document/documentbitmaps.h"
#include "document/documentruntime.h"
#include "document/images/imagesets.h"
#include "document/images/imagesliststream.h"
#include "document/images/resizebysetting.h"
#include "document/jobfile/jobfilebitmapstream.h"
#include "document/jobfile/jobfiledrafts.h"
#include "document/jobfile/jobfileliststreams.h"
#include "document/jobfile/jobfilelog.h"
#include "document/jobfile/jobfilestorage.h"
#include "foundation/archive/archivestream.h"
#include "foundation/archive/archivestreamcontent.h"
#include "foundation/files/pathtext.h"
#include "foundation/files/randomnumbers.h"

#include <QLoggingCategory>

namespace {

const QString kIndividualStorage = QStringLiteral("@Images-Individual");
const QString kGroupStorage = QStringLiteral("@Images-Group");
const QString kListStream = QStringLiteral("@List");
const QString kFinalStream = QStringLiteral("@Bitmap-Final");
const QString kDraftStream = QStringLiteral("@Bitmap-Draft");
// LoadImageList tests the high byte of this word: 0x0100 >> 8 is 1. A change to the high byte
// would make it leave out the lists written here.
constexpr std::uint16_t kListSchema = 0x0100;
// Structured storage wants child elements opened for exclusive use. STGM_CREATE replaces an
// element that already has the name, so whatever it held is gone.
constexpr DWORD kCreateMode = STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE;

// The leading dash is part of the element's name in the file. It also keeps image elements apart
// from "@List", which lies in the same set storage.
QString ElementName(const CObjectID& image)
{
    return u'-' + image;
}

// Turns a failed HRESULT into an exception; success codes other than S_OK pass. The line comes
// from the caller, so that the error points at the failed call and not at this helper.
void Check(HRESULT hr, int line)
{
    if (FAILED(hr))
        throw CMyException(hr, "hr", __FILE__, line);
}

ComPtr<IStorage> CreateChildStorage(IStorage* parent, const QString& name)
{
    ComPtr<IStorage> child;
    Check(parent->CreateStorage(jobfile::Utf16(name), kCreateMode, child.ReleaseAndGetAddressOf()), __LINE__);
    return child;
}

ComPtr<IStream> CreateChildStream(IStorage* parent, const QString& name)
{
    ComPtr<IStream> child;
    Check(parent->CreateStream(jobfile::Utf16(name), kCreateMode, child.ReleaseAndGetAddressOf()), __LINE__);
    return child;
}

// Stops a missing bitmap before it reaches the code that writes it, where it would be used as a
// plain pointer.
void CheckBitmap(const ImageBitmap& bitmap)
{
    if (!bitmap)
        throw CMyException(E_CANNOT_CREATE_BITMAP, "E_CANNOT_CREATE_BITMAP", __FILE__, __LINE__);
}

} // namespace

// Every number other than kIndividualImages gives the group storage, 0 included, so the set has to
// be known before the name is asked for.
QString CTheDocumentQZH::ImageSetStorageName(std::int32_t imageSet)
{
    return imageSet == kIndividualImages ? kIndividualStorage : kGroupStorage;
}

// A result of 0 means that no list holds the image.
std::int32_t CTheDocumentQZH::FindImageSet(const CObjectID& image)
{
    return LocateImage(image).first;
}

// Searches the lists set by set, and the first hit wins. The pointer is the one the list's Find
// gave, so it must not be kept across changes to that list.
std::pair<std::int32_t, const ImageRecord*> CTheDocumentQZH::LocateImage(const CObjectID& image)
{
    for (const auto& [imageSet, list] : m_imageLists) {
        if (const ImageRecord* record = list.Find(image))
            return {imageSet, record};
    }
    return {0, nullptr};
}

// The index operator adds an empty list for a set that has none yet. Loading and saving count on
// this and need not create lists first.
CImagesList& CTheDocumentQZH::GetImageList(std::int32_t imageSet)
{
    return m_imageLists[imageSet];
}

// All sets share the one draft size of the job's attributes.
std::int32_t CTheDocumentQZH::GetDraftSize(std::int32_t /*imageSet*/)
{
    return m_attributes.DraftSize;
}

ImageDraftMaker CTheDocumentQZH::GetImageDraftMaker(std::int32_t imageSet)
{
    // The budget is taken now: the maker runs on other threads and never asks the job.
    const auto budget = static_cast<std::uint32_t>(GetDraftSize(imageSet));
    return [budget](const ImageBitmap& bitmap, const ImageColorSettings& settings) {
        return jobfile::MakeEncodedDraft(bitmap, budget, settings);
    };
}

ComPtr<IStorage> CTheDocumentQZH::OpenImageSetStorage(std::int32_t imageSet, bool create)
{
    return OpenStorage(m_root.Get(), ImageSetStorageName(imageSet), create);
}

// Writes the sub-storage of an image that is new to the file and returns the draft that was
// stored, so that the caller need not read it back. Without a bitmap nothing is written, and the
// image has no sub-storage.
ImageBitmap CTheDocumentQZH::WriteImageBitmaps(const CObjectID& image, bool skipFinal,
                                               const ImageColorSettings& settings, const ImageBitmap& bitmap,
                                               std::int32_t imageSet, bool reduceDraft, const ImageBitmap& madeDraft)
{
    if (!bitmap)
        return nullptr;
    // A draft made beforehand counts only when reduceDraft is set. Otherwise one is made here with
    // a budget of 0. Either way this happens before the lock and before any change to the file, so
    // a failure here leaves the storage as it was.
    const ImageBitmap draft =
        reduceDraft && madeDraft
            ? madeDraft
            : jobfile::MakeDraft(bitmap, reduceDraft ? static_cast<std::uint32_t>(GetDraftSize(imageSet)) : 0, settings);
    CheckBitmap(draft);
    const std::lock_guard lock(m_imageDataLock);
    const ComPtr<IStorage> setStorage = OpenImageSetStorage(imageSet, true);
    // An older sub-storage of the same id is replaced as a whole. With skipFinal, therefore, no
    // final bitmap of an earlier image stays behind next to the new draft.
    const ComPtr<IStorage> imageStorage = CreateChildStorage(setStorage.Get(), ElementName(image));
    if (!skipFinal) {
        const ImageBitmap final = MakeBitmap24(bitmap, m_attributes.ImportSize, settings.HasSettings());
        CheckBitmap(final);
        ResizeImageBySetting(final.Get(), settings);
        jobfile::WriteBitmapStream(CreateChildStream(imageStorage.Get(), kFinalStream).Get(), final.Get(),
                                   m_hasBitmapPadByte);
    }
    jobfile::WriteBitmapStream(CreateChildStream(imageStorage.Get(), kDraftStream).Get(), draft.Get(),
                               m_hasBitmapPadByte);
    return draft;
}

// Settles the id before writing, since the sub-storage is named after it. An id or key that came
// with the data is kept, and an empty one gets a random value. The caller needs the returned id to
// find the bitmaps again.
CTheDocumentQZH::StoredBitmaps CTheDocumentQZH::StoreNewImageBitmaps(std::int32_t imageSet, const NewImageData& data,
                                                                     bool skipFinal, const ImageColorSettings& settings,
                                                                     bool reduceDraft)
{
    StoredBitmaps stored{data.ImageID, data.ImageKey, nullptr};
    if (stored.image.isEmpty())
        stored.image = CObjectID(QString::fromStdString(GuidToBase64Text(NewRandomGuid())));
    if (stored.key.isEmpty())
        stored.key = MakeRandomCode();
    stored.draft = WriteImageBitmaps(stored.image, skipFinal, settings, data.Bitmap, imageSet, reduceDraft, data.Draft);
    return stored;
}

// Replaces the bitmaps of an image that is already in a list, because its set is looked up from
// there. The sub-storage is opened and not created anew, which would throw away its other
// contents.
ImageBitmap CTheDocumentQZH::RewriteImageBitmaps(const CObjectID& image, bool hasImageFile,
                                                 const ImageColorSettings& settings, const ImageBitmap& bitmap)
{
    if (!bitmap)
        return nullptr;
    const std::int32_t imageSet = FindImageSet(image);
    const ImageBitmap draft = jobfile::MakeDraft(bitmap, static_cast<std::uint32_t>(GetDraftSize(imageSet)), settings);
    CheckBitmap(draft);
    const std::lock_guard lock(m_imageDataLock);
    const ComPtr<IStorage> setStorage = OpenImageSetStorage(imageSet, true);
    const ComPtr<IStorage> imageStorage = OpenStorage(setStorage.Get(), ElementName(image), false);
    // Each stream is written from its start and cut after the new bitmap.
    const auto rewrite = [&](const QString& name, bool create, const ImageBitmap& picture) {
        const ComPtr<IStream> stream = OpenStream(imageStorage.Get(), name, create);
        // The archive and WriteBitmapStream work on the same stream: the seek sets where the
        // bitmap begins, and the truncation cuts where the writing stopped. Without the cut, 500
        // bytes written over 800 would leave 300 old ones at the end.
        ArchiveStream archive(stream.Get());
        archive.Seek(0, Archive::Begin);
        jobfile::WriteBitmapStream(stream.Get(), picture.Get(), m_hasBitmapPadByte);
        archive.Truncate();
    };
    // An image with a file of its own keeps only its draft in the job; for any other the full
    // bitmap has to be stored here.
    if (hasImageFile) {
        DestroyElement(imageStorage.Get(), kFinalStream);
    } else {
        const ImageBitmap final = MakeBitmap24(bitmap, m_attributes.ImportSize, settings.HasSettings());
        CheckBitmap(final);
        ResizeImageBySetting(final.Get(), settings);
        // The final stream may be missing, because WriteImageBitmaps can skip it and an earlier
        // call can have removed it, so it is created on demand. The draft is expected to be there.
        rewrite(kFinalStream, true, final);
    }
    rewrite(kDraftStream, false, draft);
    return draft;
}

// Replaces only the draft and leaves a stored final bitmap alone. The set is passed in and not
// looked up, so the image need not be in a list yet.
void CTheDocumentQZH::WriteDraftBitmap(const CObjectID& image, const ImageBitmap& draft, std::int32_t imageSet)
{
    const std::lock_guard lock(m_imageDataLock);
    const ComPtr<IStorage> setStorage = OpenImageSetStorage(imageSet, true);
    const ComPtr<IStorage> imageStorage = OpenStorage(setStorage.Get(), ElementName(image), false);
    jobfile::WriteBitmapStream(CreateChildStream(imageStorage.Get(), kDraftStream).Get(), draft.Get(),
                               m_hasBitmapPadByte);
}

ImageBitmap CTheDocumentQZH::ReadImageBitmap(const CObjectID& image, bool final)
{
    const std::int32_t imageSet = FindImageSet(image);
    const QString& streamName = final ? kFinalStream : kDraftStream;
    // Set only by the last step of the read, so a failure on the way leaves it null, and null is
    // what the caller gets.
    ImageBitmap bitmap;
    // The lock is let go before a failure is shown: the message box runs an event loop.
    ReadElementOrReport(ImageSetStorageName(imageSet) + u'/' + ElementName(image) + u'/' + streamName, [&] {
        const std::lock_guard lock(m_imageDataLock);
        const ComPtr<IStorage> setStorage = OpenImageSetStorage(imageSet, false);
        const ComPtr<IStorage> imageStorage = OpenStorage(setStorage.Get(), ElementName(image), false);
        const ComPtr<IStream> stream = OpenStream(imageStorage.Get(), streamName, false);
        bitmap = jobfile::ReadBitmapStream(stream.Get(), m_hasBitmapPadByte);
    });
    return bitmap;
}

// Copies the stored streams as they are, without decoding them. The set is found through the old
// image, so the new one need not be in a list yet. The two ids must differ, since creating the
// target replaces an element of that name. The record is not copied here.
void CTheDocumentQZH::CopyImageStorage(const CObjectID& newImage, const CObjectID& oldImage)
{
    const std::int32_t imageSet = FindImageSet(oldImage);
    const std::lock_guard lock(m_imageDataLock);
    const ComPtr<IStorage> setStorage = OpenImageSetStorage(imageSet, true);
    const ComPtr<IStorage> source = OpenStorage(setStorage.Get(), ElementName(oldImage), false);
    const ComPtr<IStorage> target = CreateChildStorage(setStorage.Get(), ElementName(newImage));
    Check(source->CopyTo(target.Get()), __LINE__);
}

// The image keeps its id and its set in this job, and a sub-storage already there under that id is
// replaced. Only the bitmaps come over; the record is left to the caller.
void CTheDocumentQZH::CopyImageStorageFromJob(CTheDocumentQZH& other, const CObjectID& image, std::int32_t imageSet)
{
    // Only this job's lock: the other job is only read, on this same thread.
    const std::lock_guard lock(m_imageDataLock);
    const ComPtr<IStorage> setStorage = OpenImageSetStorage(imageSet, true);
    const ComPtr<IStorage> otherSet = other.OpenImageSetStorage(imageSet, false);
    const ComPtr<IStorage> source = other.OpenStorage(otherSet.Get(), ElementName(image), false);
    const ComPtr<IStorage> target = CreateChildStorage(setStorage.Get(), ElementName(image));
    Check(source->CopyTo(target.Get()), __LINE__);
}

// The set is looked up through the image's record, so this has to run while the image is still in
// its list.
void CTheDocumentQZH::DestroyImageStorage(const CObjectID& image)
{
    const std::int32_t imageSet = FindImageSet(image);
    const std::lock_guard lock(m_imageDataLock);
    // An image without a sub-storage (a blank one) has nothing to destroy.
    if (!jobfile::StorageExists(m_root.Get(), ImageSetStorageName(imageSet)))
        return;
    // A failure is logged and not passed on, so the caller carries on even if the bitmaps stay
    // behind in the file.
    try {
        const ComPtr<IStorage> setStorage = OpenImageSetStorage(imageSet, false);
        DestroyElement(setStorage.Get(), ElementName(image));
    } catch (const CMyException& error) {
        qCWarning(lcJobFile).noquote() << "The bitmaps of image" << image << "could not be removed:" << error.what();
    }
}

// Note the order of the arguments: the new id comes before the old one. Only the element in the
// file is renamed, not the id in the image's record. A failure is logged, whether it comes as a
// result code or as an exception.
void CTheDocumentQZH::RenameImageStorage(std::int32_t imageSet, const CObjectID& target, const CObjectID& source)
{
    const std::lock_guard lock(m_imageDataLock);
    try {
        const ComPtr<IStorage> setStorage = OpenImageSetStorage(imageSet, false);
        const HRESULT hr = setStorage->RenameElement(jobfile::Utf16(ElementName(source)),
                                                     jobfile::Utf16(ElementName(target)));
        if (FAILED(hr))
            qCWarning(lcJobFile) << "The bitmaps of image" << source << "could not be renamed:" << Qt::hex << hr;
    } catch (const CMyException& error) {
        qCWarning(lcJobFile).noquote() << "The bitmaps of image" << source << "could not be renamed:" << error.what();
    }
}

void CTheDocumentQZH::LoadImageList(std::int32_t imageSet)
{
    const QString name = ImageSetStorageName(imageSet);
    if (!jobfile::StorageExists(m_root.Get(), name))
        return;
    const ComPtr<IStorage> setStorage = OpenStorage(m_root.Get(), name, false);
    if (!jobfile::StreamExists(setStorage.Get(), kListStream))
        return;
    // Only the high byte of the schema word is compared: 0x0100 and 0x0105 are both read, while
    // 0x0200 gives 2 and is left out.
    ArchiveStreamContent archive(OpenStream(setStorage.Get(), kListStream, false).Get());
    // A list of a form this program does not know is left out; the set stays empty.
    if ((archive.ReadWord() >> 8) != 1) {
        qCWarning(lcJobFile).noquote() << "The image list of" << name << "has an unknown form and is not read.";
        return;
    }
    CImagesList& list = GetImageList(imageSet);
    ReadImagesList(archive, list, imageSet == kGroupImages, 0);
    for (std::int32_t position = 0; position < list.GetCount(); ++position) {
        ImageRecord& record = list.GetAt(position);
        // The set follows from the storage in which the list was found, whatever type the record
        // held after reading.
        record.Type = imageSet;
        // An image whose bitmaps are not there (or whose id names no element) has none to
        // show: it opens as a blank image rather than fail each time its bitmap is asked for.
        if ((record.Flags & ImageRecord::kBlank) == 0
            && !jobfile::StorageExists(setStorage.Get(), ElementName(record.ImageID))) {
            qCWarning(lcJobFile).noquote() << "Image" << record.ImageID << "of" << name
                                           << "has no stored bitmaps: it opens as a blank image.";
            // Changed in the record alone: neither the list nor the job is marked as modified
            // here.
            record.Flags |= ImageRecord::kBlank;
        }
    }
}

void CTheDocumentQZH::LoadImageLists()
{
    for (const std::int32_t imageSet : AllImageSets())
        LoadImageList(imageSet);
}

// The lock covers the whole rewrite, because the bitmap methods reach the same storages under it.
void CTheDocumentQZH::SaveImageList(std::int32_t imageSet)
{
    const std::lock_guard lock(m_imageDataLock);
    const ComPtr<IStorage> setStorage = OpenImageSetStorage(imageSet, true);
    jobfile::RewriteStream(*this, setStorage.Get(), kListStream, [&](Archive& archive) {
        archive.WriteWord(kListSchema);
        WriteImagesList(archive, GetImageList(imageSet), imageSet == kGroupImages, 0);
    });
}

void CTheDocumentQZH::SaveImageLists()
{
    // A set that never had an image gets no storage: a job of group images only has no
    // individual storage.
    for (const std::int32_t imageSet : AllImageSets()) {
        // A list that has become empty is still saved when its storage exists. Otherwise the old
        // "@List" would stay, and the removed images would be back at the next load.
        if (GetImageList(imageSet).GetCount() != 0 || jobfile::StorageExists(m_root.Get(), ImageSetStorageName(imageSet)))
            SaveImageList(imageSet);
    }
}

// Empties only what is held in memory; the storages of the file are not touched. Records obtained
// earlier from the lists must not be used after this.
void CTheDocumentQZH::ResetImages()
{
    m_imageCache.Clear();
    for (auto& [imageSet, list] : m_imageLists)
        list.Reset();
    m_imageLists.clear();
    m_imageFolders.Clear();
    m_folderImages.Clear();
}

void CTheDocumentQZH::ClearImagePaths()
{
    for (auto& [imageSet, list] : m_imageLists) {
        for (std::int32_t position = 0; position < list.GetCount(); ++position) {
            // Works on a copy of the record and puts it back through the list's ReplaceAt. Only
            // the file name of the path is kept, so "C:/photos/a.jpg" becomes "a.jpg".
            ImageRecord record = list.GetAt(position);
            record.FilePath = GetFileNameFromPath(record.FilePath);
            list.ReplaceAt(position, record);
        }
    }
}
