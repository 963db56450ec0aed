// The graphics of a job file. Each picture is written into "@Graphics" once, when it is
// added, so a save never has to rewrite pictures; only the small key list ("@List", with the
// source in its first text) and the links ("@Links") are written out again every time.

#include "document/jobfile/thedocumentqzh.h"

#include "com/classregistry.h"
#include "com/errorinfo.h"
#include "document/detailfieldset.h"
#include "document/details/detailvalue.h"
#include "document/documentbitmaps.h"
#include "document/images/imagesets.h"
#include "document/images/imageslist.h"
#include "document/jobfile/jobfilegraphicpaths.h"
#include "document/jobfile/jobfilegraphicrefs.h"
#include "document/jobfile/jobfilegraphics.h"
#include "document/jobfile/jobfileliststreams.h"
#include "document/jobfile/jobfilelog.h"
#include "document/jobfile/jobfilestorage.h"
#include "document/subjects/backgroundbitmaps.h"
#include "document/subjects/bitmapblock.h"
#include "foundation/files/filesystem.h"
#include "foundation/files/imagepaths.h"
#include "foundation/files/pathtext.h"
#include "designengine/vectordrawing.h"

#include <QFileInfo>

#include <utility>

namespace {

// Keeps a job's pictures under keys made from their content: an entry in m_entities.Graphics holds
// the source, and a stream named after the key holds the bytes. GetGraphic answers from two
// caches, GraphicsRead[0] without bitmaps and GraphicsRead[1] with them, before it turns to the
// stream or the source file. Adding and removing act on the storage at once and note the change in
// m_unsavedGraphics, from which RestoreUnsavedGraphics can repeat it. RememberReferencedGraphics
// sets the baseline that DropUnreferencedGraphics later compares with, so it has to run first.
const QString kGraphics = QStringLiteral("@Graphics");
const QString kList = QStringLiteral("@List");
const QString kLinks = QStringLiteral("@Links");

// A picture file as a bitmap; none when it is no bitmap.
ComPtr<qyvImage::IImage> LoadBitmapFile(const QString& path)
{
    // Failing to create the engine object throws, while a file it cannot load gives null, so that
    // ReadGraphicSourceFile can go on and try the path as a drawing.
    ComPtr<qyvImage::IBitmapPersist> bitmap;
    if (const HRESULT hr = CreateEngineImage(bitmap); FAILED(hr))
        ThrowComError(hr);
    if (FAILED(bitmap->Initialise(0)) || FAILED(bitmap->LoadFromFile(jobfile::Utf16(path), 0)))
        return nullptr;
    return ComPtr<qyvImage::IImage>(bitmap.Get());
}

// A picture file as a vector drawing; none when it is none.
ComPtr<IVectorDrawing> LoadVectorFile(const QString& path)
{
    ComPtr<IVectorDrawing> drawing;
    const HRESULT hr = CoCreateInstance(CLSID_VectorDrawing, nullptr, CLSCTX_ALL, IID_IVectorDrawing,
                                        reinterpret_cast<void**>(drawing.ReleaseAndGetAddressOf()));
    // A class that lacks the drawing interface is reported as E_POINTER; other failures keep their
    // own code.
    if (FAILED(hr))
        ThrowComError(hr == E_NOINTERFACE ? E_POINTER : hr);
    if (FAILED(drawing->LoadFromFile(jobfile::Utf16(path))))
        return nullptr;
    return drawing;
}

} // namespace

QString CTheDocumentQZH::ComputeGraphicKey(const CGraphic& graphic)
{
    // The key comes from the plain form of the bytes, built with the draft size of set 0.
    // AddGraphic must build them in the same way, or a key computed here would not match the
    // stored one.
    return MakeJobFileGraphicKey(MakeJobFileGraphicBytes(graphic, false, static_cast<std::uint32_t>(GetDraftSize(0))));
}

