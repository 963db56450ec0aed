// The backgrounds of a job file. Each background is named by its key; its bitmap block lives
// in "@Backgrounds" under MakeElementName of the key from the moment it is added, while the
// table ("@List") and the image links ("@Links") are rewritten by each save. Both of those
// start with a schema word 0x0100 of their own before the list.

#include "document/jobfile/thedocumentqzh.h"

#include "com/errorinfo.h"
#include "document/documentbitmaps.h"
#include "document/jobfile/jobfileliststreams.h"
#include "document/jobfile/jobfilelog.h"
#include "document/jobfile/jobfilestorage.h"
#include "document/jobfile/recordfields.h"
#include "document/subjects/bitmapblock.h"
#include "document/subjects/bitmapkey.h"
#include "foundation/archive/archivestream.h"
#include "foundation/errors/myexception.h"

namespace {

const QString kBackgrounds = QStringLiteral("@Backgrounds");
const QString kList = QStringLiteral("@List");
const QString kLinks = QStringLiteral("@Links");

} // namespace

// Decodes the bytes into an engine image and passes it on to AddBackground under the caller's key.
// If the image cannot be created or decoded, the result is an empty id and nothing has been
// stored.
CObjectID CTheDocumentQZH::AddBackgroundImage(const QString& key, const QString& code, const QString& /*source*/,
                                              const QByteArray& bytes)
{
    ComPtr<qyvImage::IBitmapPersist> bitmap;
    if (FAILED(CreateEngineImage(bitmap)))
        return {};
    if (FAILED(bitmap->Initialise(0)) || FAILED(bitmap->LoadFromMemory(bytes.constData(), bytes.size(), 0)))
        return {};
    return AddBackground(bitmap.Get(), code, key);
}

// Without a key the id is calculated from the bitmap. An id already in the table is returned as it
// stands: adding key "A" with code "1" and then again with code "2" keeps code "1" and the first
// bitmap, and does not mark the job modified.
CObjectID CTheDocumentQZH::AddBackground(qyvImage::IImage* bitmap, const QString& code, const std::optional<QString>& key)
{
    const QString id = key ? *key : QString::fromStdString(CalcJobFileBitmapKey(bitmap));
    if (!m_backgrounds.Contains(id)) {
        // The element is written before the table is touched: if this throws, no entry is left
        // that names a bitmap the file does not hold.
        StoreBitmapElement(kBackgrounds, id, bitmap);
        // Kept until a save commits, so that RestoreUnsavedBackgrounds can write the element
        // again.
        m_unsavedBackgrounds[id] = ImageBitmap(bitmap);
        m_backgrounds.Set(id, BackgroundRecord{code, QString(), 0});
        m_modified = true;
    }
    return id;
}

// Drafts are read from the file on first request and then served from memory. An unknown
// background and an unreadable draft both give an empty bitmap.
ImageBitmap CTheDocumentQZH::GetBackgroundBitmap(const CObjectID& background, std::int32_t kind)
{
    if (!m_backgrounds.Contains(background))
        return {};
    if (!m_backgroundBitmaps.HasDraft(background)) {
        // Views go on without a draft that cannot be read.
        if (!LoggedBackgroundStep(lcJobFile, "cannot read the draft of background", background, [&] {
                m_backgroundBitmaps.StoreDraft(background, LoadBackgroundBitmapStream(background, false).Get());
            }))
            return {};
    }
    return m_backgroundBitmaps.Draft(background, kind);
}

// Reads the full bitmap once and keeps it. Unlike with drafts, a read error is not absorbed here
// but reaches the caller.
ImageBitmap CTheDocumentQZH::LoadBackgroundBitmap(const CObjectID& background)
{
    if (!m_backgrounds.Contains(background))
        return {};
    if (!m_backgroundBitmaps.HasFull(background))
        m_backgroundBitmaps.StoreFull(background, LoadBackgroundBitmapStream(background, true).Get());
    return m_backgroundBitmaps.Full(background);
}

void CTheDocumentQZH::RemoveBackground(const QString& key)
{
    if (!m_backgrounds.Contains(key))
        return;
    m_backgroundBitmaps.RemoveDraft(key);
    m_backgrounds.Remove(key);
    // An empty bitmap records a removal, which a restore repeats by destroying the element. It
    // replaces an earlier entry for the key, so a background added and then removed before a save
    // ends up as removed.
    m_unsavedBackgrounds[key] = ImageBitmap();
    m_modified = true;
    // The entry is gone whatever becomes of its element: an element left behind is unused.
    LoggedBackgroundStep(lcJobFile, "cannot remove the bitmaps of background", key,
                         [&] { DestroyBitmapElement(kBackgrounds, key); });
}

QString CTheDocumentQZH::GetBackgroundCode(const CObjectID& background)
{
    return m_backgrounds.Contains(background) ? m_backgrounds.Get(background).Code : QString();
}

QString CTheDocumentQZH::GetBackgroundKey(const CObjectID& background)
{
    // The id of a background is its key, so the lookup only decides whether the key or an empty
    // string is returned.
    return m_backgrounds.Contains(background) ? QString(background) : QString();
}

std::vector<CObjectID> CTheDocumentQZH::GetBackgrounds()
{
    std::vector<CObjectID> keys;
    CObjectID key;
    BackgroundRecord record;
    for (auto at = m_backgrounds.Begin(); at.IsValid(); at = m_backgrounds.Next(at)) {
        at.GetRecord(key, record);
        keys.push_back(key);
    }
    return keys;
}

