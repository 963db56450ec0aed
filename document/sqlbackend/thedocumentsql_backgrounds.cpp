// The SQL job's backgrounds: Backgrounds rows of the job database (BackgroundKey unique per
// job) holding the draft, and the full bitmaps in the auxiliary store or in image files.

#include "document/sqlbackend/thedocumentsql.h"

#include "document/documentbitmaps.h"
#include "document/sqlbackend/auxiliarybitmaps.h"
#include "document/sqlbackend/sqlbackendlog.h"
#include "document/subjects/bitmapkey.h"
#include "foundation/archive/memorystreams.h"
#include "foundation/errors/myexception.h"
#include "foundation/files/pathkinds.h"
#include "foundation/files/pathtext.h"

#include <QFileInfo>

namespace {

// The pixel budget of the draft a row keeps and the engine's JPEG quality level of the draft
// (the full bitmap is kept as it is).
constexpr std::uint32_t kDraftBytes = 0x80000;
constexpr std::int32_t kDraftLevel = 10;

sql::Value ColumnValue(sql::Result& result, int index)
{
    sql::Value value;
    result.GetColumn(index, &value);
    return value;
}

// The picture save writes as a blob; NULL without a picture or when it cannot be saved.
template <class Save>
sql::Value SavedBlob(const ComPtr<qyvImage::IImage>& bitmap, Save save)
{
    // Attach takes over the pointer without adding a reference, so the ComPtr becomes the owner of
    // the new stream.
    ComPtr<CBytes_IStream> stream;
    stream.Attach(new CBytes_IStream);
    // The test for a picture comes first, so save is not called with a null pointer. In both
    // failing cases the column gets NULL, which BitmapOfColumn reads back as no picture.
    if (!bitmap || !save(bitmap, stream.Get()))
        return sql::Value();
    return sql::Value::FromBlob(stream->GetBytes());
}

// The picture of a blob column; none for NULL or bytes that are no picture.
ImageBitmap BitmapOfColumn(sql::Result& result, int index)
{
    const sql::Value value = ColumnValue(result, index);
    if (value.GetType() != sql::Value::Type::Blob)
        return {};
    // The stream is given the address of this array, so the array is declared before it and is
    // destroyed after it.
    QByteArray bytes = QByteArray::fromStdString(value.ToStdString());
    ComPtr<CBytes_IStream> stream;
    stream.Attach(new CBytes_IStream(&bytes));
    return ImageBitmap(LoadBitmapFromStream(*stream.Get()).Get());
}

// A step that fails leaves through CHECK_HR as an exception and not as an empty picture.
// LoadBackgroundImageFile depends on this: it catches the error and either goes on searching or
// reports that the file cannot be opened.
ImageBitmap LoadFile(const QString& path)
{
    ComPtr<qyvImage::IBitmapPersist> image;
    CHECK_HR(CreateEngineImage(image));
    CHECK_HR(image->Initialise(0));
    CHECK_HR(image->LoadFromFile(reinterpret_cast<const char16_t*>(path.utf16()), 0));
    return ImageBitmap(image.Get());
}

} // namespace

// Stores bytes that are already encoded, together with their source path. Neither the key map nor
// the loaded records take the new row; a later AddBackground with the same key may miss it in the
// map, but still gets this row's id from the database through the duplicate clause.
CObjectID CTheDocumentSQL::AddBackgroundImage(const QString& key, const QString& code, const QString& source,
                                              const QByteArray& bytes)
{
    // LAST_INSERT_ID with an argument makes MySQL report the id of the row already there. If the
    // job has the key under id 7, nothing new is inserted, LastInsertId returns 7, and that row
    // keeps its old image, code and source.
    const auto insert = m_connection.Prepare(
        "INSERT INTO Backgrounds (BackgroundKey,JobID,Image,Code,Source) VALUES (?:5) ON DUPLICATE KEY UPDATE "
        "BackgroundID=LAST_INSERT_ID(BackgroundID)",
        5);
    insert->BindValue(0, sql::Value::FromString(key));
    insert->BindValue(1, sql::Value::FromInt32(m_jobId));
    insert->BindValue(2, sql::Value::FromBlob(bytes));
    insert->BindValue(3, sql::Value::FromString(code));
    insert->BindValue(4, sql::Value::FromString(source));
    insert->Execute();
    return m_connection.LastInsertId();
}

