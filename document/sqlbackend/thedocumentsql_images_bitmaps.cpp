// The SQL back end's image bitmaps: the stored thumbnail and original, the picture of the
// image's file, and the reduced copies of the auxiliary store.

#include "document/sqlbackend/thedocumentsql.h"

#include "document/documentbitmaps.h"
#include "document/images/imagecolorsettings.h"
#include "document/images/resizebysetting.h"
#include "document/sqlbackend/imageorientation.h"
#include "document/sqlbackend/sqlimagestatements.h"
#include "document/sqlbackend/sqlrecordcolumns.h"
#include "foundation/errors/myexception.h"
#include "win/hresult.h"
#include "foundation/files/pathtext.h"

#include <QBuffer>
#include <QFileInfo>

#include <QImageReader>

#include <cmath>

namespace {

// SaveBitmapToBytes' mode of the auxiliary copies.
constexpr std::int32_t kAuxiliaryCopyMode = 0;

// Gives a null picture both for a NULL column and for bytes that Qt cannot decode, so callers need
// a single isNull test.
QImage DecodedBlob(const sql::Value& value)
{
    if (value.IsNull())
        return {};
    const std::string bytes = value.ToStdString();
    return QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()));
}

// The file's picture scaled to about the budget of pixel bytes; null when it cannot be read.
QImage ReadFileWithinBudget(const QString& path, std::uint32_t budget)
{
    if (path.isEmpty())
        return {};
    QImageReader reader(path);
    // The size comes from the file's header, before any pixels are decoded. Formats that do not
    // report one give an invalid size, which the test below turns away along with a zero that
    // would end up in the divisor.
    const QSize size = reader.size();
    if (size.width() < 1 || size.height() < 1)
        return {};
    // Three bytes a pixel, and the root because the factor applies to both sides. For 4000 x 3000
    // pixels and a budget of 9,000,000 the ratio is 9/36, the factor 0.5 and the result 2000 x
    // 1500, which is 9,000,000 bytes again. Starting with 3.0 keeps the product in floating point,
    // where a large picture cannot overflow an int.
    const double factor = std::sqrt(static_cast<double>(budget) / (3.0 * size.width() * size.height()));
    reader.setScaledSize(QSize(static_cast<int>(std::lround(size.width() * factor)),
                               static_cast<int>(std::lround(size.height() * factor))));
    return reader.read();
}

// Where the image errors of this file say they come from.
constexpr const char* kErrorSource = "documentimagessql";

} // namespace

// Unlike LoadImageBitmap, this reads only the image's file, with no fallback to stored bitmaps,
// and reports each failure by throwing. A missing file and an unreadable one carry different error
// codes.
ImageBitmap CTheDocumentSQL::OpenImageFileAtSize(const CObjectID& image, std::uint32_t budget)
{
    const QString path = LocateImageFile(image);
    if (path.isEmpty())
        throw CMyException(E_CANNOT_FIND_IMAGE_FILE, kErrorSource);
    QImageReader reader(path);
    const QSize size = reader.size();
    if (size.width() < 1 || size.height() < 1)
        throw CMyException(E_CANNOT_OPEN_IMAGE_FILE, kErrorSource);
    // Not bounded: a small file is enlarged to the budget as well.
    const double factor = std::sqrt(static_cast<double>(budget) / (3.0 * size.width() * size.height()));
    // The casts cut off the fraction where ReadFileWithinBudget rounds, so the result does not
    // exceed the budget.
    reader.setScaledSize(QSize(static_cast<int>(size.width() * factor), static_cast<int>(size.height() * factor)));
    const QImage picture = reader.read();
    // The picture passes from Qt to the engine's bitmap type as PNG bytes in memory; PNG is
    // lossless, so the detour costs time but no detail.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (picture.isNull() || !picture.save(&buffer, "PNG"))
        throw CMyException(E_CANNOT_OPEN_IMAGE_FILE, kErrorSource);
    const ComPtr<qyvImage::IBitmapPersist> loaded = LoadBitmapFromBytes(png);
    if (!loaded)
        throw CMyException(E_CANNOT_OPEN_IMAGE_FILE, kErrorSource);
    ImageBitmap bitmap(loaded.Get());
    if (!ResizeImageBySetting(bitmap.Get(), GetImageColorSettings(LoadImageRecord(image))))
        throw CMyException(E_CANNOT_OPEN_IMAGE_FILE, kErrorSource);
    return bitmap;
}

