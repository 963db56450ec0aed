#include "imaging/encoder_p.h"

#include "imaging/interfaces.h"
#include "imaging/magickwriter_p.h"
#include "imaging/pixellayout_p.h"

#include <stb_image_write.h>

#include <QBuffer>
#include <QImageWriter>
#include <QSaveFile>

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>

namespace qyvImage::detail {
namespace {

struct SaveFormat {
    int code;
    const char* writer;  // the Qt image writer's format name; null for a writer of our own
    const char* magick;  // GraphicsMagick's name of the type it writes for us; null for none
    bool keepsOriginal;  // the loaded bytes stand for the picture while they still apply
    bool ownDepth;       // the bit-depth argument is not used
    bool usesQuality;
};

constexpr SaveFormat kSaveFormats[] = {
    {kFormatJpeg, "jpeg", nullptr, false, false, true},
    {kFormatLossless, "png", nullptr, false, false, false},
    {kFormatAsIs, "png", nullptr, true, true, false},
    {kFormatTiff, "tiff", nullptr, false, false, false},
    {kFormatBmp, "bmp", nullptr, false, false, false},
    {kFormatTarga, nullptr, nullptr, false, false, false},
    {kFormatPcx, nullptr, "PCX", false, false, false},
    {kFormatPict, nullptr, "PICT", false, false, false},
};

const SaveFormat* FindSaveFormat(int code)
{
    const auto found = std::find_if(std::begin(kSaveFormats), std::end(kSaveFormats),
                                    [code](const SaveFormat& format) { return format.code == code; });
    return found == std::end(kSaveFormats) ? nullptr : found;
}

// The reader's name of the kind our own TARGA writer writes.
constexpr char kTargaKind[] = "tga";

// What a JPEG save without a quality of its own gets.
constexpr int kStandardJpegQuality = 90;
// The PNG writer's quality for a middle zlib level: a lossless save is the same picture at any
// level, and a draft is written for every image imported, where the writer's default level
// takes two to three times as long for a file about a tenth smaller.
constexpr int kPngQuality = 50;

// The JPEG quality of each quality level, lowest level first; the standard level is the one
// a save without a quality of its own gets.
constexpr std::array<int, 5> kJpegQualityOfLevel = {50, 75, kStandardJpegQuality, 95, 100};

void AppendBytes(void* context, void* data, int size)
{
    static_cast<QByteArray*>(context)->append(static_cast<const char*>(data), size);
}

// No Qt plug-in writes TARGA files, so stb's writer does. Many readers (Qt's among them)
// take only uncompressed true-colour files, so the run-length packing is switched off and a
// grey picture is written in colour.
HRESULT EncodeTarga(const QImage& pixels, QByteArray* bytes)
{
    static std::once_flag unpacked;
    std::call_once(unpacked, [] { stbi_write_tga_with_rle = 0; });

    const bool alpha = pixels.hasAlphaChannel();
    const int components = alpha ? 4 : 3;
    const QImage::Format packed = alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888;
    const QImage source = pixels.convertToFormat(packed);
    if (source.isNull())
        return E_OUTOFMEMORY;
    // stb takes rows without the padding a QImage may keep at each row's end.
    const qsizetype rowBytes = qsizetype(source.width()) * components;
    QByteArray rows(rowBytes * source.height(), Qt::Uninitialized);
    for (int y = 0; y < source.height(); ++y)
        std::copy_n(reinterpret_cast<const char*>(source.constScanLine(y)), rowBytes, rows.data() + y * rowBytes);
    QByteArray encoded;
    if (!stbi_write_tga_to_func(&AppendBytes, &encoded, source.width(), source.height(), components, rows.constData()))
        return E_FAIL;
    // The footer of a version 2 file without extension or developer areas (both offsets 0):
    // some readers, Qt's among them, take no file without it.
    encoded.append(8, '\0');
    encoded.append("TRUEVISION-XFILE.", 18);
    *bytes = encoded;
    return S_OK;
}

} // namespace

int JpegQuality(int argument)
{
    // The argument is one above the JPEG quality, so that 0 can stand for "none given".
    if (argument <= 0)
        return kStandardJpegQuality;
    return std::min(argument - 1, 100);
}

int DotsPerMetre(int dotsPerInch)
{
    return int(std::lround(dotsPerInch / 0.0254));
}

HRESULT SaveBytesToFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return STG_E_ACCESSDENIED;
    if (file.write(bytes) != bytes.size() || !file.commit())
        return STG_E_WRITEFAULT;
    return S_OK;
}

