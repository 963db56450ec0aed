// Reading the graphics of the open SQL job: the reduced picture of a key's Graphics row for
// display, and the full picture, from the job's auxiliary store or else from the source file
// the row names.

#include "document/sqlbackend/thedocumentsql.h"

#include "document/documentbitmaps.h"
#include "document/graphicid.h"
#include "document/sqlbackend/auxiliarybitmaps.h"
#include "document/sqlbackend/sqlbackendlog.h"
#include "document/sqlbackend/sqlrecordcolumns.h"
#include "document/subjects/filegraphic.h"
#include "foundation/archive/memorystreams.h"

#include <string>

namespace {

QByteArray BlobBytes(const sql::Value& blob)
{
    return QByteArray::fromStdString(blob.ToStdString());
}

// The blob's bytes in a stream of their own, at its start, for the engine to read from.
ComPtr<CBytes_IStream> BlobStream(const sql::Value& blob)
{
    const std::string bytes = blob.ToStdString();
    ComPtr<CBytes_IStream> stream;
    stream.Attach(new CBytes_IStream);
    stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), nullptr);
    stream->Seek(LARGE_INTEGER{}, STREAM_SEEK_SET, nullptr);
    return stream;
}

// A full picture with the transparency its row keeps: the row's colour, else its mask bitmap.
CGraphic WithRecordMask(qyvImage::IImage* bitmap, const CGraphic& record, const GraphicId& id)
{
    if (record.GetTransparentColor() != CGraphic::kNoColor)
        return CGraphic(bitmap, record.GetTransparentColor(), id);
    if (record.GetMask())
        return CGraphic(bitmap, record.GetMask(), id);
    return CGraphic(bitmap, id);
}

} // namespace

std::set<CObjectID>& CTheDocumentSQL::GraphicKeyList()
{
    SqlEntityCache& cache = Entities();
    if (cache.GraphicKeysStale) {
        cache.GraphicKeys.clear();
        const auto statement = m_connection.Prepare("SELECT GraphicKey FROM Graphics WHERE JobID=?", 1);
        statement->BindValue(0, sql::Value::FromInt32(m_jobId));
        const auto rows = statement->Execute();
        while (rows->Next())
            cache.GraphicKeys.insert(SqlColumn(*rows, 0).ToQString());
        cache.GraphicKeysStale = false;
    }
    return cache.GraphicKeys;
}

std::map<CObjectID, QString>& CTheDocumentSQL::GraphicIdMap()
{
    SqlEntityCache& cache = Entities();
    if (cache.GraphicIdsStale) {
        cache.GraphicIds.clear();
        const auto statement = m_connection.Prepare("SELECT GraphicKey,GraphicID FROM Graphics WHERE JobID=?", 1);
        statement->BindValue(0, sql::Value::FromInt32(m_jobId));
        const auto rows = statement->Execute();
        while (rows->Next())
            cache.GraphicIds.emplace(SqlColumn(*rows, 0).ToQString(), SqlColumn(*rows, 1).ToQString());
        cache.GraphicIdsStale = false;
    }
    return cache.GraphicIds;
}

const CGraphicEntry& CTheDocumentSQL::GetGraphicRecord(const CObjectID& key)
{
    SqlEntityCache& cache = Entities();
    const auto cached = cache.GraphicRecords.find(key);
    if (cached != cache.GraphicRecords.end())
        return cached->second;
    const auto statement = m_connection.Prepare(
        "SELECT  Bitmap,Vector,MaskColor,MaskBitmap,Source FROM Graphics WHERE JobID=? AND GraphicKey=?", 2);
    statement->BindValue(0, sql::Value::FromInt32(m_jobId));
    statement->BindValue(1, SqlIdValue(key));
    const auto row = statement->Execute();
    CGraphicEntry entry;
    if (row->Next()) {
        const GraphicId id = MakeGraphicId(QByteArray("graphic/", 9), key);
        const sql::Value maskBitmap = SqlColumn(*row, 3);
        ComPtr<qyvImage::IBitmapPersist> mask;
        if (!maskBitmap.IsNull())
            mask = LoadBitmapFromBytes(BlobBytes(maskBitmap));
        const sql::Value bitmap = SqlColumn(*row, 0);
        const sql::Value vector = SqlColumn(*row, 1);
        const sql::Value maskColor = SqlColumn(*row, 2);
        if (!bitmap.IsNull()) {
            const auto image = LoadBitmapFromBytes(BlobBytes(bitmap));
            if (image)
                entry.Graphic = CGraphic(image.Get(), maskColor.IsNull() ? CGraphic::kNoColor : maskColor.ToInt(),
                                         mask.Get(), id);
        } else if (!vector.IsNull()) {
            const auto drawing = LoadVectorFromStream(*BlobStream(vector).Get());
            if (drawing)
                entry.Graphic = CGraphic(drawing.Get(), id);
        }
        entry.Name = SqlColumn(*row, 4).ToQString();
    }
    return cache.GraphicRecords.emplace(key, entry).first->second;
}

