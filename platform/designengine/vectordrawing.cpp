/*
 * Keeps a Windows metafile as raw bytes and draws it by turning those bytes into SVG and the SVG
 * into pixels. The bytes come in from a file, whose header is checked, or from a stream, which is
 * taken as it is. Both loaders read into a local array and move it to m_bytes only at the end, so
 * a failed load changes nothing. Saving and drawing only read m_bytes, so drawing a metafile does
 * not alter what is saved.
 */
#include "designengine/vectordrawing.h"

#include "com/interfacetable.h"
#include "com/multiinterfaceobject.h"
#include "designengine/designenginelog.h"
#include "designengine/handout_p.h"
#include "designengine/metafilesvg_p.h"
#include "icm/painterdc.h"
#include "imaging/imagerender.h"
#include "storage/interfaces.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QSvgRenderer>

#include <cmath>

#include <cstring>

namespace {

constexpr ULONG kReadChunk = 0x4000;

// The copy through memcpy lets the offset be unaligned. The value comes out in the machine's own
// byte order, and the caller must have checked that offset + 4 bytes exist.
std::uint32_t Word32At(const QByteArray& bytes, int offset)
{
    std::uint32_t value = 0;
    std::memcpy(&value, bytes.constData() + offset, sizeof value);
    return value;
}

std::uint16_t Word16At(const QByteArray& bytes, int offset)
{
    std::uint16_t value = 0;
    std::memcpy(&value, bytes.constData() + offset, sizeof value);
    return value;
}

// A placeable metafile (its key first), a plain metafile header (type 1 or 2, a header of 9
// words, version 1 or 3) or an enhanced metafile header (record 1 with " EMF" at 40).
bool IsMetafile(const QByteArray& bytes)
{
    constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
    constexpr std::uint32_t kEnhancedSignature = 0x464D4520;
    if (bytes.size() >= 4 && Word32At(bytes, 0) == kPlaceableKey)
        return true;
    // The plain header is 9 words, hence 18 bytes. On a little-endian machine the opening bytes 01
    // 00 09 00 00 03 read as type 1, header size 9 and version 0x0300, which is accepted.
    if (bytes.size() >= 18) {
        const std::uint16_t type = Word16At(bytes, 0);
        const std::uint16_t version = Word16At(bytes, 4);
        if ((type == 1 || type == 2) && Word16At(bytes, 2) == 9 && (version == 0x0100 || version == 0x0300))
            return true;
    }
    // The last word read starts at offset 40 and takes 4 bytes, hence the minimum of 44.
    return bytes.size() >= 44 && Word32At(bytes, 0) == 1 && Word32At(bytes, 40) == kEnhancedSignature;
}

class CVectorDrawing final : public MultiInterfaceObject<IVectorDrawing, IVectorPersist, qyvImage::IDrawingRender> {
public:
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        // COM tells objects apart by their IUnknown pointer, so IUnknown must give the same
        // pointer whichever interface is asked; the IVectorDrawing base serves for that.
        IUnknown* identity = static_cast<IVectorDrawing*>(this);
        return FindInterface({{IID_IUnknown, identity},
                              {IID_IVectorDrawing, identity},
                              {IID_IVectorPersist, static_cast<IVectorPersist*>(this)},
                              {qyvImage::IID_IDrawingRender, static_cast<qyvImage::IDrawingRender*>(this)}},
                             riid, ppv);
    }

    HRESULT Draw(QPainter* dc, const QRectF& target) override
    {
        if (!dc)
            return E_POINTER;
        // Rounded up so that a partly covered pixel still gets drawn: a target of 10.2 by 5 makes
        // an image of 11 by 5. An empty target succeeds before the bytes are looked at.
        const QSize size(static_cast<int>(std::ceil(target.width())), static_cast<int>(std::ceil(target.height())));
        if (size.isEmpty())
            return S_OK;
        QSvgRenderer svg(designEngine::MetafileToSvg(m_bytes));
        if (!svg.isValid()) {
            qCWarning(lcDesignEngine) << "a vector drawing has nothing that can be drawn";
            return E_FAIL;
        }
        // Drawn into pixels first, so that the device context's colour matching applies to them
        // as to any image.
        QImage pixels(size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, and the drawing need not cover them all.
        pixels.fill(Qt::transparent);
        {
            // The inner block ends the painter before the pixels are used, so that nothing is
            // still painting on the image.
            QPainter painter(&pixels);
            svg.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
        }
        icm::DrawPixels(dc, target, pixels);
        return S_OK;
    }

    HRESULT LoadFromFile(const char16_t* path) override
    {
        if (!path)
            return E_POINTER;
        const QString name = QString::fromUtf16(path);
        // Tested before opening so that a missing file gets its own error; a folder counts as
        // missing too.
        if (!QFileInfo(name).isFile())
            return E_CANNOT_FIND_IMAGE_FILE;
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly))
            return E_CANNOT_OPEN_IMAGE_FILE;
        QByteArray bytes = file.readAll();
        // readAll returns what it got even when reading broke off, so the error state has to be
        // asked for separately.
        if (file.error() != QFileDevice::NoError || !IsMetafile(bytes))
            return E_CANNOT_OPEN_IMAGE_FILE;
        m_bytes = std::move(bytes);
        return S_OK;
    }

    HRESULT SaveToStream(IStream* stream, std::int32_t flags) override
    {
        if (!stream)
            return E_POINTER;
        if (flags != 0)
            return E_INVALIDARG;
        if (m_bytes.isEmpty())
            return S_OK;
        ULONG written = 0;
        const HRESULT hr = stream->Write(m_bytes.constData(), static_cast<ULONG>(m_bytes.size()), &written);
        if (FAILED(hr))
            return hr;
        // A stream can report success and still take fewer bytes, so the count decides.
        return written == static_cast<ULONG>(m_bytes.size()) ? S_OK : STG_E_MEDIUMFULL;
    }

    HRESULT LoadFromStream(IStream* stream, std::int32_t flags) override
    {
        if (!stream)
            return E_POINTER;
        if (flags != 0)
            return E_INVALIDARG;
        QByteArray bytes;
        char chunk[kReadChunk];
        // A short read does not end the loop, only one that gives no bytes. A stream of 0x5000
        // bytes is read as 0x4000, then 0x1000, then 0.
        for (;;) {
            ULONG read = 0;
            const HRESULT hr = stream->Read(chunk, kReadChunk, &read);
            if (FAILED(hr))
                return hr;
            if (read == 0)
                break;
            bytes.append(chunk, static_cast<int>(read));
        }
        m_bytes = std::move(bytes);
        return S_OK;
    }

private:
    ~CVectorDrawing() override = default;

    QByteArray m_bytes;
};

} // namespace

HRESULT CreateVectorDrawing(REFIID riid, void** ppv)
{
    return designEngine::CreateObject<CVectorDrawing>(riid, ppv);
}