QString CTheDocumentQZH::AddGraphic(const CGraphic& graphic, const QString& source)
{
    const auto draftBudget = static_cast<std::uint32_t>(GetDraftSize(0));
    const QByteArray plain = MakeJobFileGraphicBytes(graphic, false, draftBudget);
    // The key is made from the plain bytes even when the sourced form is stored, so one picture
    // gets the same key with or without a source.
    const QString key = MakeJobFileGraphicKey(plain);
    // A picture already in the list keeps its first source: the one passed now is ignored, nothing
    // is written and the job is not marked as modified.
    if (m_entities.Graphics.Contains(key))
        return key;
    // GetGraphic may have cached a draft under this key before; it must not hide the new entry.
    m_entities.GraphicsRead[0].Remove(key);
    const QByteArray bytes = source.isEmpty() ? plain : MakeJobFileGraphicBytes(graphic, true, draftBudget);
    // The stream is written before the list entry is set, so a throw here leaves no entry without
    // its picture.
    StoreGraphicStream(key, bytes);
    m_unsavedGraphics[key] = bytes;
    m_entities.Graphics.Set(key, GraphicRecord{source, QString(), 0});
    m_modified = true;
    return key;
}

void CTheDocumentQZH::RemoveGraphic(const QString& key)
{
    if (!m_entities.Graphics.Contains(key))
        return;
    m_entities.GraphicsRead[0].Remove(key);
    m_entities.Graphics.Remove(key);
    // An empty value stands for a removal. It replaces the bytes of a picture added earlier, so
    // RestoreUnsavedGraphics destroys the stream instead of writing it again.
    m_unsavedGraphics[key] = std::nullopt;
    m_modified = true;
    // The entry is gone whatever becomes of its stream: a stream left behind is unused.
    LoggedBackgroundStep(lcJobFile, "cannot remove the stream of graphic", key, [&] { DestroyGraphicStream(key); });
}

CGraphicEntry CTheDocumentQZH::GetGraphic(const QString& key, bool withBitmaps)
{
    // A key that the list does not hold is handed to GetFileGraphic and touches neither cache
    // here.
    if (!m_entities.Graphics.Contains(key))
        return GetFileGraphic(key, withBitmaps);
    CGraphicsCache& drafts = m_entities.GraphicsRead[0];
    // Only the draft is answered this early; a request with bitmaps first needs the source and its
    // path.
    if (!withBitmaps && drafts.Contains(key))
        return drafts.Find(key);
    const QString source = GetGraphicSource(key);
    const QString path = source.isEmpty() ? QString() : ResolveGraphicSource(source);
    if (!withBitmaps) {
        const CGraphicEntry entry(ReadGraphic(key, false), source, path);
        drafts.Put(key, entry);
        return entry;
    }
    CGraphicsCache& full = m_entities.GraphicsRead[1];
    if (full.Contains(key))
        return full.Find(key);
    // A drawing is always kept whole in the job, whatever its source.
    if (ReadGraphicKind(key) == CGraphic::Vector) {
        // The entry keeps the source but gets an empty path, since the drawing was read from the
        // stream and not from that file.
        const CGraphicEntry entry(ReadGraphic(key, true), source, QString());
        full.Put(key, entry);
        return entry;
    }
    if (!source.isEmpty()) {
        // With a source, the full picture comes from that file. If the file is not found or cannot
        // be read, the caller gets an empty graphic that still names the source; it is not cached,
        // so the next call tries the file again.
        const CGraphic graphic = path.isEmpty() ? CGraphic() : ReadGraphicSourceFile(key, path);
        if (graphic.GetKind() == CGraphic::Empty)
            return CGraphicEntry(CGraphic(), source, QString());
        const CGraphicEntry entry(graphic, source, path);
        full.Put(key, entry);
        return entry;
    }
    // Without a source the stream holds the full picture, and the entry has neither source nor
    // path.
    const CGraphicEntry entry(ReadGraphic(key, true));
    full.Put(key, entry);
    return entry;
}

QString CTheDocumentQZH::GetGraphicSource(const QString& key)
{
    // Empty means either an unknown key or a picture without a source; callers cannot tell the two
    // apart from this.
    return m_entities.Graphics.Contains(key) ? m_entities.Graphics.Get(key).Name : QString();
}

QString CTheDocumentQZH::GetGraphicSourcePath(const QString& key)
{
    return ResolveGraphicSource(GetGraphicSource(key));
}

QList<QString> CTheDocumentQZH::GetGraphicKeys()
{
    QList<QString> keys;
    CObjectID key;
    GraphicRecord record;
    for (auto at = m_entities.Graphics.Begin(); at.IsValid(); at = m_entities.Graphics.Next(at)) {
        at.GetRecord(key, record);
        keys.append(key);
    }
    return keys;
}

