// New pixels for an image that keeps its id, place and settings: its file read again (also
// under a newer file of the same name), a bitmap from the external editor, and quarter turns
// of the draft. The full bitmap (file or Original) stays as taken;
// readers apply the stored orientation to it.

#include "document/sqlbackend/thedocumentsql.h"

#include "com/errorinfo.h"
#include "document/documentsettings.h"
#include "document/imagefilebitmaps.h"
#include "document/images/imagebitmapkinds.h"
#include "document/images/imagecolorsettings.h"
#include "document/images/imageevents.h"
#include "document/images/matchevents.h"
#include "document/sql/sqltransaction.h"
#include "document/sqlbackend/sqlbackendlog.h"
#include "document/sqlbackend/sqlimagestatements.h"
#include "document/sqlbackend/sqlrecordcolumns.h"
#include "foundation/errors/myexception.h"


namespace {

constexpr std::int32_t kQuarterTurns = 4;
constexpr float kQuarterTurn = 0.25f;
// The engine's load flags for a refreshed file and its mask.
constexpr std::int32_t kRefreshLoadBits = 24;

} // namespace

ImageBitmap CTheDocumentSQL::NewImageThumbnail(const CObjectID& image, const ImageBitmap& bitmap)
{
    // A copy of the record: the settings are read, never kept.
    ImageColorSettings settings = GetImageColorSettings(ImageRecord(LoadImageRecord(image)));
    settings.sharpen.on = false;
    return MakeImageThumbnail(bitmap, GetImageType(image), 0, settings);
}

void CTheDocumentSQL::RefreshCachedBitmap(const CObjectID& image, const ImageBitmap& bitmap)
{
    DocumentImageCache& cache = GetImageCache();
    if (!cache.Contains(image))
        return;
    // With a preview size the next draft comes from the auxiliary store.
    if (GetImagePreviewSize(GetImageType(image)) != 0)
        cache.Remove(image);
    else
        StoreWithImageSettings(cache, *this, image, bitmap);
}

bool CTheDocumentSQL::RefreshImage(const CObjectID& image)
{
    if (!HasImageFile(image))
        return false;
    const auto [imagePath, maskPath] = LocateImageFiles(image);
    if (imagePath.isEmpty())
        return false;
    const ImageBitmap bitmap = LoadImageFiles(imagePath, maskPath, kRefreshLoadBits);
    if (!bitmap)
        return false;
    const ImageBitmap thumbnail = NewImageThumbnail(image, bitmap);
    if (!StoreImageThumbnail(image, thumbnail))
        return false;
    UpdateAuxiliaryImages(image, bitmap);
    // Read again on its next use.
    ImageCache().Records.erase(image);
    // The views show the thumbnail, oriented and reduced, not the file as it lies on disk.
    RefreshCachedBitmap(image, thumbnail);
    ImageChangedEvent changed(image);
    FireEvent(changed);
    return true;
}

bool CTheDocumentSQL::RefreshRenamedImage(const CObjectID& image)
{
    const std::optional<QString> renamed = RenamedImagePath(
        GetImagePathFilename(image), [this](const QString& path) { return ResolveImagePath(path); }, true);
    if (!renamed)
        return false;
    SetImagePathFilename(image, *renamed, std::nullopt);
    return RefreshImage(image);
}

void CTheDocumentSQL::UpdateImageFromFile(const CObjectID& image, const ImageBitmap& bitmap)
{
    if (!bitmap)
        return;
    const ImageBitmap thumbnail = NewImageThumbnail(image, bitmap);
    // An image with a file has the edited file as its full bitmap; without one the row keeps
    // it as its original, and storing that writes the auxiliary copies as well.
    const bool hasFile = HasImageFile(image);
    const bool stored = hasFile ? StoreImageThumbnail(image, thumbnail) : StoreImageBitmaps(image, bitmap, thumbnail);
    // Announcing an edit that was not kept would show the views what the job no longer has.
    if (!stored)
        throw CMyException(E_FAIL, "The edited bitmap of the image could not be stored");
    if (hasFile)
        UpdateAuxiliaryImages(image, bitmap);
    RefreshCachedBitmap(image, thumbnail);
    ImageReplacedEvent replaced(image);
    FireEvent(replaced);
    MatchChangedEvent matchChanged(image);
    FireEvent(matchChanged);
}

bool CTheDocumentSQL::RotateImage(const CObjectID& image, std::int32_t quarterTurns)
{
    const ImageBitmap draft = ReadImageBitmap(image, false);
    if (!draft)
        return false;
    ImageColorSettings settings = GetImageColorSettings(ImageRecord(LoadImageRecord(image)));
    settings.rotation = (settings.rotation + quarterTurns) % kQuarterTurns;
    // The engine turns clockwise; a quarter turn of 1 goes to the left.
    if (const HRESULT turned = draft->Rotate(-static_cast<float>(quarterTurns) * kQuarterTurn); FAILED(turned))
        ThrowComError(turned);

    {
        sql::Transaction transaction(*m_connection.Server());
        RunImageStatement(m_connection, "UPDATE Images SET Orientation=? WHERE ImageID=?",
                          {sql::Value::FromInt16(static_cast<std::int16_t>(settings.rotation)), SqlIdValue(image)});
        if (!StoreImageThumbnail(image, draft))
            throw CMyException(E_FAIL, "The turned thumbnail of the image could not be stored");
        RunImageStatement(m_connection, "DELETE FROM ImageFaceControls WHERE ImageID=?", {SqlIdValue(image)});
        transaction.Commit();
    }
    // Only what the database now holds reaches the cached record.
    ImageRecord& record = ImageCache().Records[image];
    record.FaceList.clear();
    record.NoFaceControls = false;
    SetImageColorSettings(record, settings);
    RefreshCachedBitmap(image, draft);
    ImageChangedEvent changed(image);
    FireEvent(changed);
    ImageFaceChangeEvent facesChanged(image);
    FireEvent(facesChanged);
    return true;
}