// Adds a picture once per key and returns its id. A key already in the map ends the call before a
// draft is made or a store is opened. Otherwise the draft goes into the job's row and the caches,
// and with an auxiliary store in use the full bitmap goes there under the same id.
CObjectID CTheDocumentSQL::AddBackground(qyvImage::IImage* bitmap, const QString& code, const std::optional<QString>& key)
{
    const QString backgroundKey = key ? *key : QString::fromStdString(CalcBitmapKey(bitmap));
    // BackgroundKeys() returns m_backgroundKeys itself after refreshing it if stale, so the
    // iterator may be compared with the end of that member. The call has to come first, since a
    // refresh replaces the map's contents.
    if (const auto known = BackgroundKeys().find(backgroundKey); known != m_backgroundKeys.end())
        return known->second;

    const ComPtr<qyvImage::IImage> draft = bitmap ? MakeBitmap24(ComPtr<qyvImage::IImage>(bitmap), kDraftBytes, true) : nullptr;
    const auto insert = m_connection.Prepare(
        "INSERT INTO Backgrounds (BackgroundKey,JobID,Image,Code) VALUES (?:4) ON DUPLICATE KEY UPDATE "
        "BackgroundID=LAST_INSERT_ID(BackgroundID)",
        4);
    insert->BindValue(0, sql::Value::FromString(backgroundKey));
    insert->BindValue(1, sql::Value::FromInt32(m_jobId));
    insert->BindValue(2, SavedBlob(draft, [](const ComPtr<qyvImage::IImage>& picture, IStream* sink) {
                             return SaveBitmapToBytesAtLevel(picture, sink, kDraftLevel);
                         }));
    insert->BindValue(3, sql::Value::FromString(code));
    insert->Execute();
    // Read straight after the insert, because another insert on this connection would change the
    // answer.
    const CObjectID id = m_connection.LastInsertId();
    m_backgroundKeys.emplace(backgroundKey, id);
    // Keeps the draft at hand, so that GetBackgroundBitmap finds it through LoadBackgroundRecord
    // without reading the blob back from the database.
    m_loadedBackgrounds[id] = BackgroundData{draft, code, backgroundKey};

    if (UsesAuxiliary()) {
        const std::unique_ptr<Auxiliary> store = OpenAuxiliary(true, false);
        // Without the store the full bitmap would be lost without a word.
        if (!store)
            throw CMyException(E_FAIL, QStringLiteral("Cannot open auxiliary file: ") + m_auxiliaryPath);
        // REPLACE and not INSERT, because the id may belong to a row the job database already had,
        // found by the duplicate clause above, and the store may then hold a picture for it.
        const auto replace = store->Prepare("REPLACE INTO Backgrounds (ExtBackgroundID,Filename,Image) VALUES(?,?,?)");
        replace->BindValue(0, sql::Value::FromString(id));
        replace->BindValue(1, sql::Value::FromString(GetFileNameFromPath(code)));
        const auto keptAsItIs = [](const ComPtr<qyvImage::IImage>& picture, IStream* sink) {
            return SaveBitmapToBytes(picture, sink, 0);
        };
        // A bitmap that is missing or cannot be saved is stored as NULL.
        // LoadBackgroundFromAuxiliary then finds no picture, and LoadBackgroundBitmap turns to the
        // image files.
        replace->BindValue(2, SavedBlob(ComPtr<qyvImage::IImage>(bitmap), keptAsItIs));
        replace->Execute();
    }
    return id;
}

// Reads the draft on first use and hands it out in the wanted kind. An error while reading is
// logged and gives an empty bitmap, whereas LoadBackgroundBitmap lets its errors through to the
// caller.
ImageBitmap CTheDocumentSQL::GetBackgroundBitmap(const CObjectID& background, std::int32_t kind)
{
    if (!m_backgroundBitmaps.HasDraft(background)) {
        // Views go on without a draft that cannot be read.
        if (!LoggedBackgroundStep(lcSqlBackend, "cannot read the draft of background", background, [&] {
                // A row without a picture stores no draft, so this step runs again at the next
                // call. It costs no second query, since LoadBackgroundRecord keeps the record even
                // when its bitmap is empty.
                if (const ImageBitmap draft = LoadBackgroundRecord(background, false).Bitmap)
                    m_backgroundBitmaps.StoreDraft(background, draft.Get());
            }))
            return {};
    }
    return m_backgroundBitmaps.Draft(background, kind);
}

