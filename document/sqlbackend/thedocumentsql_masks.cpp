// The SQL job's masks: Masks rows of the job database (MaskKey unique per job) holding the
// draft, and the full bitmaps in the auxiliary store.

#include "document/sqlbackend/thedocumentsql.h"

#include "document/documentbitmaps.h"
#include "document/sqlbackend/sqlimagestatements.h"
#include "document/sqlbackend/sqlrecordcolumns.h"
#include "document/subjects/bitmapkey.h"
#include "foundation/archive/memorystreams.h"
#include "foundation/errors/myexception.h"
#include "foundation/files/pathtext.h"

namespace {

// The pixel budget of a row's draft, at 8 bits a pixel.
constexpr std::uint32_t kDraftBytes = 0x20000;

// The bitmap as a mask blob; NULL without a bitmap or when it cannot be saved.
sql::Value MaskBlob(qyvImage::IImage* bitmap)
{
    ComPtr<CBytes_IStream> stream;
    stream.Attach(new CBytes_IStream);
    if (!bitmap || !SaveMaskBitmapToBytes(ComPtr<qyvImage::IImage>(bitmap), stream.Get()))
        return sql::Value();
    return sql::Value::FromBlob(stream->GetBytes());
}

// A bitmap of the caller's own holding a copy of the picture (no budget: at its own size),
// so that turning it leaves the original as it is.
ImageBitmap CopyOf(const ImageBitmap& bitmap)
{
    return bitmap ? MakeBitmap(bitmap, 0, 1, 0, true) : ImageBitmap();
}

} // namespace

CObjectID CTheDocumentSQL::AddMask(qyvImage::IImage* bitmap, const QString& code)
{
    const QString key = QString::fromStdString(CalcBitmapKey(bitmap));
    if (const auto known = MaskKeys().find(key); known != m_maskKeys.end())
        return known->second;

    const ImageBitmap draft = bitmap ? MakeBitmap8(ComPtr<qyvImage::IImage>(bitmap), kDraftBytes, true) : nullptr;
    m_connection.Run(
        "INSERT INTO Masks (MaskKey,JobID,Image,Code) VALUES (?:4) ON DUPLICATE KEY UPDATE MaskID=LAST_INSERT_ID(MaskID)",
        {sql::Value::FromString(key), sql::Value::FromInt32(m_jobId), MaskBlob(draft.Get()), sql::Value::FromString(code)});
    const CObjectID id = m_connection.LastInsertId();
    m_maskKeys.insert_or_assign(key, id);
    m_loadedMasks[id] = MaskData{draft, code, key};

    if (UsesAuxiliary())
        StoreAuxiliaryMask(id, code, bitmap);
    return id;
}

void CTheDocumentSQL::StoreAuxiliaryMask(const CObjectID& mask, const QString& code, qyvImage::IImage* bitmap)
{
    const std::unique_ptr<Auxiliary> store = OpenAuxiliary(true, false);
    // Without the store the full bitmap would be lost without a word.
    if (!store)
        throw CMyException(E_FAIL, QStringLiteral("Cannot open auxiliary file: ") + m_auxiliaryPath);
    // Files made elsewhere have no unique index on the id, where a REPLACE would add a row:
    // the id's rows go first, so that the id keeps exactly one.
    const auto remove = store->Prepare("DELETE FROM Masks WHERE ExtMaskID=?");
    remove->BindValue(0, sql::Value::FromStringOrNull(mask));
    remove->Execute();
    const auto insert = store->Prepare("INSERT INTO Masks (ExtMaskID,Filename,Image) VALUES(?,?,?)");
    insert->BindValue(0, sql::Value::FromStringOrNull(mask));
    insert->BindValue(1, sql::Value::FromString(GetFileNameFromPath(code)));
    insert->BindValue(2, MaskBlob(bitmap));
    insert->Execute();
}

ImageBitmap CTheDocumentSQL::GetMaskBitmap(const CObjectID& mask, std::int32_t orientation, bool full)
{
    return m_maskBitmaps.Get(mask, orientation, full, [&] {
        return full ? LoadMaskFromAuxiliary(mask) : CopyOf(LoadMaskRecord(mask, false).Bitmap);
    });
}

void CTheDocumentSQL::RemoveMask(const CObjectID& /*mask*/) {}

QString CTheDocumentSQL::GetMaskCode(const CObjectID& mask)
{
    return LoadMaskRecord(mask, true).Code;
}

std::vector<CObjectID> CTheDocumentSQL::GetMasks()
{
    const auto rows = RunImageStatement(m_connection, "SELECT MaskID FROM Masks WHERE JobID=? ORDER BY Code",
                                        {sql::Value::FromInt32(m_jobId)});
    std::vector<CObjectID> ids;
    while (rows->Next())
        ids.emplace_back(SqlColumn(*rows, 0).ToQString());
    return ids;
}

const std::map<QString, CObjectID>& CTheDocumentSQL::MaskKeys()
{
    if (m_maskKeysStale) {
        m_maskKeys.clear();
        const auto rows = RunImageStatement(m_connection, "SELECT MaskKey,MaskID FROM Masks WHERE JobID=?",
                                            {sql::Value::FromInt32(m_jobId)});
        while (rows->Next())
            m_maskKeys.insert_or_assign(SqlColumn(*rows, 0).ToQString(), CObjectID(SqlColumn(*rows, 1).ToQString()));
        m_maskKeysStale = false;
    }
    return m_maskKeys;
}

CTheDocumentSQL::MaskData CTheDocumentSQL::LoadMaskRecord(const CObjectID& mask, bool codeOnly)
{
    if (const auto loaded = m_loadedMasks.find(mask); loaded != m_loadedMasks.end())
        return loaded->second;
    // Not through the statement cache: two texts used now and then.
    const auto select = m_connection.Server()->Prepare(
        codeOnly ? "SELECT NULL,Code,MaskKey FROM Masks WHERE MaskID=?" : "SELECT Image,Code,MaskKey FROM Masks WHERE MaskID=?",
        1);
    select->BindValue(0, sql::Value::FromStringOrNull(mask));
    const auto rows = select->Execute();
    MaskData record;
    if (rows->Next()) {
        record.Code = SqlColumn(*rows, 1).ToQString();
        record.Key = SqlColumn(*rows, 2).ToQString();
        if (!codeOnly)
            record.Bitmap = BitmapOfBlob(SqlColumn(*rows, 0));
    }
    if (!codeOnly)
        m_loadedMasks[mask] = record;
    return record;
}

ImageBitmap CTheDocumentSQL::LoadMaskFromAuxiliary(const CObjectID& mask)
{
    if (!UsesAuxiliary())
        return {};
    const std::unique_ptr<Auxiliary> store = OpenAuxiliary(false, false);
    if (!store)
        return {};
    const auto select = store->Prepare("SELECT Image FROM Masks WHERE ExtMaskID=?");
    select->BindValue(0, sql::Value::FromStringOrNull(mask));
    const auto rows = select->Execute();
    return rows->Next() ? ImageBitmap(BitmapOfBlob(SqlColumn(*rows, 0)).Get()) : ImageBitmap();
}

void CTheDocumentSQL::ResetMasks()
{
    m_maskKeys.clear();
    m_maskKeysStale = true;
    m_loadedMasks.clear();
    m_maskBitmaps.Clear();
}
