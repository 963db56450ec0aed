#include "imaging/encoder_p.h"

#include "imaging/interfaces.h"
#include "imaging/pixellayout_p.h"

#include <QBuffer>
#include <QImageWriter>

#include <algorithm>

namespace qyvImage::detail {
namespace {

struct SaveFormat {
    int code;
    const char* writer;  // the Qt image writer's format name
    bool keepsOriginal;  // the loaded bytes stand for the picture while they still apply
    bool ownDepth;       // the bit-depth argument is not used
    bool usesQuality;
};

constexpr SaveFormat kSaveFormats[] = {
    {kFormatJpeg, "jpeg", false, false, true},
    {kFormatLossless, "png", false, false, false},
    {kFormatAsIs, "png", true, true, false},
    {kFormatTiff, "tiff", false, false, false},
};

const SaveFormat* FindSaveFormat(int code)
{
    const auto found = std::find_if(std::begin(kSaveFormats), std::end(kSaveFormats),
                                    [code](const SaveFormat& format) { return format.code == code; });
    return found == std::end(kSaveFormats) ? nullptr : found;
}

// What a JPEG save without a quality of its own gets.
constexpr int kStandardJpegQuality = 90;
// The PNG writer's quality for a middle zlib level: a lossless save is the same picture at any
// level, and a draft is written for every image imported, where the writer's default level
// takes two to three times as long for a file about a tenth smaller.
constexpr int kPngQuality = 50;

} // namespace

int JpegQuality(int argument)
{
    // The argument is one above the JPEG quality, so that 0 can stand for "none given".
    if (argument <= 0)
        return kStandardJpegQuality;
    return std::min(argument - 1, 100);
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
    QImage pixels;
    const HRESULT hr = picture.Pixels(&pixels);
    if (FAILED(hr))
        return hr;
    int depth = save->ownDepth || bits == 0 ? picture.Bits() : bits;
    if (save->code == kFormatJpeg && depth == kBitsAlpha)
        depth = kBitsColour;
    const QImage written = ToEngineLayout(pixels, depth);
    if (written.isNull())
        return E_OUTOFMEMORY;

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

} // namespace qyvImage::detail
