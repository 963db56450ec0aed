/*
 * Copies a storage tree by mutual recursion: CopyElements walks one level and hands each
 * substorage to CopyStorage, which calls it again one level down. One HRESULT carries the first
 * failure up through all levels. Elements copied before a failure stay in the target, so undoing a
 * partial copy is up to the caller.
 */
#include "document/jobfile/jobfilecopy.h"

#include "document/jobfile/jobfilestorage.h"
#include "storage/comptr.h"

#include <vector>

namespace jobfile {
namespace {

constexpr DWORD kReadMode = STGM_SHARE_EXCLUSIVE | STGM_READ;
constexpr DWORD kWriteMode = STGM_SHARE_EXCLUSIVE | STGM_READWRITE;

HRESULT CopyStream(IStorage* source, IStorage* target, const STATSTG& element)
{
    ComPtr<IStream> from;
    ComPtr<IStream> to;
    HRESULT hr = source->OpenStream(element.pwcsName.c_str(), kReadMode, from.ReleaseAndGetAddressOf());
    // STGM_CREATE replaces a stream of the same name, so nothing of a longer old one remains.
    if (SUCCEEDED(hr))
        hr = target->CreateStream(element.pwcsName.c_str(), STGM_CREATE | kWriteMode, to.ReleaseAndGetAddressOf());
    if (SUCCEEDED(hr))
        hr = from->CopyTo(to.Get(), element.cbSize, nullptr, nullptr);
    return hr;
}

// A storage of the same name in the target takes the copied elements beside its own.
HRESULT CopyStorage(IStorage* source, IStorage* target, const STATSTG& element,
                    const std::function<HRESULT()>& beforeElement)
{
    ComPtr<IStorage> from;
    ComPtr<IStorage> to;
    HRESULT hr = source->OpenStorage(element.pwcsName.c_str(), kReadMode, from.ReleaseAndGetAddressOf());
    if (SUCCEEDED(hr)) {
        // Opening comes first because STGM_CREATE on an existing storage would discard its
        // contents; only a missing one is created.
        hr = target->OpenStorage(element.pwcsName.c_str(), kWriteMode, to.ReleaseAndGetAddressOf());
        if (hr == STG_E_FILENOTFOUND)
            hr = target->CreateStorage(element.pwcsName.c_str(), STGM_CREATE | kWriteMode,
                                       to.ReleaseAndGetAddressOf());
    }
    return SUCCEEDED(hr) ? CopyElements(from.Get(), to.Get(), beforeElement) : hr;
}

} // namespace

HRESULT CopyElements(IStorage* source, IStorage* target, const std::function<HRESULT()>& beforeElement)
{
    if (!source || !target)
        return STG_E_INVALIDPOINTER;
    STATSTG self;
    HRESULT hr = source->Stat(&self, STATFLAG_NONAME);
    if (SUCCEEDED(hr))
        hr = target->SetClass(self.clsid);
    std::vector<STATSTG> elements;
    if (SUCCEEDED(hr))
        hr = Elements(source, elements);
    for (const STATSTG& element : elements) {
        if (FAILED(hr))
            break;
        // Must hold a callable. A storage with two streams asks three times: once for itself, once
        // for each stream.
        hr = beforeElement();
        if (SUCCEEDED(hr))
            hr = element.type == STGTY_STREAM ? CopyStream(source, target, element)
                                              : CopyStorage(source, target, element, beforeElement);
    }
    return hr;
}

} // namespace jobfile
