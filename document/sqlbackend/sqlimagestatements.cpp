/*
 * Carries images between the engine's bitmaps, byte arrays and SQL values, and passes statements
 * on to the job connection. Missing data travels as an empty optional, a null bitmap or SQL NULL,
 * so a picture that is not there needs no exception.
 */
#include "document/sqlbackend/sqlimagestatements.h"

#include "document/documentbitmaps.h"
#include "foundation/archive/memorystreams.h"

std::unique_ptr<sql::Result> RunImageStatement(SqlConnection& connection, const std::string& statement,
                                               std::initializer_list<sql::Value> values)
{
    return connection.Run(statement, values);
}

sql::Value ImageScalar(SqlConnection& connection, const std::string& statement,
                       std::initializer_list<sql::Value> values)
{
    return connection.Scalar(statement, values);
}

std::optional<QByteArray> EncodeImageBitmap(const ComPtr<qyvImage::IImage>& bitmap, std::int32_t quality)
{
    if (!bitmap)
        return std::nullopt;
    ComPtr<CBytes_IStream> stream;
    // Attach takes over the new stream's first reference instead of adding another.
    stream.Attach(new CBytes_IStream);
    if (!SaveBitmapToBytes(bitmap, stream.Get(), quality))
        return std::nullopt;
    return stream->GetBytes();
}

sql::Value BlobValueOrNull(const std::optional<QByteArray>& bytes)
{
    // Zero bytes still go in as a blob; only a missing array becomes NULL.
    return bytes ? sql::Value::FromBlob(*bytes) : sql::Value();
}

std::optional<QByteArray> BlobBytes(const sql::Value& value)
{
    if (value.GetType() != sql::Value::Type::Blob)
        return std::nullopt;
    // The string serves as a byte container; its length is kept, so zero bytes inside survive.
    return QByteArray::fromStdString(value.ToStdString());
}

ComPtr<qyvImage::IImage> BitmapOfBlob(const sql::Value& value)
{
    const std::optional<QByteArray> bytes = BlobBytes(value);
    if (!bytes)
        return nullptr;
    return ComPtr<qyvImage::IImage>(LoadBitmapFromBytes(*bytes).Get());
}

QImage PictureOfBlob(const sql::Value& value)
{
    // Decodes with Qt, without creating an engine bitmap as BitmapOfBlob does.
    const std::optional<QByteArray> bytes = BlobBytes(value);
    return bytes ? QImage::fromData(*bytes) : QImage();
}