ImageBitmap CTheDocumentSQL::LoadBackgroundBitmap(const CObjectID& background)
{
    if (!m_backgroundBitmaps.HasFull(background)) {
        // The auxiliary store is asked first and answers with an empty bitmap when it has nothing.
        // The search for an image file comes second because it throws when it finds no file.
        ImageBitmap bitmap = LoadBackgroundFromAuxiliary(background);
        if (!bitmap)
            bitmap = LoadBackgroundImageFile(background);
        if (!bitmap)
            return {};
        m_backgroundBitmaps.StoreFull(background, bitmap.Get());
    }
    return m_backgroundBitmaps.Full(background);
}

void CTheDocumentSQL::RemoveBackground(const QString& /*key*/) {}

QString CTheDocumentSQL::GetBackgroundCode(const CObjectID& background)
{
    // The flag leaves the picture column out of the query, so asking for a code doesn't fetch a
    // blob. An id without a row gives an empty record, and so an empty code.
    return LoadBackgroundRecord(background, true).Code;
}

QString CTheDocumentSQL::GetBackgroundKey(const CObjectID& background)
{
    return LoadBackgroundRecord(background, true).Key;
}

std::vector<CObjectID> CTheDocumentSQL::GetBackgrounds()
{
    const auto select = m_connection.Prepare("SELECT BackgroundID FROM Backgrounds WHERE JobID=? ORDER BY Code", 1);
    select->BindValue(0, sql::Value::FromInt32(m_jobId));
    const auto rows = select->Execute();
    std::vector<CObjectID> ids;
    while (rows->Next())
        ids.emplace_back(ColumnValue(*rows, 0).ToQString());
    return ids;
}

// Returns a default CObjectID when no row matches. The query sets no order, so if several
// backgrounds share a code, which of them is returned is up to the database.
CObjectID CTheDocumentSQL::FindBackgroundByCode(const QString& code)
{
    return FirstBackgroundOfJob("SELECT BackgroundID FROM Backgrounds WHERE JobID=? AND Code=?", code);
}

CObjectID CTheDocumentSQL::FindBackgroundByKey(const QString& key)
{
    return FirstBackgroundOfJob("SELECT BackgroundID FROM Backgrounds WHERE JobID=? AND BackgroundKey=?", key);
}

// The statement must have exactly two placeholders, the job first and the searched value second,
// and must select the id as its first column.
CObjectID CTheDocumentSQL::FirstBackgroundOfJob(const char* statement, const QString& value)
{
    const auto select = m_connection.Prepare(statement, 2);
    select->BindValue(0, sql::Value::FromInt32(m_jobId));
    select->BindValue(1, sql::Value::FromString(value));
    const auto rows = select->Execute();
    return rows->Next() ? CObjectID(ColumnValue(*rows, 0).ToQString()) : CObjectID();
}

CTheDocumentImpl::BackgroundKeyMap CTheDocumentSQL::GetBackgroundKeyMap()
{
    const auto select = m_connection.Prepare("SELECT BackgroundKey,BackgroundID FROM Backgrounds WHERE JobID=?", 1);
    select->BindValue(0, sql::Value::FromInt32(m_jobId));
    const auto rows = select->Execute();
    BackgroundKeyMap keys;
    while (rows->Next())
        keys.emplace(ColumnValue(*rows, 0).ToQString(), ColumnValue(*rows, 1).ToQString());
    return keys;
}

const CTheDocumentImpl::BackgroundKeyMap& CTheDocumentSQL::BackgroundKeys()
{
    if (m_backgroundKeysStale) {
        m_backgroundKeys = GetBackgroundKeyMap();
        // Cleared after the read has succeeded: if the query throws, the map still counts as stale
        // and the next call tries again.
        m_backgroundKeysStale = false;
    }
    return m_backgroundKeys;
}

