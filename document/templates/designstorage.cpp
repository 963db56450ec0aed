/*
 * Turns a DesignSource into an open storage. Files are opened in place, while a database blob, a
 * resource and a byte array are first brought into memory and opened there for reading through an
 * ILockBytes object that owns them. Both routes translate failures alike: a missing source raises
 * STG_E_FILENOTFOUND, and data that is no compound file gives null or E_FILE_INVALID depending on
 * strict. ReadDesignHeaderFromSource runs on top of this with strict off.
 */
#include "document/templates/designstorage.h"

#include "document/sql/sqlserver.h"
#include "document/templates/templateslog.h"
#include "foundation/archive/memorystreams.h"
#include "foundation/errors/myexception.h"
#include "storage/storage.h"
#include "storage/storagetypes.h"
#include "win/win32error.h"

#include <QFile>

namespace {

// The bytes a storage in memory is opened on, owned here: a base of its own, so that they
// exist before the lock-bytes object is handed their address.
struct OwnedBytes {
    explicit OwnedBytes(QByteArray bytes)
        : m_owned(std::move(bytes))
    {
    }
    QByteArray m_owned;
};

// A storage's byte array owned by the object and freed with its last reference.
class ByteArrayLockBytes final : private OwnedBytes, public CBytes_ILockBytes {
public:
    explicit ByteArrayLockBytes(QByteArray bytes)
        : OwnedBytes(std::move(bytes))
        , CBytes_ILockBytes(&m_owned)
    {
    }

protected:
    ~ByteArrayLockBytes() override = default;
};

// The system's text for a missing source, with its path in it.
[[noreturn]] void ThrowNotFound(HRESULT hr, const DesignSource& source, int line)
{
    throw CMyException(hr, "STG_E_FILENOTFOUND", "designfile", line, {source.path});
}

ComPtr<IStorage> OpenOnBytes(QByteArray bytes, const DesignSource& source, bool strict)
{
    ComPtr<ILockBytes> lockBytes;
    // Attach takes over the reference the new object starts with, without adding one. The
    // lock-bytes object outlives this function because the storage opened on it holds a reference
    // of its own.
    lockBytes.Attach(new ByteArrayLockBytes(std::move(bytes)));
    ComPtr<IStorage> storage;
    const HRESULT hr = StgOpenStorageOnILockBytes(lockBytes.Get(), STGM_READ | STGM_SHARE_DENY_WRITE,
                                                  storage.ReleaseAndGetAddressOf());
    // A compound-file open reports STG_E_FILEALREADYEXISTS for data that exists but is not a
    // storage, so it is handled like a bad header here.
    if (hr == STG_E_FILEALREADYEXISTS || hr == STG_E_INVALIDHEADER) {
        if (strict)
            throw CMyException(E_FILE_INVALID, "E_FILE_INVALID", "designfile", __LINE__);
        return nullptr;
    }
    if (hr == STG_E_FILENOTFOUND)
        ThrowNotFound(hr, source, __LINE__);
    if (FAILED(hr))
        throw CMyException(hr, "hr", "designfile", __LINE__);
    return storage;
}

ComPtr<IStorage> OpenFile(const DesignSource& source, bool writable, bool strict)
{
    const std::u16string path = source.path.toStdU16String();
    ComPtr<IStorage> storage;
    // Starting as access denied makes a read-only request skip the first open and enter the
    // fallback below. The returned storage does not say which open succeeded; OpenDesignPageStore
    // asks its Stat for the mode.
    HRESULT hr = STG_E_ACCESSDENIED;
    if (writable)
        hr = StgOpenStorage(path.c_str(), STGM_READWRITE | STGM_SHARE_EXCLUSIVE, storage.ReleaseAndGetAddressOf());
    // A file another program holds, or one we may not write, is still shown.
    if (hr == STG_E_ACCESSDENIED || hr == STG_E_LOCKVIOLATION)
        hr = StgOpenStorage(path.c_str(), STGM_READ | STGM_SHARE_DENY_WRITE, storage.ReleaseAndGetAddressOf());
    if (hr == STG_E_FILENOTFOUND || hr == HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND))
        ThrowNotFound(hr, source, __LINE__);
    if (hr == STG_E_FILEALREADYEXISTS || hr == STG_E_INVALIDHEADER) {
        if (strict)
            throw CMyException(E_FILE_INVALID, "E_FILE_INVALID", "designfile", __LINE__);
        return nullptr;
    }
    if (FAILED(hr))
        throw CMyException(hr, "hr", "designfile", __LINE__, {source.path});
    return storage;
}

