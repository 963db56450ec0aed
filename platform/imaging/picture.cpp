/*
 * Holds a picture either as its file bytes, to be decoded when needed, or as pixels in the
 * engine's layout. Read takes size and depth from the header where the format's reader allows it;
 * Pixels later decodes once, under a lock, into a SharedDecode. Operations that change the picture
 * end in ReplacePixels, which drops the file bytes and the shared decode. They assign their result
 * last, so a failure leaves size, depth and content as they were.
 */
#include "imaging/picture_p.h"

#include "imaging/decodebuffers.h"
#include "imaging/pixellayout_p.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>
#include <utility>

namespace qyvImage::detail {
namespace {

// A reader over the bytes, which are shared, not copied.
class ByteReader {
public:
    explicit ByteReader(const QByteArray& bytes)
    {
        m_buffer.setData(bytes);
        m_buffer.open(QIODevice::ReadOnly);
        m_reader.setDevice(&m_buffer);
        // Pixels are kept as stored; turning them is the callers' business.
        m_reader.setAutoTransform(false);
    }
    QImageReader& reader() { return m_reader; }

private:
    // Declared before the reader so that it is destroyed after it; the reader keeps a pointer to
    // this buffer.
    QBuffer m_buffer;
    QImageReader m_reader;
};

} // namespace

// Fills a local picture and moves it out at the end, so *picture is untouched on failure. A bits
// of 0 keeps the depth the file has.
HRESULT Picture::Read(const QByteArray& bytes, int bits, Picture* picture)
{
    ByteReader source(bytes);
    QImageReader& reader = source.reader();
    if (!reader.canRead())
        return E_CANNOT_OPEN_IMAGE_FILE;
    Picture read;
    read.m_original = bytes;
    // Putting off the decode needs size and format without pixels, and scaled decoding for the
    // resizes. Readers lacking any of these are decoded at once in the other branch.
    if (reader.supportsOption(QImageIOHandler::ScaledSize) && reader.supportsOption(QImageIOHandler::Size)
        && reader.supportsOption(QImageIOHandler::ImageFormat)) {
        read.m_size = reader.size();
        const QImage::Format format = reader.imageFormat();
        if (read.m_size.isEmpty() || format == QImage::Format_Invalid)
            return E_CANNOT_OPEN_IMAGE_FILE;
        read.m_bits = NaturalBits(format);
        read.m_shared = std::make_shared<SharedDecode>();
        read.m_decodesReduced = reader.format() == "jpeg";
    } else {
        QImage decoded;
        if (!reader.read(&decoded) || decoded.isNull())
            return E_CANNOT_OPEN_IMAGE_FILE;
        read.m_size = decoded.size();
        read.m_bits = NaturalBits(decoded);
        read.m_pixels = ToEngineLayout(decoded, read.m_bits);
        if (read.m_pixels.isNull())
            return E_OUTOFMEMORY;
    }
    // Another depth ends the delay: a 24-bit JPEG asked for at 8 bits is decoded in full right
    // here.
    if (bits != 0 && bits != read.m_bits) {
        const HRESULT hr = read.Convert(bits);
        if (FAILED(hr))
            return hr;
    }
    *picture = std::move(read);
    return S_OK;
}

// Searches a file of several images for the first one of exactly the given size. Unlike Read, it
// decodes at once and keeps no file bytes.
HRESULT Picture::ReadOfSize(const QByteArray& bytes, QSize size, int bits, Picture* picture)
{
    ByteReader source(bytes);
    QImageReader& reader = source.reader();
    // A reader that cannot tell its count answers 0; the first image is still tried.
    const int count = std::max(reader.imageCount(), 1);
    for (int index = 0; index < count; ++index) {
        if (index > 0 && !reader.jumpToImage(index))
            break;
        // Only the header is looked at here, so images of other sizes are not decoded.
        if (reader.size() != size)
            continue;
        QImage decoded;
        if (!reader.read(&decoded) || decoded.isNull())
            return E_CANNOT_OPEN_IMAGE_FILE;
        const QImage pixels = ToEngineLayout(decoded, bits);
        if (pixels.isNull())
            return E_OUTOFMEMORY;
        Picture read;
        read.ReplacePixels(pixels);
        *picture = std::move(read);
        return S_OK;
    }
    return E_CANNOT_OPEN_IMAGE_FILE;
}

// Decodes the file bytes afresh without changing the picture; an invalid scaledSize, such as
// QSize(), means full size.
HRESULT Picture::Decode(QSize scaledSize, QImage* pixels) const
{
    ByteReader source(m_original);
    QImageReader& reader = source.reader();
    QImage decoded;
    if (scaledSize.isValid())
        reader.setScaledSize(scaledSize);
    else
        // The readers decode into a given image of the size and format they make.
        decoded = ReusedDecodeBuffer(m_size, reader.imageFormat());
    if (!reader.read(&decoded) || decoded.isNull())
        return E_CANNOT_OPEN_IMAGE_FILE;
    // A reader may return a size other than the one asked for; callers rely on getting exactly
    // scaledSize.
    if (scaledSize.isValid() && decoded.size() != scaledSize)
        decoded = decoded.scaled(scaledSize, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    *pixels = ToEngineLayout(decoded, m_bits);
    return pixels->isNull() ? E_OUTOFMEMORY : S_OK;
}

HRESULT Picture::Pixels(QImage* pixels)
{
    if (IsEmpty())
        return E_UNEXPECTED;
    if (m_pixels.isNull()) {
        // Only a picture whose decoding was put off is without pixels.
        if (!m_shared)
            return E_UNEXPECTED;
        // The lock is held through the decode, so a second picture with the same SharedDecode
        // waits and then takes the finished pixels. After a failure they stay null, and the next
        // call tries again.
        const std::lock_guard hold(m_shared->lock);
        if (m_shared->pixels.isNull()) {
            const HRESULT hr = Decode(QSize(), &m_shared->pixels);
            if (FAILED(hr))
                return hr;
        }
        m_pixels = m_shared->pixels;
    }
    *pixels = m_pixels;
    return S_OK;
}

// Size and depth are taken from the new pixels, so the three cannot disagree. Resetting m_shared
// lets go of this picture's hold; others that share the decode keep it. The resolution is left
// alone.
void Picture::ReplacePixels(const QImage& pixels)
{
    m_pixels = pixels;
    m_size = pixels.size();
    m_bits = NaturalBits(pixels);
    m_original.clear();
    m_shared.reset();
}

void Picture::TurnResolution()
{
    if (m_resolution)
        m_resolution->transpose();
}

HRESULT Picture::Convert(int bits)
{
    QImage pixels;
    const HRESULT hr = Pixels(&pixels);
    if (FAILED(hr))
        return hr;
    const QImage converted = ToEngineLayout(pixels, bits);
    if (converted.isNull())
        return E_OUTOFMEMORY;
    ReplacePixels(converted);
    return S_OK;
}

// The fast, rough resize: an undecoded picture is decoded straight to the target size, so
// full-size pixels need not be held. Resize is the smooth counterpart.
HRESULT Picture::ResizeDraft(QSize size, int bits)
{
    if (IsEmpty())
        return E_UNEXPECTED;
    // With size and depth both unchanged, nothing is decoded and the file bytes are kept.
    if (size == m_size)
        return bits == 0 || bits == m_bits ? S_OK : Convert(bits);
    QImage resized;
    if (m_pixels.isNull()) {
        const HRESULT hr = Decode(size, &resized);
        if (FAILED(hr))
            return hr;
    } else {
        resized = m_pixels.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    resized = ToEngineLayout(resized, bits == 0 ? m_bits : bits);
    if (resized.isNull())
        return E_OUTOFMEMORY;
    ReplacePixels(resized);
    return S_OK;
}

HRESULT Picture::PixelsForResize(QSize size, QImage* pixels)
{
    if (!m_pixels.isNull() || !m_shared || !m_decodesReduced)
        return Pixels(pixels);
    // The largest of the decoder's reductions that is still at least as large as size: the
    // decoder reduces in the frequency domain, without aliasing, so the smooth scaling
    // after it gives the picture the full decode would, at a fraction of the work and memory.
    QSize reduced = m_size;
    // Tried from the strongest reduction down. For 4000 × 3000 shrunk to 600 × 400, an eighth is
    // 500 × 375 and too small, so a quarter, 1000 × 750, is taken.
    for (const int scale : {8, 4, 2}) {
        const QSize candidate(m_size.width() / scale, m_size.height() / scale);
        if (candidate.width() >= size.width() && candidate.height() >= size.height()) {
            reduced = candidate;
            break;
        }
    }
    // No reduction fits, as when enlarging, so the full decode is used and shared through Pixels.
    if (reduced == m_size)
        return Pixels(pixels);
    {
        // A full decode already made for another holder costs nothing to use. The lock is released
        // before the reduced decode below, whose result is not stored in m_shared because it suits
        // just this target size.
        const std::lock_guard hold(m_shared->lock);
        if (!m_shared->pixels.isNull()) {
            *pixels = m_shared->pixels;
            return S_OK;
        }
    }
    return Decode(reduced, pixels);
}

HRESULT Picture::Resize(QSize size, int bits)
{
    if (IsEmpty())
        return E_UNEXPECTED;
    if (size == m_size)
        return bits == 0 || bits == m_bits ? S_OK : Convert(bits);
    QImage pixels;
    const HRESULT hr = PixelsForResize(size, &pixels);
    if (FAILED(hr))
        return hr;
    // m_bits still holds the old depth here, since ReplacePixels runs afterwards. The layout is
    // applied after scaling because smooth scaling may return another format.
    const QImage resized
        = ToEngineLayout(pixels.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), bits == 0 ? m_bits : bits);
    if (resized.isNull())
        return E_OUTOFMEMORY;
    ReplacePixels(resized);
    return S_OK;
}

} // namespace qyvImage::detail
