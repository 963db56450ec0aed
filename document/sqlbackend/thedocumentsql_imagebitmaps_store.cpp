// The SQL back end's stored image bitmaps: the ImageBitmaps row of the thumbnail and the
// original, and the reduced copies of the auxiliary store.

#include "document/sqlbackend/thedocumentsql.h"

#include "document/documentbitmaps.h"
#include "document/sqlbackend/sqlbackendlog.h"
#include "document/sqlbackend/sqlimagestatements.h"
#include "document/sqlbackend/sqlrecordcolumns.h"
#include "foundation/errors/capturedexception.h"
#include "foundation/files/pathtext.h"

bool CTheDocumentSQL::StoreImageThumbnail(const CObjectID& image, const ImageBitmap& thumbnail)
{
    // Callers go on with the image as it is when its thumbnail cannot be kept.
    try {
        const std::optional<QByteArray> bytes = EncodeImageBitmap(thumbnail, kStoredBitmapQuality);
        if (!bytes) {
            qCWarning(lcSqlBackend) << "The thumbnail of image" << image << "could not be encoded";
            return false;
        }
        RunImageStatement(m_connection,
            "INSERT INTO ImageBitmaps SET Thumbnail=?,ImageID=? ON DUPLICATE KEY UPDATE Thumbnail=VALUES(Thumbnail)",
            {sql::Value::FromBlob(*bytes), SqlIdValue(image)});
    } catch (...) {
        qCWarning(lcSqlBackend).noquote() << "The thumbnail of image" << image
                                          << "was not stored:" << DescribeCurrentException();
        return false;
    }
    return true;
}

bool CTheDocumentSQL::StoreImageBitmaps(const CObjectID& image, const ImageBitmap& original,
                                        const ImageBitmap& thumbnail)
{
    try {
        const std::optional<QByteArray> thumbnailBytes = EncodeImageBitmap(thumbnail, kStoredBitmapQuality);
        const std::optional<QByteArray> originalBytes
            = thumbnailBytes ? EncodeImageBitmap(original, kStoredBitmapQuality) : std::nullopt;
        if (!originalBytes) {
            qCWarning(lcSqlBackend) << "The bitmaps of image" << image << "could not be encoded";
            return false;
        }
        RunImageStatement(m_connection,
            "INSERT INTO ImageBitmaps SET Thumbnail=?,Original=?,ImageID=? ON DUPLICATE KEY UPDATE "
            "Thumbnail=VALUES(Thumbnail),Original=VALUES(Original)",
            {sql::Value::FromBlob(*thumbnailBytes), sql::Value::FromBlob(*originalBytes), SqlIdValue(image)});
        UpdateAuxiliaryImages(image, original);
    } catch (...) {
        qCWarning(lcSqlBackend).noquote() << "The bitmaps of image" << image
                                          << "were not stored:" << DescribeCurrentException();
        return false;
    }
    return true;
}

void CTheDocumentSQL::UpdateAuxiliaryImages(const CObjectID& image, const ImageBitmap& bitmap)
{
    if (!UsesAuxiliary())
        return;
    const std::unique_ptr<Auxiliary> store = OpenAuxiliary(true, false);
    if (!store)
        return;
    if (!bitmap) {
        const auto statement = store->Prepare("DELETE FROM Images WHERE ExtImageID=?");
        statement->BindValue(0, SqlIdValue(image));
        statement->Execute();
        return;
    }
    const QString fileName = GetFileNameFromPath(LoadImageRecord(image).FilePath);
    const auto statement = store->Prepare("REPLACE INTO Images(ExtImageID,Filename,Size,Quality,Image) VALUES(?,?,?,?,?)");
    for (const auto& [size, quality] : GetAuxiliaryImageSizes(GetImageType(image))) {
        const std::optional<QByteArray> bytes = EncodeImageBitmap(
            MakeBitmap24(bitmap, static_cast<std::uint32_t>(size) * 1024u, false), kAuxiliaryCopyQuality);
        if (!bytes || bytes->isEmpty())
            continue;
        statement->BindValue(0, SqlIdValue(image));
        statement->BindValue(1, sql::Value::FromString(fileName));
        statement->BindValue(2, sql::Value::FromUInt32(static_cast<std::uint32_t>(size)));
        statement->BindValue(3, sql::Value::FromUInt32(static_cast<std::uint32_t>(quality)));
        statement->BindValue(4, sql::Value::FromBlob(*bytes));
        statement->Execute();
    }
}
