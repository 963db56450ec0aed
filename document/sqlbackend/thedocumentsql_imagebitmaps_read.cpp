// The SQL back end's engine bitmaps of an image: the draft and the full picture read from
// where the image keeps them, the processed kinds through the image cache, and the rendered
// bitmap for output.

#include "document/sqlbackend/thedocumentsql.h"

#include "document/documentsettings.h"
#include "document/imagefilebitmaps.h"
#include "document/images/imagebitmapkinds.h"
#include "document/images/resizebysetting.h"
#include "document/sqlbackend/sqlbackendlog.h"
#include "document/sqlbackend/sqlimagestatements.h"
#include "document/sqlbackend/sqlrecordcolumns.h"
#include "foundation/errors/capturedexception.h"
#include "foundation/errors/myexception.h"

namespace {

constexpr std::uint32_t kBytesPerKilobyte = 1024;

} // namespace

ImageColorSettings CTheDocumentSQL::ColorSettingsOf(const CObjectID& image)
{
    return GetImageColorSettings(LoadImageRecord(image));
}

sql::Value CTheDocumentSQL::StoredImageBitmap(const CObjectID& image, bool original)
{
    return ImageScalar(m_connection,
        original ? "SELECT Original FROM ImageBitmaps WHERE ImageID=?" : "SELECT Thumbnail FROM ImageBitmaps WHERE ImageID=?",
        {SqlIdValue(image)});
}

ImageBitmap CTheDocumentSQL::ReadAuxiliaryDraft(const CObjectID& image, std::int32_t previewSize)
{
    if (!UsesAuxiliary() || previewSize == 0)
        return {};
    const std::unique_ptr<Auxiliary> store = OpenAuxiliary(false, false);
    if (!store)
        return {};
    const auto statement
        = store->Prepare("SELECT Image FROM Images WHERE ExtImageID=? AND Size<=? ORDER BY Size DESC LIMIT 1");
    statement->BindValue(0, SqlIdValue(image));
    statement->BindValue(1, sql::Value::FromUInt32(static_cast<std::uint32_t>(previewSize)));
    const ImageBitmap draft = BitmapOfBlob(statement->Execute()->ScalarValue(false));
    if (draft && !ResizeImageBySetting(draft.Get(), ColorSettingsOf(image))) {
        qCWarning(lcSqlBackend) << "The colour settings could not be applied to the auxiliary copy of image" << image;
        return {};
    }
    return draft;
}

ImageBitmap CTheDocumentSQL::ReadImageBitmap(const CObjectID& image, bool full)
{
    const std::int32_t imageSet = GetImageType(image);
    const std::int32_t previewSize = GetImagePreviewSize(imageSet);
    if (!full) {
        if (ImageBitmap draft = ReadAuxiliaryDraft(image, previewSize))
            return draft;
    }
    const sql::Value stored = StoredImageBitmap(image, full);
    if (stored.GetType() == sql::Value::Type::Blob)
        return BitmapOfBlob(stored);
    if (!HasImageFile(image))
        return {};
    // The views show an image whose file is gone as one without a picture.
    try {
        if (full)
            return OpenImageFile(image, true);
        return OpenImageFileAtSize(image, previewSize != 0 ? static_cast<std::uint32_t>(previewSize) * kBytesPerKilobyte
                                                           : ImageSetStatusFlag(imageSet));
    } catch (...) {
        qCWarning(lcSqlBackend).noquote() << "The file of image" << image << "gave no picture:"
                                          << DescribeCurrentException();
        return {};
    }
}

ImageBitmap CTheDocumentSQL::GetImageFullBitmap(const CObjectID& image)
{
    return HasImageFile(image) ? OpenImageFile(image, false) : ReadImageBitmap(image, true);
}

ImageBitmap CTheDocumentSQL::GetImageBitmapOfKind(const CObjectID& image, std::int32_t kind)
{
    if (IsBlankImage(image))
        return {};
    return CachedBitmapOfKind(GetImageCache(), image, kind);
}

ImageBitmap CTheDocumentSQL::GetImageBitmap(const CObjectID& image, std::int32_t kind)
{
    if (IsBlankImage(image))
        return {};
    return BitmapOfKindThroughCache(GetImageCache(), *this, image, kind, [&] { return ReadImageBitmap(image, false); });
}

ImageBitmap CTheDocumentSQL::GetImageRenderedBitmap(const CObjectID& image)
{
    return RenderImageSource(GetImageRenderSource(image));
}

QSize CTheDocumentSQL::GetImageBitmapSize(const CObjectID& image, bool processed)
{
    return BitmapSizeOf(processed ? GetImageRenderedBitmap(image) : GetImageBitmap(image, 0));
}
