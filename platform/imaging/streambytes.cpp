/*
 * Moves bytes between a COM stream and a byte array in chunks of at most 64 KB, going on after
 * short reads and writes.
 */
#include "imaging/streambytes.h"

#include <algorithm>
#include <limits>

namespace qyvImage {
namespace {

constexpr ULONG kChunkBytes = 65536;

} // namespace

HRESULT ReadToEnd(IStream* stream, QByteArray* bytes)
{
    QByteArray read;
    for (;;) {
        const int at = read.size();
        // Tested before growing, so that the int sum below cannot overflow.
        if (at > std::numeric_limits<int>::max() - int(kChunkBytes))
            return E_OUTOFMEMORY;
        read.resize(at + int(kChunkBytes));
        ULONG got = 0;
        const HRESULT hr = stream->Read(read.data() + at, kChunkBytes, &got);
        if (FAILED(hr))
            return hr;
        read.resize(at + int(got));
        // A short read is not the end; only a read of zero bytes is.
        if (got == 0)
            break;
    }
    *bytes = read;
    return S_OK;
}

HRESULT WriteAll(IStream* stream, const QByteArray& bytes)
{
    for (int at = 0; at < bytes.size();) {
        const ULONG chunk = ULONG(std::min<qsizetype>(bytes.size() - at, kChunkBytes));
        ULONG written = 0;
        const HRESULT hr = stream->Write(bytes.constData() + at, chunk, &written);
        if (FAILED(hr))
            return hr;
        // Without this a stream that accepts nothing would keep the loop going forever.
        if (written == 0)
            return STG_E_MEDIUMFULL;
        at += int(written);
    }
    return S_OK;
}

} // namespace qyvImage