// S_FALSE for a blank image is still a success code: a caller testing with SUCCEEDED accepts it,
// one comparing with S_OK does not.
HRESULT CTheDocumentSQL::CheckImageFile(const CObjectID& image)
{
    if (IsBlankImage(image))
        return S_FALSE;
    if (!HasImageFile(image)) {
        const sql::Value original
            = ImageScalar(m_connection, "SELECT Original FROM ImageBitmaps WHERE ImageID=?", {SqlIdValue(image)});
        if (original.IsNull())
            return E_CANNOT_FIND_IMAGE_FILE;
        // The stored original is really decoded here, and bytes that cannot be loaded count as not
        // found, the same as a NULL.
        const std::string bytes = original.ToStdString();
        return LoadBitmapFromBytes(QByteArray(bytes.data(), static_cast<int>(bytes.size()))) ? S_OK
                                                                                              : E_CANNOT_FIND_IMAGE_FILE;
    }
    const QString path = LocateImageFile(image);
    if (path.isEmpty() || !QFileInfo::exists(path))
        return E_CANNOT_FIND_IMAGE_FILE;
    // canRead looks only at the start of the file, so S_OK does not promise that the whole picture
    // decodes.
    return QImageReader(path).canRead() ? S_OK : E_CANNOT_OPEN_IMAGE_FILE;
}

// Prefers the stored thumbnail and falls back to the file or, for an image without one, to the
// stored original. A null picture means blank or unreadable.
QImage CTheDocumentSQL::LoadImageBitmap(const CObjectID& image, bool oriented)
{
    if (IsBlankImage(image))
        return {};
    const ImageColorSettings settings = GetImageColorSettings(LoadImageRecord(image));
    const auto orient = [&](const QImage& picture, std::int32_t direction) {
        return ApplyOrientationToQImage(
            picture, settings.rotation, settings.flipHorizontal, settings.flipVertical, direction);
    };
    // The stored thumbnail carries the orientation already.
    const QImage thumbnail = DecodedBlob(
        ImageScalar(m_connection, "SELECT Thumbnail FROM ImageBitmaps WHERE ImageID=?", {SqlIdValue(image)}));
    // The two sources start from opposite states. The thumbnail is already turned, so direction -1
    // undoes that for a caller wanting it unoriented; the file and the original are as taken, so
    // direction 1 applies it at the end.
    if (!thumbnail.isNull())
        return oriented ? thumbnail : orient(thumbnail, -1);
    QImage picture;
    if (HasImageFile(image)) {
        picture = ReadFileWithinBudget(LocateImageFiles(image).first, ImageSetStatusFlag(GetImageType(image)));
    } else {
        picture = DecodedBlob(
            ImageScalar(m_connection, "SELECT Original FROM ImageBitmaps WHERE ImageID=?", {SqlIdValue(image)}));
    }
    if (picture.isNull() || !oriented)
        return picture;
    return orient(picture, 1);
}

// An empty bitmap means that the image's copies are to be deleted. Without an auxiliary store, or
// when it does not open, the call returns quietly.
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
    // Prepared once and bound afresh for each size. It is declared after the store and so is
    // destroyed before it.
    const auto statement = store->Prepare("REPLACE INTO Images(ExtImageID,Filename,Size,Quality,Image) VALUES(?,?,?,?,?)");
    for (const auto& [size, quality] : GetAuxiliaryImageSizes(GetImageType(image))) {
        // The size is multiplied by 1024 for the reduction but stored as it is: 512 is passed on
        // as 524288, while the row's Size says 512. A size that yields no bytes is skipped and the
        // rest are still written.
        const std::optional<QByteArray> bytes = EncodeImageBitmap(
            MakeBitmap24(bitmap, static_cast<std::uint32_t>(size) * 1024u, false), kAuxiliaryCopyMode);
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
