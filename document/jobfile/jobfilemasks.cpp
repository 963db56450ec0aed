// The masks of a job file. Each mask is named by the key of its picture; its bitmap element
// lives in "@Masks" under MakeElementName of the id from the moment it is added, while the
// table ("@List") and the image links ("@Links") are rewritten by each save, each after a
// schema word 0x0100 of its own. A save first drops the masks that no image uses.

#include "document/jobfile/thedocumentqzh.h"

#include "document/jobfile/jobfileliststreams.h"
#include "document/jobfile/jobfilelog.h"
#include "document/jobfile/jobfilestorage.h"
#include "document/subjects/bitmapblock.h"
#include "foundation/archive/archivestream.h"
#include "foundation/errors/myexception.h"
#include "foundation/graphics/graphic.h"

namespace {

const QString kMasks = QStringLiteral("@Masks");
const QString kList = QStringLiteral("@List");
const QString kLinks = QStringLiteral("@Links");
const QString kElementPrefix = MakeElementName(QString());

// The element's bitmap; none for an element of another schema, which this program cannot
// read but leaves alone.
ImageBitmap ReadMaskElement(IStream* stream, bool full)
{
    ArchiveStream archive(stream);
    if ((archive.ReadWord() >> 8) != 1)
        return {};
    archive.Seek(0, Archive::Begin);
    return ImageBitmap(ReadBitmapBlock(stream, full).Get());
}

} // namespace

CObjectID CTheDocumentQZH::AddMask(qyvImage::IImage* bitmap, const QString& code)
{
    const QString id = ComputeGraphicKey(CGraphic(bitmap, GraphicId()));
    if (!m_masks.Contains(id)) {
        // Only a mask whose element is written enters the table: an id must name a bitmap.
        StoreBitmapElement(kMasks, id, bitmap);
        m_unsavedMasks[id] = ImageBitmap(bitmap);
        m_masks.Set(id, MaskRecord{code, QString(), 0});
        m_modified = true;
    }
    return id;
}

ImageBitmap CTheDocumentQZH::GetMaskBitmap(const CObjectID& mask, std::int32_t orientation, bool full)
{
    if (!m_masks.Contains(mask))
        return {};
    ImageBitmap bitmap;
    // Views go on without a mask that cannot be read.
    LoggedBackgroundStep(lcJobFile, "cannot read the bitmap of mask", mask, [&] {
        bitmap = m_maskBitmaps.Get(mask, orientation, full, [&] {
            ImageBitmap loaded = LoadMaskBitmap(mask, full);
            if (!loaded && orientation >= 1 && orientation <= 3)
                throw CMyException(E_POINTER, "no mask bitmap to turn", __FILE__, __LINE__);
            return loaded;
        });
    });
    return bitmap;
}

void CTheDocumentQZH::RemoveMask(const CObjectID& mask)
{
    if (!m_masks.Contains(mask))
        return;
    m_maskBitmaps.Remove(mask);
    m_masks.Remove(mask);
    m_unsavedMasks[mask] = ImageBitmap();
    m_modified = true;
    // The entry is gone whatever becomes of its element: an element left behind is unused.
    LoggedBackgroundStep(lcJobFile, "cannot remove the element of mask", mask,
                         [&] { DestroyBitmapElement(kMasks, mask); });
}

QString CTheDocumentQZH::GetMaskCode(const CObjectID& mask)
{
    return m_masks.Contains(mask) ? m_masks.Get(mask).Code : QString();
}

std::vector<CObjectID> CTheDocumentQZH::GetMasks()
{
    std::vector<CObjectID> ids;
    CObjectID id;
    MaskRecord record;
    for (auto at = m_masks.Begin(); at.IsValid(); at = m_masks.Next(at)) {
        at.GetRecord(id, record);
        ids.push_back(id);
    }
    return ids;
}

void CTheDocumentQZH::LoadMasks()
{
    ResetMasks();
    if (!jobfile::StorageExists(m_root.Get(), kMasks))
        return;
    const ComPtr<IStorage> storage = OpenStorage(m_root.Get(), kMasks, false);
    jobfile::ReadListStream(*this, storage.Get(), kList, [this](Archive& archive) { m_masks.Read(archive); });
    jobfile::ReadListStream(*this, storage.Get(), kLinks,
                            [this](Archive& archive) { CObjectLinksOneMany::Read(archive, m_maskLinks); });
}

void CTheDocumentQZH::SaveMasks()
{
    const ComPtr<IStorage> storage = OpenStorage(m_root.Get(), kMasks, true);
    CollectMaskGarbage(storage.Get());
    jobfile::WriteListStream(*this, storage.Get(), kList, [this](Archive& archive) { m_masks.Write(archive); });
    jobfile::WriteListStream(*this, storage.Get(), kLinks,
                             [this](Archive& archive) { CObjectLinksOneMany::Write(archive, m_maskLinks); });
}

void CTheDocumentQZH::ResetMasks()
{
    m_masks.Clear();
    m_maskLinks.Clear();
    m_maskBitmaps.Clear();
    m_unsavedMasks.clear();
}

void CTheDocumentQZH::CollectMaskGarbage(IStorage* storage)
{
    if (DropLinksOfMissingImages(m_maskLinks))
        m_modified = true;
    std::vector<STATSTG> elements;
    if (const HRESULT hr = jobfile::Elements(storage, elements); FAILED(hr)) {
        qCWarning(lcJobFile) << "cannot list the mask elements, none dropped: error" << Qt::hex
                             << static_cast<std::uint32_t>(hr);
        return;
    }
    for (const STATSTG& element : elements) {
        const QString name = QString::fromStdU16String(element.pwcsName);
        if (!name.startsWith(kElementPrefix))
            continue;
        const CObjectID mask = name.mid(kElementPrefix.size());
        if (!m_maskLinks.GetMembers(mask).empty())
            continue;
        if (m_masks.Contains(mask))
            m_masks.Remove(mask);
        // Through the storage held open here: it cannot be opened a second time meanwhile.
        if (const HRESULT hr = DestroyElement(storage, name); FAILED(hr) && hr != STG_E_FILENOTFOUND)
            throw CMyException(hr, "DestroyElement", __FILE__, __LINE__);
        m_unsavedMasks[mask] = ImageBitmap();
        m_maskBitmaps.Remove(mask);
        m_modified = true;
    }
}

void CTheDocumentQZH::RestoreUnsavedMasks()
{
    RestoreBitmapElements(kMasks, m_unsavedMasks);
}

ImageBitmap CTheDocumentQZH::LoadMaskBitmap(const QString& mask, bool full)
{
    const QString name = MakeElementName(mask);
    if (!jobfile::StorageExists(m_root.Get(), kMasks))
        return {};
    const ComPtr<IStorage> storage = OpenStorage(m_root.Get(), kMasks, false);
    if (!jobfile::StreamExists(storage.Get(), name))
        return {};
    return ReadMaskElement(OpenStream(storage.Get(), name, false).Get(), full);
}