QString CTheDocumentQZH::LocateGraphicFile(const QString& name)
{
    // An untitled job has no folder or title of its own, so both stay empty for the candidates.
    // These are tried in order, and the first that is an existing file wins.
    const bool untitled = IsUntitled();
    QString folder;
    if (!untitled) {
        folder = GetFolderFromPath(m_path);
        MakeFullPath(folder);
    }
    const QString title = untitled ? QString() : GetFileTitleFromPath(m_path);
    for (const QString& candidate : jobfile::GraphicPathCandidates(
             name, folder, title, untitled, GetImagePaths(ImagePathKind::Graphics, kApplicationPaths))) {
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    return QString();
}

QString CTheDocumentQZH::ResolveGraphicSource(const QString& source)
{
    if (source.isEmpty())
        return QString();
    // The search around the job and the graphics paths comes first; ResolveImagePath is the
    // fallback when it finds nothing.
    const QString found = LocateGraphicFile(source);
    return found.isEmpty() ? ResolveImagePath(source) : found;
}

ComPtr<IStream> CTheDocumentQZH::OpenGraphicStream(const QString& key)
{
    // A read-only job without the storage has to stop here, because the next step opens the
    // storage in the same way as StoreGraphicStream does for writing.
    if (m_readOnly && !jobfile::StorageExists(m_root.Get(), kGraphics))
        return nullptr;
    const ComPtr<IStorage> storage = OpenStorage(m_root.Get(), kGraphics, true);
    const QString name = MakeElementName(key);
    if (!jobfile::StreamExists(storage.Get(), name))
        return nullptr;
    return OpenStream(storage.Get(), name, false);
}

CGraphic CTheDocumentQZH::ReadGraphic(const QString& key, bool withBitmaps)
{
    // Stays empty when there is no stream for the key.
    CGraphic graphic;
    ReadElementOrReport(kGraphics + u'/' + MakeElementName(key), [&] {
        if (const ComPtr<IStream> stream = OpenGraphicStream(key))
            graphic = ReadJobFileGraphic(stream.Get(), key, withBitmaps);
    });
    return graphic;
}

std::uint32_t CTheDocumentQZH::ReadGraphicKind(const QString& key)
{
    // Without a stream the kind stays Empty, which GetGraphic treats as not being a drawing, so it
    // goes on to the source.
    std::uint32_t kind = CGraphic::Empty;
    ReadElementOrReport(kGraphics + u'/' + MakeElementName(key), [&] {
        if (const ComPtr<IStream> stream = OpenGraphicStream(key))
            kind = ReadJobFileGraphicKind(stream.Get());
    });
    return kind;
}

CGraphic CTheDocumentQZH::ReadGraphicSourceFile(const QString& key, const QString& path)
{
    // The mask is taken from the job's stream, since the source file knows nothing of it. Without
    // a stream the default mask applies.
    const JobFileGraphicMask mask = [&] {
        const ComPtr<IStream> stream = OpenGraphicStream(key);
        return stream ? ReadJobFileGraphicMask(stream.Get()) : JobFileGraphicMask();
    }();
    const GraphicId id = MakeJobFileGraphicId(key, true);
    if (const ComPtr<qyvImage::IImage> bitmap = LoadBitmapFile(path)) {
        // A file read without a recorded mask keeps the transparency it has of its own.
        if (mask.Color != CGraphic::kNoColor || mask.Bitmap)
            ApplyJobFileGraphicMask(bitmap.Get(), mask);
        return CGraphic(bitmap.Get(), mask.Color, mask.Bitmap.Get(), id);
    }
    // The drawing is tried after the bitmap has failed. A file that is neither gives an empty
    // graphic, which GetGraphic reports as a missing source.
    if (const ComPtr<IVectorDrawing> vector = LoadVectorFile(path))
        return CGraphic(vector.Get(), id);
    return CGraphic();
}

void CTheDocumentQZH::StoreGraphicStream(const QString& key, const QByteArray& bytes)
{
    const ComPtr<IStorage> storage = OpenStorage(m_root.Get(), kGraphics, true);
    WriteJobFileGraphicStream(OpenStream(storage.Get(), MakeElementName(key), true).Get(), bytes);
}

void CTheDocumentQZH::DestroyGraphicStream(const QString& key)
{
    if (!jobfile::StorageExists(m_root.Get(), kGraphics))
        return;
    const ComPtr<IStorage> storage = OpenStorage(m_root.Get(), kGraphics, false);
    // A stream that is already gone is the wanted result and is not logged. Other failures are
    // logged without a throw.
    if (const HRESULT hr = DestroyElement(storage.Get(), MakeElementName(key)); FAILED(hr) && hr != STG_E_FILENOTFOUND)
        qCWarning(lcJobFile) << "cannot destroy the stream of graphic" << key << Qt::hex << static_cast<std::uint32_t>(hr);
}

void CTheDocumentQZH::LoadGraphics()
{
    // The reset comes before the check for the storage, so a file without graphics ends with empty
    // lists and not with those of the job before.
    ResetGraphics();
    if (!jobfile::StorageExists(m_root.Get(), kGraphics))
        return;
    const ComPtr<IStorage> storage = OpenStorage(m_root.Get(), kGraphics, false);
    jobfile::ReadListStream(*this, storage.Get(), kList,
                            [this](Archive& archive) { m_entities.Graphics.Read(archive); });
    jobfile::ReadListStream(*this, storage.Get(), kLinks,
                            [this](Archive& archive) { CObjectLinksOneMany::Read(archive, m_graphicLinks); });
}

void CTheDocumentQZH::SaveGraphics()
{
    // Picture streams are not touched here: AddGraphic and RemoveGraphic have already brought them
    // up to date.
    const ComPtr<IStorage> storage = OpenStorage(m_root.Get(), kGraphics, true);
    jobfile::WriteListStream(*this, storage.Get(), kList,
                             [this](Archive& archive) { m_entities.Graphics.Write(archive); });
    jobfile::WriteListStream(*this, storage.Get(), kLinks,
                             [this](Archive& archive) { CObjectLinksOneMany::Write(archive, m_graphicLinks); });
}

void CTheDocumentQZH::ResetGraphics()
{
    m_entities.ClearGraphics();
    m_graphicLinks.Clear();
    m_referencedGraphics.clear();
    m_unsavedGraphics.clear();
}

// The keys that the graphic fields of the group images name; the graphics of other levels
// are never dropped this way.
std::set<QString> CTheDocumentQZH::CollectReferencedGraphics()
{
    std::set<QString> keys;
    const DetailFields& fields = GetDetailFieldSet().ImageFields;
    const CImagesList& images = GetImageList(kGroupImages);
    for (int f = 0; f < fields.GetCount(); ++f) {
        const DetailFieldDef& field = fields.GetAt(f);
        if (field.Type != DetailFieldGraphic)
            continue;
        // Several images may name the same picture; the set holds its key once.
        for (std::int32_t i = 0; i < images.GetCount(); ++i) {
            const QString key = DetailValueToText(images.GetAt(i).Details.GetValue(field.Id));
            if (!key.isEmpty())
                keys.insert(key);
        }
    }
    return keys;
}

void CTheDocumentQZH::RememberReferencedGraphics()
{
    m_referencedGraphics = CollectReferencedGraphics();
}

void CTheDocumentQZH::DropUnreferencedGraphics()
{
    // Keys named by other objects are passed along too, next to the remembered and the present
    // image keys, so that the choice of what to remove can take them into account.
    std::set<QString> imageKeys = CollectReferencedGraphics();
    for (const QString& key :
         jobfile::UnreferencedGraphicKeys(m_referencedGraphics, imageKeys, jobfile::CollectObjectGraphicKeys(m_entities)))
        RemoveGraphic(key);
    // The new baseline is set after the loop, because the comparison needs the old one. The next
    // call then starts from the keys in use now.
    m_referencedGraphics = std::move(imageKeys);
}

void CTheDocumentQZH::RestoreUnsavedGraphics()
{
    // Repeats the noted changes on the present storage: bytes are written again, an empty value
    // destroys the stream. Each key is a step of its own, and the notes stay in place, so the same
    // changes can be repeated later.
    for (const auto& [key, bytes] : m_unsavedGraphics) {
        LoggedBackgroundStep(lcJobFile, "cannot restore the stream of graphic", key, [&] {
            if (bytes)
                StoreGraphicStream(key, *bytes);
            else
                DestroyGraphicStream(key);
        });
    }
}
