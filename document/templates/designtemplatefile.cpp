// Opening and saving the template's own storage.
#include "document/templates/designtemplate.h"

#include "document/templates/designdamage.h"
#include "document/templates/designevents.h"
#include "document/templates/designfile.h"
#include "document/templates/designstorageuse_p.h"
#include "document/templates/designstore.h"
#include "foundation/archive/archivestream.h"
#include "foundation/archive/memorystreams.h"
#include "foundation/errors/myexception.h"
#include "storage/storage.h"
#include "storage/storagetypes.h"

#include <QFile>
#include <QSaveFile>

#include <functional>
#include <optional>

namespace {

// Loads a template from a compound file and saves it back as one. Open reads the header, then the
// attributes, versions and cut marks, and fills the members only when these agree. Save leads to
// SaveTo, which builds the whole new file in memory through WriteAll or CopyAll, then puts it in
// the target's place in one step. Both paths end by setting the storage opener, which later reads
// of the template's storage depend on, and by firing an event.
constexpr std::uint16_t kAttributesSchema = 0x0100;

CDesignTemplate::StorageOpener OpenerOf(const DesignSource& source)
{
    // The source is captured by value, since the opener outlives the call that made it.
    return [source](bool writable) { return OpenDesignStorage(source, writable, true); };
}

// A file another program holds open is not replaced under it, as creating it anew over the
// old one would not be allowed either.
void CheckNotInUse(const QString& target)
{
    if (!QFile::exists(target))
        return;
    // Opening exclusively is only a probe: sharing and lock errors count as in use, while other
    // failures, such as a file that is no compound file, pass. The pointer lets go on return, so
    // the probe itself does not block the replacement.
    ComPtr<IStorage> held;
    const HRESULT hr = StgOpenStorage(target.toStdU16String().c_str(), STGM_READWRITE | STGM_SHARE_EXCLUSIVE,
                                      held.ReleaseAndGetAddressOf());
    if (hr == STG_E_LOCKVIOLATION || hr == STG_E_SHAREVIOLATION)
        throw CMyException(hr, "hr", "designfile", __LINE__, {target});
}

// The template in memory, whole, as a compound file.
QByteArray StorageBytes(const std::function<void(IStorage*)>& write)
{
    // Declared first so that it is destroyed last: the lock bytes write through a pointer to this
    // array, and the storage writes through the lock bytes.
    QByteArray bytes;
    ComPtr<ILockBytes> lockBytes;
    lockBytes.Attach(new CBytes_ILockBytes(&bytes));
    ComPtr<IStorage> storage;
    HRESULT hr = StgCreateDocfileOnILockBytes(lockBytes.Get(), STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE,
                                              storage.ReleaseAndGetAddressOf());
    if (FAILED(hr))
        throw CMyException(hr, "hr", "designfile", __LINE__);
    write(storage.Get());
    hr = storage->Commit(STGC_DEFAULT);
    if (FAILED(hr))
        throw CMyException(hr, "hr", "designfile", __LINE__);
    return bytes;
}

// The bytes go to a new file beside the target, which takes the target's place only once it
// is written and synced; until then the target stays as it was.
void ReplaceFileWith(const QString& target, const QByteArray& bytes)
{
    QSaveFile file(target);
    // The tests run in order, so a short write never reaches commit; QSaveFile then discards its
    // temporary file.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw CMyException(STG_E_CANTSAVE, QStringLiteral("The template cannot be saved to %1: %2").arg(target, file.errorString()));
}

} // namespace

void CDesignTemplate::Open(const DesignSource& source, bool writable)
{
    // The earlier template is closed before the new one is tried, so a failed open does not bring
    // it back.
    if (m_open)
        Close();
    const ComPtr<IStorage> storage = OpenDesignStorage(source, writable, true);
    if (!storage)
        throw CMyException(E_POINTER, "E_POINTER", "designfile", __LINE__);
    DesignHeader header;
    bool readOnlyStorage = false;
    ReadDesignStorage(source, [&] {
        header = ReadDesignHeader(storage.Get(), true);
        STATSTG stat{};
        const HRESULT hr = storage->Stat(&stat, STATFLAG_NONAME);
        if (FAILED(hr))
            throw CMyException(hr, "hr", "designfile", __LINE__);
        // STGM_READ is 0 and cannot be tested for, so read-only is recognised by the missing
        // read-write bit.
        readOnlyStorage = (stat.grfMode & STGM_READWRITE) == 0;

        m_versions.clear();
        m_readOnlyStorage = readOnlyStorage;
        ReadAttributes(storage.Get());
        // The header and the pages must agree on whether the printable version is split, and
        // the printable version must be there at all.
        const bool splitFlag = (header.flags & DesignHeader::kFlagSplit) != 0;
        // This has to follow ReadAttributes, which scans the versions. For example, a header with
        // the split flag over a printable version without orientation pages is refused.
        if (!HasVersion(kVersionPrintable) || HasOrientationPages(kVersionPrintable) != splitFlag) {
            m_versions.clear();
            throw CMyException(E_FILE_INVALID, "E_FILE_INVALID", "designfile", __LINE__);
        }
    });

    // From here on everything has been read, so a damaged file never leaves its header values in
    // the members.
    m_description = header.description;
    m_key = header.key;
    m_priceCode = header.priceCode;
    m_sizeCode = header.sizeCode;
    m_itemTags = header.itemTags;
    m_defaultItem = header.defaultItem;
    m_component = (header.flags & DesignHeader::kFlagComponent) != 0;
    m_templateId = header.templateId;
    m_saveCount = header.saveCount;
    m_source = source;
    SetStorageOpener(OpenerOf(source), readOnlyStorage);
    m_writable = writable;
    m_open = true;
    m_new = false;
    m_modified = false;
    Fire<DesignFileOpenEvent>();
}