HRESULT PixelsAtDepth(Picture& picture, int depth, QImage* pixels)
{
    QImage decoded;
    const HRESULT hr = picture.Pixels(&decoded);
    if (FAILED(hr))
        return hr;
    *pixels = ToEngineLayout(decoded, depth);
    return pixels->isNull() ? E_OUTOFMEMORY : S_OK;
}

HRESULT LosslessPixels(Picture& picture, QImage* pixels)
{
    if (picture.IsEmpty())
        return E_UNEXPECTED;
    if (const HRESULT hr = PixelsAtDepth(picture, picture.Bits(), pixels); FAILED(hr))
        return hr;
    if (const std::optional<QSize>& dpi = picture.Resolution()) {
        // The caller owns what it is given: setting the resolution copies pixels still shared
        // with the picture, which a lossless save would have written anyway.
        pixels->setDotsPerMeterX(DotsPerMetre(dpi->width()));
        pixels->setDotsPerMeterY(DotsPerMetre(dpi->height()));
    }
    return S_OK;
}

HRESULT Encode(Picture& picture, int format, int bits, int quality, QByteArray* bytes)
{
    const SaveFormat* save = FindSaveFormat(format);
    if (!save || !IsBitDepthArgument(bits))
        return E_INVALIDARG;
    if (picture.IsEmpty())
        return E_UNEXPECTED;
    if (save->keepsOriginal && !picture.Original().isEmpty()) {
        *bytes = picture.Original();
        return S_OK;
    }
    int depth = save->ownDepth || bits == 0 ? picture.Bits() : bits;
    // The types that keep no alpha get the picture composed onto white.
    if ((save->code == kFormatJpeg || save->magick) && depth == kBitsAlpha)
        depth = kBitsColour;
    QImage converted;
    if (const HRESULT hr = PixelsAtDepth(picture, depth, &converted); FAILED(hr))
        return hr;
    QImage written = converted;
    if (const std::optional<QSize>& dpi = picture.Resolution()) {
        // The resolution is the image's own, and the pixels are mostly shared with the
        // picture: setting it on them would copy every pixel first. A second image over the
        // same memory, which the writer only reads, takes it instead.
        written = QImage(const_cast<uchar*>(converted.constBits()), converted.width(), converted.height(),
                         converted.bytesPerLine(), converted.format());
        written.setDotsPerMeterX(DotsPerMetre(dpi->width()));
        written.setDotsPerMeterY(DotsPerMetre(dpi->height()));
    }
    if (save->magick)
        return EncodeWithMagick(written, save->magick, bytes);
    if (!save->writer)
        return EncodeTarga(written, bytes);

    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, save->writer);
    if (save->usesQuality)
        writer.setQuality(JpegQuality(quality));
    else if (qstrcmp(save->writer, "png") == 0)
        writer.setQuality(kPngQuality);
    if (!writer.write(written))
        return E_FAIL;
    buffer.close();
    *bytes = encoded;
    return S_OK;
}

int SaveFormatOfFileKind(const QByteArray& kind)
{
    if (kind == kTargaKind)
        return kFormatTarga;
    for (const SaveFormat& format : kSaveFormats) {
        if (!format.keepsOriginal && format.writer && kind == format.writer)
            return format.code;
    }
    return 0;
}

} // namespace qyvImage::detail

namespace qyvImage {

std::int32_t JpegQualityArgumentOfLevel(std::int32_t level)
{
    const auto last = std::int32_t(detail::kJpegQualityOfLevel.size()) - 1;
    return detail::kJpegQualityOfLevel[std::size_t(std::clamp(level, std::int32_t(0), last))] + 1;
}

} // namespace qyvImage
