/*
 * Compacts a compound file by copying its root storage into a new file and swapping that in for
 * the old one. Both storages live in an inner block, so they are closed before the swap, which
 * works on the paths alone. Each failing step raises CMyException with its own name, and once the
 * copy has been created a later failure removes it first.
 */
#include "design/designcompact.h"

#include "design/designlog.h"
#include "document/jobfile/jobfilestorage.h"
#include "foundation/errors/myexception.h"
#include "storage/comptr.h"
#include "storage/storage.h"

namespace {

// Takes the copy away again; the failure that led here is what the user hears of.
void RemoveCopy(const QString& copy)
{
    if (FAILED(jobfile::RemoveFile(copy)))
        qCWarning(lcDesign) << "The compacted copy" << copy << "could not be removed";
}

} // namespace

void CompactDesignFile(const QString& path, FileReplacement replace)
{
    const QString copy = path + QStringLiteral(".cmp");
    {
        ComPtr<IStorage> source;
        HRESULT hr = StgOpenStorage(reinterpret_cast<const char16_t*>(path.utf16()),
                                    STGM_READ | STGM_SHARE_EXCLUSIVE, source.ReleaseAndGetAddressOf());
        if (FAILED(hr))
            throw CMyException(hr, "StgOpenStorage", "designframe", __LINE__);
        ComPtr<IStorage> target;
        hr = StgCreateDocfile(reinterpret_cast<const char16_t*>(copy.utf16()),
                              STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, target.ReleaseAndGetAddressOf());
        if (FAILED(hr))
            throw CMyException(hr, "StgCreateDocfile", "designframe", __LINE__);
        hr = source->CopyTo(target.Get());
        if (SUCCEEDED(hr))
            hr = target->Commit(STGC_DEFAULT);
        if (FAILED(hr)) {
            // The copy is open with STGM_SHARE_EXCLUSIVE, so it has to be closed before its file
            // can be deleted.
            target.Reset();
            RemoveCopy(copy);
            throw CMyException(hr, "CopyTo", "designframe", __LINE__);
        }
    }
    const HRESULT hr = (replace ? replace : jobfile::ReplaceFileAtomically)(copy, path);
    if (FAILED(hr)) {
        RemoveCopy(copy);
        throw CMyException(hr, "ReplaceFileAtomically", "designframe", __LINE__);
    }
}