bool CDesignTemplate::Save(QWidget* parent)
{
    if (!m_open)
        return false;
    if (m_source.type != DesignSource::kFile)
        return SaveAs(parent);
    return SaveTo(m_source);
}

bool CDesignTemplate::SaveTo(const DesignSource& target)
{
    if (!m_open)
        return false;
    // Only a file with a path can be written here; Save sends other kinds of source to SaveAs.
    if (target.type != DesignSource::kFile || target.path.isEmpty())
        throw CMyException(E_INVALIDARG, "E_INVALIDARG", "designfile", __LINE__);
    // A template that could only be read (another program writing its file) is not written
    // over that file.
    const bool inPlace = m_source.IsSame(target);
    if (m_readOnlyStorage && inPlace)
        throw CMyException(STG_E_ACCESSDENIED, "hr", "designfile", __LINE__, {target.path});

    // Building the bytes already changes these two, so they are kept to be put back if a later
    // step fails.
    const std::uint32_t saveCount = m_saveCount;
    const bool marksChanged = m_cutMarks.m_modified;
    try {
        QByteArray bytes;
        {
            // The use of the old storage ends with this block, before the target, which may be the
            // same file, is probed and replaced.
            std::optional<DesignStorageUse> old;
            if (m_openStorage)
                old.emplace(*this);
            bytes = StorageBytes([this](IStorage* storage) {
                // With an old storage at hand the images are copied from it; otherwise they are
                // written by the template itself.
                if (m_storage)
                    CopyAll(storage, m_storage.Get());
                else
                    WriteAll(storage);
            });
        }
        CheckNotInUse(target.path);
        ReplaceFileWith(target.path, bytes);
    } catch (...) {
        m_saveCount = saveCount;
        m_cutMarks.m_modified = marksChanged;
        throw;
    }
    // Saved in place, the template keeps the name it knows its file by.
    if (!inPlace)
        m_source = target;
    // Later reads must come from the file just written, which is no longer treated as read-only.
    SetStorageOpener(OpenerOf(m_source), false);
    m_modified = false;
    m_new = false;
    Fire<DesignFileSaveEvent>();
    return true;
}

// Counts the save: a template at 4 writes 5 and then holds 5, until SaveTo puts 4 back on failure.
void CDesignTemplate::WriteHeader(IStorage* storage)
{
    DesignHeader header;
    header.kind = GetKind();
    if (m_versions[kVersionPrintable].split)
        header.flags |= DesignHeader::kFlagSplit;
    if (m_component)
        header.flags |= DesignHeader::kFlagComponent;
    header.templateId = m_templateId;
    header.saveCount = m_saveCount + 1;
    header.description = m_description;
    header.key = m_key;
    header.priceCode = m_priceCode;
    header.sizeCode = m_sizeCode;
    header.itemTags = m_itemTags;
    header.defaultItem = m_defaultItem;
    WriteDesignHeader(storage, header);
    m_saveCount = header.saveCount;
}

void CDesignTemplate::ReadAttributes(IStorage* storage)
{
    if (!storage)
        throw CMyException(E_POINTER, "E_POINTER", "designfile", __LINE__);
    ComPtr<IStream> stream;
    const HRESULT hr = storage->OpenStream(u"@Attributes", STGM_READ | STGM_SHARE_EXCLUSIVE, stream.ReleaseAndGetAddressOf());
    if (FAILED(hr))
        throw CMyException(hr, "hr", "designfile", __LINE__, QStringList{QStringLiteral("@Attributes")});
    std::uint16_t schema = 0;
    {
        ArchiveStream archive(stream.Get());
        archive.Read16(schema);
    }
    // Only the high byte must match: 0x0100 and 0x0123 are accepted, 0x0200 is not.
    if ((schema >> 8) != 1)
        throw CMyException(E_FILE_INVALID, "E_FILE_INVALID", "designfile", __LINE__);
    ScanVersions(storage);
    LoadCutMarksStream(storage);
}

void CDesignTemplate::WriteAttributes(IStorage* storage)
{
    const ComPtr<IStream> stream = OpenDesignStreamForWriting(storage, u"@Attributes", m_readOnlyStorage);
    ArchiveStream archive(stream.Get());
    archive.Write16(kAttributesSchema);
}

void CDesignTemplate::WriteAll(IStorage* storage)
{
    WriteHeader(storage);
    WriteAttributes(storage);
    WriteImages(storage);
    SaveCutMarksStream(storage, false);
}

// Only the images come from the old storage; header, attributes and cut marks are written from the
// members, so unsaved changes to them are included.
void CDesignTemplate::CopyAll(IStorage* newStorage, IStorage* oldStorage)
{
    WriteHeader(newStorage);
    WriteAttributes(newStorage);
    CopyImages(newStorage, oldStorage);
    SaveCutMarksStream(newStorage, true);
}