CGraphic CTheDocumentSQL::LoadGraphicFromAuxiliary(const CObjectID& key)
{
    if (!UsesAuxiliary())
        return CGraphic();
    const std::map<CObjectID, QString>& ids = GraphicIdMap();
    const auto found = ids.find(key);
    const QString graphicId = found == ids.end() ? QString() : found->second;
    const std::unique_ptr<Auxiliary> store = OpenAuxiliary(false, false);
    if (!store) {
        qCWarning(lcSqlBackend) << "The auxiliary store of the job cannot be opened for graphic" << key
                                << "; its full picture is not read from it";
        return CGraphic();
    }
    const auto statement = store->Prepare("SELECT Bitmap,Vector,Mask FROM Graphics WHERE ExtGraphicID=?");
    statement->BindValue(0, sql::Value::FromStringOrNull(graphicId));
    const auto row = statement->Execute();
    if (!row->Next())
        return CGraphic();
    const GraphicId id = MakeGraphicId(QByteArray("sql/graphic/aux/", 17), key);
    const sql::Value bitmap = SqlColumn(*row, 0);
    const sql::Value vector = SqlColumn(*row, 1);
    const sql::Value mask = SqlColumn(*row, 2);
    if (!bitmap.IsNull()) {
        const auto image = LoadBitmapFromBytes(BlobBytes(bitmap));
        if (!image)
            return CGraphic();
        const CGraphic& record = GetGraphicRecord(key).Graphic;
        if (record.GetTransparentColor() != CGraphic::kNoColor || mask.IsNull())
            return WithRecordMask(image.Get(), record, id);
        const auto maskImage = LoadBitmapFromBytes(BlobBytes(mask));
        return CGraphic(image.Get(), maskImage.Get(), id);
    }
    if (!vector.IsNull()) {
        const auto drawing = LoadVectorFromStream(*BlobStream(vector).Get());
        return drawing ? CGraphic(drawing.Get(), id) : CGraphic();
    }
    return CGraphic();
}

CGraphic CTheDocumentSQL::LoadGraphicFromSource(const CObjectID& key)
{
    const auto statement = m_connection.Prepare("SELECT  Source FROM Graphics WHERE JOBID=? AND GraphicKey=?", 2);
    statement->BindValue(0, sql::Value::FromInt32(m_jobId));
    statement->BindValue(1, SqlIdValue(key));
    const auto row = statement->Execute();
    const QString source = row->Next() ? SqlColumn(*row, 0).ToQString() : QString();
    if (source.isEmpty())
        return CGraphic();
    const QString path = ResolveGraphicSource(source);
    if (path.isEmpty())
        return CGraphic();
    const GraphicId id = MakeGraphicId(QByteArray("graphic/file/", 14), path);
    const CGraphic picture = LoadFileGraphic(path, id);
    if (picture.GetKind() != CGraphic::Bitmap)
        return picture;
    return WithRecordMask(picture.GetBitmap(), GetGraphicRecord(key).Graphic, id);
}

QString CTheDocumentSQL::ResolveGraphicSource(const QString& source)
{
    const QString path = LocateGraphicFile(source);
    return path.isEmpty() ? ResolveImagePath(source) : path;
}

CGraphicEntry CTheDocumentSQL::GetGraphic(const QString& key, bool withBitmaps)
{
    if (!GraphicKeyList().count(key))
        return GetFileGraphic(key, withBitmaps);
    CGraphicsCache& graphics = Entities().Graphics[withBitmaps ? 1 : 0];
    if (!graphics.Contains(key)) {
        const CGraphicEntry record = GetGraphicRecord(key);
        if (!withBitmaps) {
            graphics.Put(key, record);
        } else {
            CGraphic full = LoadGraphicFromAuxiliary(key);
            if (full.GetKind() == CGraphic::Empty)
                full = LoadGraphicFromSource(key);
            graphics.Put(key, CGraphicEntry(full, record.Name, QString()));
        }
    }
    return graphics.Find(key);
}

QString CTheDocumentSQL::GetGraphicSource(const QString& key)
{
    return GetGraphicRecord(key).Name;
}

QString CTheDocumentSQL::GetGraphicSourcePath(const QString& key)
{
    return ResolveGraphicSource(GetGraphicSource(key));
}

QList<QString> CTheDocumentSQL::GetGraphicKeys()
{
    QList<QString> keys;
    for (const CObjectID& key : GraphicKeyList())
        keys.append(key);
    return keys;
}
