/*
 * Converts metafile bytes to SVG text, choosing one of two library converters by looking at the
 * header. Whatever is not recognised as an enhanced metafile goes to the Windows metafile reader,
 * which then accepts or refuses it. Both paths log a warning and return an empty array on failure,
 * and both copy the library's output into a QByteArray before its buffer is freed. Nothing is kept
 * between calls.
 */
#include "designengine/metafilesvg_p.h"

#include "designengine/designenginelog.h"

#include <emf2svg.h>
#include <libwmf/api.h>
#include <libwmf/svg.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace designEngine {
namespace {

// An enhanced metafile has record type 1 at offset 0 and its signature at offset 40. Both are four
// bytes, so 40 + 4 = 44 bytes is the least that can be tested; shorter input counts as not
// enhanced.
bool IsEnhanced(const QByteArray& bytes)
{
    constexpr std::uint32_t kEnhancedSignature = 0x464D4520;
    std::uint32_t type = 0;
    std::uint32_t signature = 0;
    if (bytes.size() < 44)
        return false;
    std::memcpy(&type, bytes.constData(), sizeof type);
    std::memcpy(&signature, bytes.constData() + 40, sizeof signature);
    return type == 1 && signature == kEnhancedSignature;
}

QByteArray EnhancedToSvg(const QByteArray& metafile)
{
    // The converter takes its input as writable text; it gets a copy of its own.
    QByteArray input = metafile;
    // The options keep only a pointer to this array, so it has to live until the converter
    // returns.
    char nameSpace[] = "";
    generatorOptions options {};
    options.nameSpace = nameSpace;
    options.emfplus = true;
    options.svgDelimiter = true;
    char* out = nullptr;
    std::size_t length = 0;
    // Calling data() on the non-const copy detaches it from the shared bytes, so nothing written
    // there reaches the caller's array.
    const int done = emf2svg(input.data(), static_cast<std::size_t>(input.size()), &out, &length, &options);
    // Takes over the malloc'ed output before the checks, so it is freed on the failure return as
    // well.
    const std::unique_ptr<char, decltype(&std::free)> owned(out, &std::free);
    if (!done || !out || length == 0) {
        qCWarning(lcDesignEngine) << "an enhanced metafile cannot be read for drawing";
        return {};
    }
    return QByteArray(out, static_cast<int>(length));
}

// Destroys the reader on every way out of WindowsToSvg; a null api is passed over.
struct WmfApi {
    wmfAPI* api = nullptr;
    ~WmfApi()
    {
        if (api)
            wmf_api_destroy(api);
    }
};

QByteArray WindowsToSvg(const QByteArray& metafile)
{
    wmfAPI_Options options {};
    options.function = wmf_svg_function;
    WmfApi holder;
    const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
    if (wmf_api_create(&holder.api, flags, &options) != wmf_E_None) {
        qCWarning(lcDesignEngine) << "the Windows metafile reader cannot start";
        return {};
    }
    wmfAPI* api = holder.api;
    // The reader only reads its input.
    QByteArray input = metafile;
    wmfD_Rect bounds {};
    unsigned int width = 0;
    unsigned int height = 0;
    // The order matters: the scan needs the opened input and yields the bounds, and the display
    // size depends on the scan. At 96 dots per inch a drawing two inches wide gives a width of
    // 192. A side of 0 is refused.
    if (wmf_mem_open(api, reinterpret_cast<unsigned char*>(input.data()), input.size()) != wmf_E_None
        || wmf_scan(api, 0, &bounds) != wmf_E_None || wmf_display_size(api, &width, &height, 96, 96) != wmf_E_None
        || width == 0 || height == 0) {
        qCWarning(lcDesignEngine) << "a Windows metafile cannot be read for drawing";
        return {};
    }
    // The SVG device writes to this stream while playing, so stream, bounds and size must be set
    // before wmf_play.
    wmf_svg_t* device = WMF_SVG_GetData(api);
    device->out = wmf_stream_create(api, nullptr);
    device->bbox = bounds;
    device->width = width;
    device->height = height;
    // The result is only looked at after the stream, its text and the input have been released, so
    // a failed playback cleans up too.
    const wmf_error_t played = wmf_play(api, 0, &bounds);
    char* text = nullptr;
    unsigned long length = 0;
    wmf_stream_destroy(api, device->out, &text, &length);
    QByteArray svg = text && length ? QByteArray(text, static_cast<int>(length)) : QByteArray();
    // The stream's memory came from the reader's allocator.
    if (text)
        wmf_free(api, text);
    wmf_mem_close(api);
    if (played != wmf_E_None || svg.isEmpty()) {
        qCWarning(lcDesignEngine) << "a Windows metafile cannot be drawn";
        return {};
    }
    return svg;
}

} // namespace

QByteArray MetafileToSvg(const QByteArray& metafile)
{
    return IsEnhanced(metafile) ? EnhancedToSvg(metafile) : WindowsToSvg(metafile);
}

} // namespace designEngine
