/*
 * Derives text keys for bitmaps from MD5 digests. CalcBitmapKey digests pixel lines through
 * CBmpCalcKey and turns to the saved bytes only when that fails, while CalcJobFileBitmapKey uses
 * the saved bytes alone. The two encode and report failure differently, so their keys are not
 * interchangeable.
 */
#include "document/subjects/bitmapkey.h"

#include "com/errorinfo.h"
#include "foundation/archive/base64.h"
#include "foundation/archive/md5.h"
#include "foundation/archive/memorystreams.h"
#include "foundation/archive/objectid.h"
#include "imaging/rasterline.h"
#include "storage/comptr.h"

#include <array>
#include <cstdint>

// Its two properties are 1 and 5; it only reads the lines.
CBmpCalcKey::CBmpCalcKey(MD5Context& digest)
    : BitmapProcess(1, 5, qyvImage::kLineReadOnly)
    , m_digest(&digest)
{
}

HRESULT CBmpCalcKey::ProcessLine(std::int32_t /*line*/, std::uint8_t* raster)
{
    if (!raster)
        return E_POINTER;
    m_digest->Update(qyvImage::RasterLinePixels(raster), qyvImage::RasterLineByteCount(raster));
    m_lineSeen = true;
    return S_OK;
}

bool AddBitmapLines(MD5Context& digest, qyvImage::IImage* bitmap)
{
    if (!bitmap)
        return false;
    ComPtr<CBmpCalcKey> process;
    // Attach takes over the reference the object starts with; the private destructor rules out a
    // local variable here.
    process.Attach(new CBmpCalcKey(digest));
    // A run that succeeds without delivering a line counts as failed; otherwise all such bitmaps
    // would share the digest of no data.
    return SUCCEEDED(bitmap->Process(process.Get(), qyvImage::kProcessRasterLines)) && process->LineSeen();
}

std::string CalcBitmapKey(qyvImage::IImage* bitmap)
{
    if (!bitmap)
        return {};
    MD5Context digest;
    // On failure this digest is dropped, so lines added before the engine failed do not reach the
    // fallback key.
    if (AddBitmapLines(digest, bitmap)) {
        std::array<std::uint8_t, 16> result{};
        digest.Final(result);
        return EncodeDigest(result);
    }
    ComPtr<qyvImage::IBitmapPersist> persist;
    ComPtr<CMD5_IStream> stream;
    stream.Attach(new CMD5_IStream);
    // The || stops at a failed query, so persist is used only once it is set.
    if (FAILED(bitmap->QueryInterface(qyvImage::IID_IBitmapPersist, reinterpret_cast<void**>(persist.ReleaseAndGetAddressOf())))
        || FAILED(persist->SaveToStream(stream.Get(), qyvImage::kFormatAsIs, 0, -1)))
        return {};
    return EncodeDigest(MD5OfByteArray(stream->GetBytes()));
}

std::string CalcJobFileBitmapKey(qyvImage::IImage* image)
{
    if (!image)
        return {};
    ComPtr<qyvImage::IBitmapPersist> persist;
    HRESULT hr = image->QueryInterface(qyvImage::IID_IBitmapPersist, reinterpret_cast<void**>(persist.ReleaseAndGetAddressOf()));
    ComPtr<CMD5_IStream> stream;
    stream.Attach(new CMD5_IStream);
    if (SUCCEEDED(hr))
        hr = persist->SaveToStream(stream.Get(), qyvImage::kFormatAsIs, 0, 0);
    if (FAILED(hr))
        ThrowComError(hr);
    return GuidToBase64Text(MD5OfByteArray(stream->GetBytes()));
}