// Walks the table in its own order and returns the first match; nothing here keeps codes unique.
// No match gives an empty id.
CObjectID CTheDocumentQZH::FindBackgroundByCode(const QString& code)
{
    CObjectID key;
    BackgroundRecord record;
    for (auto at = m_backgrounds.Begin(); at.IsValid(); at = m_backgrounds.Next(at)) {
        at.GetRecord(key, record);
        if (record.Code == code)
            return key;
    }
    return {};
}

CObjectID CTheDocumentQZH::FindBackgroundByKey(const QString& key)
{
    return m_backgrounds.Contains(key) ? CObjectID(key) : CObjectID();
}

// Maps each key to itself, because ids and keys are the same in a job file.
CTheDocumentImpl::BackgroundKeyMap CTheDocumentQZH::GetBackgroundKeyMap()
{
    BackgroundKeyMap keys;
    for (const CObjectID& key : GetBackgrounds())
        keys.emplace(key, key);
    return keys;
}

// Reads only the table and the links; bitmaps follow on demand. The reset comes first, so a file
// without the storage ends with no backgrounds rather than those held before.
void CTheDocumentQZH::LoadBackgrounds()
{
    ResetBackgrounds();
    if (!jobfile::StorageExists(m_root.Get(), kBackgrounds))
        return;
    const ComPtr<IStorage> storage = OpenStorage(m_root.Get(), kBackgrounds, false);
    jobfile::ReadListStream(*this, storage.Get(), kList,
                            [this](Archive& archive) { ReadBackgrounds(archive, m_backgrounds); });
    jobfile::ReadListStream(*this, storage.Get(), kLinks,
                            [this](Archive& archive) { CObjectLinksOneMany::Read(archive, m_backgroundLinks); });
}

// Writes no bitmaps: AddBackground has already put them in the storage.
void CTheDocumentQZH::SaveBackgrounds()
{
    const ComPtr<IStorage> storage = OpenStorage(m_root.Get(), kBackgrounds, true);
    jobfile::WriteListStream(*this, storage.Get(), kList,
                             [this](Archive& archive) { WriteBackgrounds(archive, m_backgrounds); });
    jobfile::WriteListStream(*this, storage.Get(), kLinks,
                             [this](Archive& archive) { CObjectLinksOneMany::Write(archive, m_backgroundLinks); });
}

void CTheDocumentQZH::ResetBackgrounds()
{
    m_backgrounds.Clear();
    m_backgroundLinks.Clear();
    m_backgroundBitmaps.Clear();
    m_unsavedBackgrounds.clear();
}

void CTheDocumentQZH::RestoreUnsavedBackgrounds()
{
    RestoreBitmapElements(kBackgrounds, m_unsavedBackgrounds);
}

// Brings the elements of the given storage back in line with the unsaved changes: a bitmap is
// stored again, an empty one means its element is destroyed. Each key is its own logged step, so
// one failure does not keep the others from being restored. The map itself is left as it is.
void CTheDocumentQZH::RestoreBitmapElements(const QString& storageName, const std::map<QString, ImageBitmap>& unsaved)
{
    for (const auto& [key, bitmap] : unsaved) {
        LoggedBackgroundStep(lcJobFile, "cannot restore the bitmap element", key, [&] {
            if (bitmap)
                StoreBitmapElement(storageName, key, bitmap.Get());
            else
                DestroyBitmapElement(storageName, key);
        });
    }
}

void CTheDocumentQZH::StoreBitmapElement(const QString& storageName, const QString& key, qyvImage::IImage* bitmap)
{
    const ComPtr<IStorage> storage = OpenStorage(m_root.Get(), storageName, true);
    const ComPtr<IStream> stream = OpenStream(storage.Get(), MakeElementName(key), true);
    ArchiveStream archive(stream.Get());
    archive.Seek(0, Archive::Begin);
    WriteBitmapBlock(stream.Get(), false, bitmap, static_cast<std::uint32_t>(GetDraftSize(0)));
    // The stream may already hold a longer block. Writing 600 bytes over 1000 would leave 400 old
    // bytes at the end without this cut.
    archive.Truncate();
}

// A missing storage or element counts as success, so a removal can be repeated, as a restore does.
// Other failures throw.
void CTheDocumentQZH::DestroyBitmapElement(const QString& storageName, const QString& key)
{
    if (!jobfile::StorageExists(m_root.Get(), storageName))
        return;
    const ComPtr<IStorage> storage = OpenStorage(m_root.Get(), storageName, false);
    if (const HRESULT hr = DestroyElement(storage.Get(), MakeElementName(key)); FAILED(hr) && hr != STG_E_FILENOTFOUND)
        throw CMyException(hr, "DestroyElement", __FILE__, __LINE__);
}

ImageBitmap CTheDocumentQZH::LoadBackgroundBitmapStream(const QString& key, bool full)
{
    const QString name = MakeElementName(key);
    // A read-only job stops here if the storage is absent, before the open below asks for it with
    // true. A writable job goes on, and a missing element then ends in the same error code.
    if (!jobfile::StorageExists(m_root.Get(), kBackgrounds) && m_readOnly)
        throw CMyException(E_CANNOT_FIND_IMAGE_FILE, "background storage", __FILE__, __LINE__);
    const ComPtr<IStorage> storage = OpenStorage(m_root.Get(), kBackgrounds, true);
    if (!jobfile::StreamExists(storage.Get(), name))
        throw CMyException(E_CANNOT_FIND_IMAGE_FILE, "background element", __FILE__, __LINE__);
    return ReadBitmapBlock(OpenStream(storage.Get(), name, false).Get(), full);
}
