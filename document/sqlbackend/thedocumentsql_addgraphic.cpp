// Storing a graphic in the open SQL job: its Graphics row of the job database with the
// picture reduced for display, and, for a graphic kept whole (without a source), its full
// picture in the job's auxiliary store.

#include "document/sqlbackend/thedocumentsql.h"

#include "document/documentbitmaps.h"
#include "document/sqlbackend/sqlgraphickey.h"
#include "foundation/graphics/graphic.h"
#include "foundation/archive/memorystreams.h"
#include "foundation/errors/myexception.h"
#include "foundation/files/pathtext.h"

#include <optional>

namespace {

// The pixel budget of the picture a Graphics row keeps for display.
constexpr std::uint32_t kReducedBitmapBytes = 0x80000;
// The engine's JPEG quality level of that picture.
constexpr std::int32_t kReducedBitmapLevel = 2;

// The bytes one save writes; none when it fails.
template <class Save>
std::optional<QByteArray> SavedBytes(Save save)
{
    ComPtr<CBytes_IStream> stream;
    stream.Attach(new CBytes_IStream);
    if (!save(stream.Get()))
        return std::nullopt;
    return stream->GetBytes();
}

sql::Value BlobOrNull(const std::optional<QByteArray>& bytes)
{
    return bytes ? sql::Value::FromBlob(*bytes) : sql::Value();
}

// What the vector drawing saves; empty for a drawing that cannot save itself.
std::optional<QByteArray> VectorBytes(IVectorDrawing* vector)
{
    ComPtr<IVectorPersist> persist;
    if (!vector
        || FAILED(vector->QueryInterface(IID_IVectorPersist, reinterpret_cast<void**>(persist.ReleaseAndGetAddressOf()))))
        return QByteArray();
    return SavedBytes([&persist](IStream* stream) {
        persist->SaveToStream(stream, 0);
        return true;
    });
}

std::optional<QByteArray> MaskBytes(qyvImage::IImage* mask, bool asGrey)
{
    if (!mask)
        return std::nullopt;
    ComPtr<qyvImage::IImage> picture(mask);
    if (asGrey)
        picture = MakeBitmap8(picture, 0, false);
    return SavedBytes([&picture](IStream* stream) { return SaveMaskBitmapToBytes(picture, stream); });
}

} // namespace

QString CTheDocumentSQL::AddGraphic(const CGraphic& graphic, const QString& source)
{
    const QString key = QString::fromStdString(ComputeSqlGraphicKey(graphic));
    const bool isBitmap = graphic.GetKind() == CGraphic::Bitmap;
    const bool isVector = graphic.GetKind() == CGraphic::Vector;
    const bool hasSource = !source.isEmpty();

    std::optional<QByteArray> reduced;
    if (isBitmap) {
        ComPtr<qyvImage::IImage> bitmap = MakeBitmap24(graphic.GetBitmap(), kReducedBitmapBytes, false);
        reduced = SavedBytes(
            [&bitmap](IStream* stream) { return SaveBitmapToBytesAtLevel(bitmap, stream, kReducedBitmapLevel); });
    }
    const std::optional<QByteArray> vector = isVector ? VectorBytes(graphic.GetVector()) : std::nullopt;
    const std::int32_t maskColor = graphic.GetTransparentColor();

    const auto insert = m_connection.Prepare(
        "INSERT INTO Graphics (GraphicKey,JobID,Bitmap,Vector,MaskColor,MaskBitmap,Name,Source) VALUES (?:8) ON "
        "DUPLICATE KEY UPDATE GraphicID=LAST_INSERT_ID(GraphicID),Name=VALUES(Name),Source=VALUES(Source)",
        8);
    insert->BindValue(0, sql::Value::FromString(key));
    insert->BindValue(1, sql::Value::FromInt32(m_jobId));
    insert->BindValue(2, BlobOrNull(reduced));
    insert->BindValue(3, BlobOrNull(vector));
    insert->BindValue(4, sql::Value::FromInt32(maskColor), maskColor != CGraphic::kNoColor);
    insert->BindValue(5, BlobOrNull(MaskBytes(graphic.GetMask(), true)));
    insert->BindValue(6, sql::Value::FromString(GetFileTitleFromPath(source)), hasSource);
    insert->BindValue(7, sql::Value::FromString(source), hasSource);
    insert->Execute();
    const QString graphicId = m_connection.LastInsertId();

    GraphicKeyList().insert(key);
    GraphicIdMap().emplace(key, graphicId);
    // What was read of the key before it had this row (nothing, when it had none) would hide
    // the graphic until the job is read again.
    SqlEntityCache& cache = Entities();
    cache.GraphicRecords.erase(key);
    for (CGraphicsCache& graphics : cache.Graphics)
        graphics.Remove(key);

    // A graphic kept by reference is read from its file when it is wanted whole.
    if (hasSource || !UsesAuxiliary())
        return key;
    const std::unique_ptr<Auxiliary> store = OpenAuxiliary(true, false);
    // Without the store the full picture would be lost without a word.
    if (!store)
        throw CMyException(E_FAIL, QStringLiteral("Cannot open auxiliary file: ") + m_auxiliaryPath);
    std::optional<QByteArray> full;
    if (isBitmap) {
        const ComPtr<qyvImage::IImage> bitmap(graphic.GetBitmap());
        full = SavedBytes([&bitmap](IStream* stream) { return SaveBitmapToBytes(bitmap, stream, 0); });
    }
    // The auxiliary file has no unique index on ExtGraphicID, so a REPLACE would add another
    // full copy each time the same graphic is added: the graphic's row is replaced by hand.
    const auto remove = store->Prepare("DELETE FROM Graphics WHERE ExtGraphicID=?");
    remove->BindValue(0, sql::Value::FromStringOrNull(graphicId));
    remove->Execute();
    const auto insertCopy = store->Prepare("INSERT INTO Graphics (ExtGraphicID,Filename,Bitmap,Vector,Mask) VALUES(?,?,?,?,?)");
    insertCopy->BindValue(0, sql::Value::FromStringOrNull(graphicId));
    insertCopy->BindValue(1, sql::Value::FromString(QString()));
    insertCopy->BindValue(2, BlobOrNull(full));
    insertCopy->BindValue(3, BlobOrNull(vector));
    insertCopy->BindValue(4, BlobOrNull(MaskBytes(graphic.GetMask(), false)));
    insertCopy->Execute();
    return key;
}
