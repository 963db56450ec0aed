#pragma once

#include "document/jobfile/jobfilestorage.h"
#include "document/jobfile/thedocumentqzh.h"
#include "storage/comptr.h"
#include "storage/interfaces.h"

#include <cstddef>
#include <vector>

// Every stream below the storage read once, whole: what reading a storage's bytes costs, to
// set the parsing of them against. Gives the number of bytes read.
inline std::size_t ReadAllBytes(IStorage* storage)
{
    std::size_t total = 0;
    std::vector<STATSTG> elements;
    jobfile::Elements(storage, elements);
    for (const STATSTG& element : elements) {
        if (element.type == STGTY_STORAGE) {
            ComPtr<IStorage> child;
            storage->OpenStorage(element.pwcsName.c_str(), STGM_SHARE_EXCLUSIVE | STGM_READ, child.ReleaseAndGetAddressOf());
            total += child ? ReadAllBytes(child.Get()) : 0;
            continue;
        }
        ComPtr<IStream> stream;
        storage->OpenStream(element.pwcsName.c_str(), STGM_SHARE_EXCLUSIVE | STGM_READ, stream.ReleaseAndGetAddressOf());
        std::vector<char> bytes(static_cast<std::size_t>(element.cbSize.QuadPart));
        ULONG read = 0;
        if (stream && !bytes.empty())
            stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read);
        total += read;
    }
    return total;
}

// The open job's "@Details" storage opened, its bytes read once whole, and let go again: the
// details reader opens that storage for itself, which it cannot while another holds it.
// Gives the number of bytes read.
inline std::size_t ReadDetailsStorageBytes(CTheDocumentQZH& job)
{
    const ComPtr<IStorage> details = job.OpenStorage(job.GetRootStorage(), QStringLiteral("@Details"), false);
    return ReadAllBytes(details.Get());
}
