// New pixels for a job-file image that keeps its id, place and settings: a bitmap from the
// external editor, its file read again (also under a newer file of the same title), and
// quarter turns of the draft. The full bitmap stays as it was taken; its readers apply the
// stored orientation to it.

#include "document/jobfile/thedocumentqzh.h"

#include "com/errorinfo.h"
#include "document/imagefilebitmaps.h"
#include "document/images/imagebitmapkinds.h"
#include "document/images/imagecolorsettings.h"
#include "document/images/imageevents.h"
#include "document/jobfile/jobfiledrafts.h"
#include "document/thedocument.h"
#include "foundation/errors/myexception.h"
#include "win/hresult.h"

namespace {

constexpr const char* kErrorSource = "documentimagesqzh";
constexpr std::int32_t kQuarterTurns = 4;
constexpr float kQuarterTurn = 0.25f;
// The engine's load flags for a refreshed file and its mask.
constexpr std::int32_t kRefreshLoadBits = 24;

} // namespace

void CTheDocumentQZH::RefreshCachedDraft(const CObjectID& image, const ImageBitmap& draft)
{
    if (draft && m_imageCache.Contains(image))
        StoreWithImageSettings(m_imageCache, *this, image, draft);
}

void CTheDocumentQZH::UpdateImageFromFile(const CObjectID& image, const ImageBitmap& bitmap)
{
    const ImageColorSettings settings = GetImageColorSettings(StoredImageRecord(image));
    RefreshCachedDraft(image, RewriteImageBitmaps(image, HasImageFile(image), settings, bitmap));
    ImageReplacedEvent replaced(image);
    Document()->Fire(replaced);
    m_modified = true;
}

bool CTheDocumentQZH::RefreshImage(const CObjectID& image)
{
    if (!HasImageFile(image))
        return false;
    const auto [imagePath, maskPath] = LocateImageFiles(image);
    if (imagePath.isEmpty())
        return false;
    const ImageBitmap loaded = LoadImageFileBitmap(imagePath, maskPath, kRefreshLoadBits, kErrorSource);
    if (!loaded)
        return false;
    const std::int32_t imageSet = FindImageSet(image);
    const ImageBitmap draft = jobfile::MakeDraft(loaded, static_cast<std::uint32_t>(GetDraftSize(imageSet)),
                                                 GetImageColorSettings(StoredImageRecord(image)));
    if (!draft)
        throw CMyException(E_CANNOT_CREATE_BITMAP, kErrorSource);
    WriteDraftBitmap(image, draft, imageSet);
    RefreshCachedDraft(image, draft);
    ImageChangedEvent changed(image);
    Document()->Fire(changed);
    m_modified = true;
    return true;
}

bool CTheDocumentQZH::RefreshRenamedImage(const CObjectID& image)
{
    const std::optional<QString> renamed = RenamedImagePath(
        GetImagePathFilename(image), [this](const QString& path) { return ResolveImagePath(path); }, false);
    if (!renamed)
        return false;
    SetImagePathFilename(image, *renamed, QString());
    return RefreshImage(image);
}

bool CTheDocumentQZH::RotateImage(const CObjectID& image, std::int32_t quarterTurns)
{
    // A blank image keeps no bitmaps to read.
    if (IsBlankImage(image))
        return false;
    const ImageBitmap draft = ReadImageBitmap(image, false);
    if (!draft)
        return false;
    // The engine turns clockwise; a quarter turn of 1 goes to the left.
    if (const HRESULT turned = draft->Rotate(-static_cast<float>(quarterTurns) * kQuarterTurn); FAILED(turned))
        ThrowComError(turned);
    WriteDraftBitmap(image, draft, FindImageSet(image));
    // Only now, with the turned draft in the file: a failure before leaves the record as the
    // draft it describes.
    ImageRecord& record = ChangeImageRecord(image);
    ImageColorSettings settings = GetImageColorSettings(record);
    settings.rotation = ((settings.rotation + quarterTurns) % kQuarterTurns + kQuarterTurns) % kQuarterTurns;
    SetImageColorSettings(record, settings);
    record.FaceList.clear();
    record.NoFaceControls = false;
    RefreshCachedDraft(image, draft);
    ImageChangedEvent changed(image);
    Document()->Fire(changed);
    ImageFaceChangeEvent facesChanged(image);
    Document()->Fire(facesChanged);
    return true;
}