CTheDocumentSQL::BackgroundData CTheDocumentSQL::LoadBackgroundRecord(const CObjectID& background, bool codeAndKeyOnly)
{
    if (const auto loaded = m_loadedBackgrounds.find(background); loaded != m_loadedBackgrounds.end())
        return loaded->second;
    // Not through the statement cache: two texts used now and then.
    const auto select = m_connection.Server()->Prepare(
        codeAndKeyOnly ? "SELECT NULL,Code,BackgroundKey FROM Backgrounds WHERE BackgroundID=?"
                       : "SELECT Image,Code,BackgroundKey FROM Backgrounds WHERE BackgroundID=?",
        1);
    select->BindValue(0, sql::Value::FromStringOrNull(background));
    const auto rows = select->Execute();
    BackgroundData record;
    if (rows->Next()) {
        // Code and key are columns 1 and 2 in both statements, as the short one selects NULL in
        // the picture's place.
        record.Code = ColumnValue(*rows, 1).ToQString();
        record.Key = ColumnValue(*rows, 2).ToQString();
        if (!codeAndKeyOnly)
            record.Bitmap = BitmapOfColumn(*rows, 0);
    }
    // A record read without its picture must not be kept: GetBackgroundBitmap would later find it
    // here and take the background for one without a draft. A full read is kept even when there
    // was no row, so an unknown id is queried once until ResetBackgrounds.
    if (!codeAndKeyOnly)
        m_loadedBackgrounds[background] = record;
    return record;
}

ImageBitmap CTheDocumentSQL::LoadBackgroundFromAuxiliary(const CObjectID& background)
{
    if (!UsesAuxiliary())
        return {};
    const std::unique_ptr<Auxiliary> store = OpenAuxiliary(false, false);
    if (!store)
        return {};
    const auto select = store->Prepare("SELECT Image FROM Backgrounds WHERE ExtBackgroundID=?");
    select->BindValue(0, sql::Value::FromString(background));
    const auto rows = select->Execute();
    return rows->Next() ? BitmapOfColumn(*rows, 0) : ImageBitmap();
}

// Looks for the picture at the absolute source path, then by bare file name in the background
// folders in list order. It throws when the row is missing or no file is found.
ImageBitmap CTheDocumentSQL::LoadBackgroundImageFile(const CObjectID& background)
{
    const auto select = m_connection.Server()->Prepare("SELECT  Code,Source FROM Backgrounds WHERE BackgroundID=?", 1);
    select->BindValue(0, sql::Value::FromStringOrNull(background));
    const auto rows = select->Execute();
    if (!rows->Next())
        throw CMyException(E_CANNOT_FIND_IMAGE_FILE, "background row", __FILE__, __LINE__);
    const QString code = ColumnValue(*rows, 0).ToQString();
    const QString source = ColumnValue(*rows, 1).ToQString();
    // A source file that exists but cannot be read is logged, and the search goes on in the
    // folders, where a readable copy may lie.
    if (IsAbsolutePath(source) && QFileInfo(source).isFile()) {
        try {
            return LoadFile(source);
        } catch (const CMyException& error) {
            qCWarning(lcSqlBackend) << "cannot load background file" << source << ":" << error.what();
        }
    }
    // With the source D:/plates/wall.jpg and a folder C:/Backgrounds, the path tried below is
    // C:/Backgrounds/wall.jpg. The code stands in for the name when the source is empty.
    const QString name = GetFileNameFromPath(source.isEmpty() ? code : source);
    for (const QString& folder : GetFolderLists().Backgrounds) {
        const QString path = JoinPath(folder, name);
        // The first folder that has the file decides: if that copy cannot be loaded, the error is
        // thrown and later folders are not tried.
        if (!QFileInfo(path).isFile())
            continue;
        try {
            return LoadFile(path);
        } catch (const CMyException& error) {
            throw CMyException(E_CANNOT_OPEN_IMAGE_FILE, error.what());
        }
    }
    throw CMyException(E_CANNOT_FIND_IMAGE_FILE, "background file", __FILE__, __LINE__);
}

// Forgets what was read of the job's backgrounds. Emptying the key map must go with marking it
// stale, or BackgroundKeys() would pass off the empty map as the job's.
void CTheDocumentSQL::ResetBackgrounds()
{
    m_backgroundKeys.clear();
    m_backgroundKeysStale = true;
    m_loadedBackgrounds.clear();
    m_backgroundBitmaps.Clear();
}