QByteArray ResourceBytes(const DesignSource& source)
{
    QFile resource(source.path);
    // A resource that cannot be read is logged and comes back empty, which OpenDesignStorage
    // raises as STG_E_FILENOTFOUND.
    if (!resource.open(QIODevice::ReadOnly)) {
        qCWarning(lcTemplates) << "The template resource" << source.path << "cannot be read:" << resource.errorString();
        return {};
    }
    return resource.readAll();
}

} // namespace

bool LoadDesignBlob(const DesignSource& source, QByteArray& bytes)
{
    if (!source.connection)
        throw CMyException(E_POINTER, "E_POINTER", "designfile", __LINE__);
    sql::Server& server = *source.connection;
    // Only names and the caller's fixed condition reach the text; its values are bound.
    const std::string statement = "SELECT " + server.QuoteIdentifier(source.column) + " FROM "
        + server.QuoteIdentifier(source.table) + " WHERE " + source.condition.toStdString();
    const std::unique_ptr<sql::PreparedStmt> prepared = server.Prepare(statement, int(source.parameters.size()));
    // Parameters are bound by their position in the vector, counted from zero.
    for (std::size_t i = 0; i < source.parameters.size(); ++i)
        prepared->BindValue(int(i), source.parameters[i]);
    const std::unique_ptr<sql::Result> result = prepared->Execute();
    // Only the first row is read; without one, bytes keeps whatever the caller had in it.
    if (!result->Next())
        return false;
    sql::Value blob;
    result->GetColumn(0, &blob);
    const std::string data = blob.ToStdString();
    // Copied by length, so zero bytes inside the blob do not end it early.
    bytes = QByteArray(data.data(), qsizetype(data.size()));
    return true;
}

// The writable request matters only for files; the other kinds are opened for reading on bytes in
// memory, whatever the caller asked for.
ComPtr<IStorage> OpenDesignStorage(const DesignSource& source, bool writable, bool strict)
{
    switch (source.type) {
    case DesignSource::kFile:
        return OpenFile(source, writable, strict);
    case DesignSource::kDatabase: {
        QByteArray bytes;
        if (!LoadDesignBlob(source, bytes))
            ThrowNotFound(STG_E_FILENOTFOUND, source, __LINE__);
        return OpenOnBytes(std::move(bytes), source, strict);
    }
    case DesignSource::kResource: {
        QByteArray bytes = ResourceBytes(source);
        if (bytes.isEmpty())
            ThrowNotFound(STG_E_FILENOTFOUND, source, __LINE__);
        return OpenOnBytes(std::move(bytes), source, strict);
    }
    case DesignSource::kBytes:
        return OpenOnBytes(source.bytes, source, strict);
    case DesignSource::kNone:
        break;
    }
    throw CMyException(E_UNEXPECTED, "E_UNEXPECTED", "designfile", __LINE__);
}

DesignHeader ReadDesignHeaderFromSource(const DesignSource& source)
{
    const ComPtr<IStorage> storage = OpenDesignStorage(source, false, false);
    // Null means the data is no compound file; that yields a default header, while a missing
    // source or a failed open still throws.
    if (!storage)
        return {};
    return ReadDesignHeader(storage.Get(), false);
}


bool IsDesignFileName(const QString& fileName)
{
    return fileName.endsWith(QStringLiteral(".qxw"), Qt::CaseInsensitive);
}
