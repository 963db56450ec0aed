#pragma once

#include "document/sql/sqlserver.h"
#include "document/sql/sqlvalue.h"
#include "document/sqlbackend/sqlconnection.h"
#include "imaging/interfaces.h"
#include "storage/comptr.h"

#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

struct ImageColorSettings;

// Flags of InsertImage and ReplaceImage that shape the thumbnail.
constexpr std::int32_t kFullSizeThumbnail = 0x2;
constexpr std::int32_t kThumbnailAsIs = 0x4;

// The thumbnail of a bitmap: a 24-bit copy within the set's budget (unless asked for its full
// size), with the colour settings applied unless asked not to; none without a bitmap.
ComPtr<qyvImage::IImage> MakeImageThumbnail(const ComPtr<qyvImage::IImage>& bitmap, std::int32_t imageSet,
                                            std::int32_t flags, const ImageColorSettings& settings);

// The JPEG quality of the thumbnails and originals the job keeps. The original is the only
// copy of an image whose file is not kept, and the views and face recognition read it, so it
// must keep the picture's detail: a quality near the bottom of the scale leaves blocks in
// which no face is found.
constexpr std::int32_t kStoredBitmapQuality = 95;
// The auxiliary copies are kept as they are.
constexpr std::int32_t kAuxiliaryCopyQuality = 0;

// The image operations' statements: each a fixed text run on the job connection's statement
// cache with its values bound in order.
std::unique_ptr<sql::Result> RunImageStatement(SqlConnection& connection, const std::string& statement,
                                               std::initializer_list<sql::Value> values);

// Runs the statement and returns row 1, column 1 as a single value, or NULL if the result
// is empty.
sql::Value ImageScalar(SqlConnection& connection, const std::string& statement,
                       std::initializer_list<sql::Value> values);

// The bytes SaveBitmapToBytes writes of the bitmap at the quality; none without a bitmap or
// when the engine fails.
std::optional<QByteArray> EncodeImageBitmap(const ComPtr<qyvImage::IImage>& bitmap, std::int32_t quality);

// The bytes as a blob; NULL for none.
sql::Value BlobValueOrNull(const std::optional<QByteArray>& bytes);

// The bytes of a blob value; none for NULL or a value of any other kind.
std::optional<QByteArray> BlobBytes(const sql::Value& value);
// The engine bitmap of a blob value; none for no blob or bytes that are no picture. Raises
// CMyException when the engine cannot make an image object.
ComPtr<qyvImage::IImage> BitmapOfBlob(const sql::Value& value);
// The picture of a blob value as the Qt image reader finds it in the bytes; null for no blob
// or bytes that are no picture.
QImage PictureOfBlob(const sql::Value& value);
