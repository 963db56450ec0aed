// Opening and saving the template's own storage.
#include "document/templates/designtemplate.h"

#include "document/jobfile/jobfilestorage.h"
#include "document/templates/designevents.h"
#include "document/templates/designfile.h"
#include "document/templates/designstorageuse_p.h"
#include "document/templates/templateslog.h"
#include "foundation/archive/archivestream.h"
#include "foundation/errors/myexception.h"
#include "storage/storagetypes.h"
#include "win/win32error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <optional>

namespace {

constexpr std::uint16_t kAttributesSchema = 0x0100;

CDesignTemplate::StorageOpener OpenerOf(const DesignSource& source)
{
    return [source](bool writable) { return OpenDesignStorage(source, writable, true); };
}

// A new, empty file beside the target, for the template to be written into whole before it
// takes the target's place (a rename within one folder).
QString NewFileBeside(const QString& target)
{
    const QFileInfo info(target);
    QTemporaryFile file(info.dir().filePath(QStringLiteral(".%1.XXXXXX").arg(info.fileName())));
    file.setAutoRemove(false);
    if (!file.open())
        throw CMyException(HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED), "hr", "designfile", __LINE__, {target});
    return file.fileName();
}

// The written file gets the permissions of the one it replaces, or those of any new file.
void GivePermissions(const QString& made, const QString& target)
{
    if (QFile::exists(target)) {
        if (!QFile::setPermissions(made, QFile::permissions(target)))
            qCWarning(lcTemplates) << "The permissions of" << target << "could not be kept";
        return;
    }
    const HRESULT hr = jobfile::GiveNewFileMode(made);
    if (FAILED(hr))
        qCWarning(lcTemplates) << "The new template file" << target << "keeps private permissions:" << Qt::hex << hr;
}

} // namespace

void CDesignTemplate::Open(const DesignSource& source, bool writable)
{
    if (m_open)
        Close();
    const ComPtr<IStorage> storage = OpenDesignStorage(source, writable, true);
    if (!storage)
        throw CMyException(E_POINTER, "E_POINTER", "designfile", __LINE__);
    const DesignHeader header = ReadDesignHeader(storage.Get(), true);
    STATSTG stat{};
    const HRESULT hr = storage->Stat(&stat, STATFLAG_NONAME);
    if (FAILED(hr))
        throw CMyException(hr, "hr", "designfile", __LINE__);
    const bool readOnlyStorage = (stat.grfMode & STGM_READWRITE) == 0;

    m_versions.clear();
    m_readOnlyStorage = readOnlyStorage;
    ReadAttributes(storage.Get());
    // The header and the pages must agree on whether the printable version is split, and
    // the printable version must be there at all.
    const bool splitFlag = (header.flags & DesignHeader::kFlagSplit) != 0;
    if (!HasVersion(kVersionPrintable) || HasOrientationPages(kVersionPrintable) != splitFlag) {
        m_versions.clear();
        throw CMyException(E_FILE_INVALID, "E_FILE_INVALID", "designfile", __LINE__);
    }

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
    if (target.type != DesignSource::kFile || target.path.isEmpty())
        throw CMyException(E_INVALIDARG, "E_INVALIDARG", "designfile", __LINE__);
    // A template that could only be read (another program writing its file) is not written
    // over that file.
    if (m_readOnlyStorage && m_source.IsSame(target))
        throw CMyException(STG_E_ACCESSDENIED, "hr", "designfile", __LINE__, {target.path});

    const std::uint32_t saveCount = m_saveCount;
    const bool marksChanged = m_cutMarks.m_modified;
    const QString made = NewFileBeside(target.path);
    try {
        {
            std::optional<DesignStorageUse> old;
            if (m_openStorage)
                old.emplace(*this);
            const ComPtr<IStorage> storage = CreateDesignStorageFile(made);
            if (m_storage)
                CopyAll(storage.Get(), m_storage.Get());
            else
                WriteAll(storage.Get());
            const HRESULT hr = storage->Commit(STGC_DEFAULT);
            if (FAILED(hr))
                throw CMyException(hr, "hr", "designfile", __LINE__, {made});
        }
        GivePermissions(made, target.path);
        const HRESULT hr = jobfile::ReplaceFileAtomically(made, target.path);
        if (FAILED(hr))
            throw CMyException(hr, "hr", "designfile", __LINE__, {target.path});
    } catch (...) {
        if (FAILED(jobfile::RemoveFile(made)))
            qCWarning(lcTemplates) << "The unfinished template file" << made << "could not be removed";
        m_saveCount = saveCount;
        m_cutMarks.m_modified = marksChanged;
        throw;
    }
    m_source = target;
    SetStorageOpener(OpenerOf(target), false);
    m_modified = false;
    m_new = false;
    Fire<DesignFileSaveEvent>();
    return true;
}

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
        throw CMyException(hr, "hr", "designfile", __LINE__);
    std::uint16_t schema = 0;
    {
        ArchiveStream archive(stream.Get());
        archive.Read16(schema);
    }
    if ((schema >> 8) != 1)
        throw CMyException(E_FILE_INVALID, "E_FILE_INVALID", "designfile", __LINE__);
    ScanVersions(storage);
    LoadCutMarksStream(storage);
}

void CDesignTemplate::WriteAttributes(IStorage* storage)
{
    if (!storage)
        throw CMyException(E_POINTER, "E_POINTER", "designfile", __LINE__);
    ComPtr<IStream> stream;
    HRESULT hr = storage->OpenStream(u"@Attributes", STGM_SHARE_EXCLUSIVE | (m_readOnlyStorage ? STGM_READ : STGM_READWRITE),
                                     stream.ReleaseAndGetAddressOf());
    if (hr == STG_E_FILENOTFOUND)
        hr = storage->CreateStream(u"@Attributes", STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE,
                                   stream.ReleaseAndGetAddressOf());
    if (FAILED(hr))
        throw CMyException(hr, "hr", "designfile", __LINE__);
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

void CDesignTemplate::CopyAll(IStorage* newStorage, IStorage* oldStorage)
{
    WriteHeader(newStorage);
    WriteAttributes(newStorage);
    CopyImages(newStorage, oldStorage);
    SaveCutMarksStream(newStorage, true);
}
