#include "imaging/jpegrecode.h"

#include "imaging/encoder_p.h"
#include "imaging/imaginglog.h"

#include <QByteArray>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <limits>
#include <new>

#include <jpeglib.h>
#include <jerror.h>

namespace qyvImage {
namespace {

// The most rows handed from the decoder to the encoder at a time: the decoder gives what it
// has ready, never more than a band of a block row at the most common sampling.
constexpr JDIMENSION kBandRows = 16;

// libjpeg reports a failure by calling error_exit, which must not return: it jumps back to
// the recoding, which gives up. Both codecs report through one manager, so that a warning of
// either is counted.
struct Errors {
    jpeg_error_mgr manager;
    std::jmp_buf back;
};

[[noreturn]] void JumpBack(j_common_ptr codec)
{
    std::longjmp(reinterpret_cast<Errors*>(codec->err)->back, 1);
}

void LogMessage(j_common_ptr codec)
{
    char text[JMSG_LENGTH_MAX];
    (*codec->err->format_message)(codec, text);
    // Not a warning of the export: the whole-picture way decodes the file again and reports.
    qCDebug(lcImaging) << "banded JPEG recoding gives up:" << text;
}

// The encoder writes into a byte array that doubles whenever it is full.
struct ByteDestination {
    jpeg_destination_mgr manager;
    QByteArray* bytes;
};

void StartBytes(j_compress_ptr) {}

boolean GrowBytes(j_compress_ptr codec)
{
    auto* destination = reinterpret_cast<ByteDestination*>(codec->dest);
    QByteArray& bytes = *destination->bytes;
    const int used = bytes.size();
    bool grown = used <= std::numeric_limits<int>::max() / 2;
    if (grown) {
        try {
            bytes.resize(used * 2);
        } catch (const std::bad_alloc&) {
            grown = false;
        }
    }
    if (!grown) {
        codec->err->msg_code = JERR_OUT_OF_MEMORY;
        (*codec->err->error_exit)(reinterpret_cast<j_common_ptr>(codec));
    }
    destination->manager.next_output_byte = reinterpret_cast<JOCTET*>(bytes.data()) + used;
    destination->manager.free_in_buffer = std::size_t(bytes.size() - used);
    return TRUE;
}

void EndBytes(j_compress_ptr codec)
{
    auto* destination = reinterpret_cast<ByteDestination*>(codec->dest);
    destination->bytes->resize(destination->bytes->size() - int(destination->manager.free_in_buffer));
}

// The JFIF density the Qt writer records for a picture's resolution, which it holds in dots
// per metre: in dots per inch or per centimetre, whichever comes nearer to a whole number
// (centimetres on a tie), so that the file says what a whole-picture save says.
struct Density {
    UINT8 unit;
    UINT16 value;
};

double RoundedHalfUp(double value)
{
    return std::floor(value + 0.5);
}

Density DensityOf(int dotsPerInch)
{
    const int perMetre = detail::DotsPerMetre(dotsPerInch);
    const double perInch = perMetre * 2.54 / 100.;
    const double perCentimetre = perMetre / 100.;
    const double inchError = std::abs(perInch - RoundedHalfUp(perInch));
    const double centimetreError = std::abs(perCentimetre - RoundedHalfUp(perCentimetre)) * 2.54;
    if (inchError < centimetreError)
        return {1, UINT16(int(RoundedHalfUp(perInch)))};
    return {2, UINT16((perMetre + 50) / 100)};
}

// The two codecs of one recoding, made empty so that destroying them is safe whatever state
// a failure left them in.
struct Codecs {
    Codecs() = default;
    ~Codecs()
    {
        jpeg_destroy_compress(&output);
        jpeg_destroy_decompress(&input);
    }
    Codecs(const Codecs&) = delete;
    Codecs& operator=(const Codecs&) = delete;

    Errors errors{};
    jpeg_decompress_struct input{};
    jpeg_compress_struct output{};
    ByteDestination destination{};
};

// The source's pixels encoded again into encoded. Between the jump target and the return,
// nothing with a destructor is made: a jump back skips whatever lies between.
bool RecodeBytes(Codecs& codecs, const QByteArray& source, int quality, Density density, QByteArray& encoded)
{
    if (setjmp(codecs.errors.back) != 0)
        return false;
    codecs.input.err = jpeg_std_error(&codecs.errors.manager);
    codecs.errors.manager.error_exit = &JumpBack;
    codecs.errors.manager.output_message = &LogMessage;
    jpeg_create_decompress(&codecs.input);
    codecs.output.err = &codecs.errors.manager;
    jpeg_create_compress(&codecs.output);

    jpeg_mem_src(&codecs.input, reinterpret_cast<const unsigned char*>(source.constData()),
                 static_cast<unsigned long>(source.size()));
    if (jpeg_read_header(&codecs.input, TRUE) != JPEG_HEADER_OK)
        return false;
    // Other colour models (CMYK, YCCK, RGB) are turned into the picture's colours by the
    // whole-picture reader in ways of its own.
    const J_COLOR_SPACE model = codecs.input.jpeg_color_space;
    if (model != JCS_YCbCr && model != JCS_GRAYSCALE)
        return false;
    // A grey picture is saved at 24 bits as colour, each grey level in all three channels,
    // which is what the decoder's grey-to-RGB output gives.
    codecs.input.out_color_space = JCS_RGB;
    jpeg_start_decompress(&codecs.input);

    jpeg_compress_struct& output = codecs.output;
    output.image_width = codecs.input.output_width;
    output.image_height = codecs.input.output_height;
    output.input_components = 3;
    output.in_color_space = JCS_RGB;
    jpeg_set_defaults(&output);
    output.density_unit = density.unit;
    output.X_density = density.value;
    output.Y_density = density.value;
    jpeg_set_quality(&output, quality, TRUE);
    codecs.destination.bytes = &encoded;
    codecs.destination.manager.init_destination = &StartBytes;
    codecs.destination.manager.empty_output_buffer = &GrowBytes;
    codecs.destination.manager.term_destination = &EndBytes;
    codecs.destination.manager.next_output_byte = reinterpret_cast<JOCTET*>(encoded.data());
    codecs.destination.manager.free_in_buffer = std::size_t(encoded.size());
    output.dest = &codecs.destination.manager;
    jpeg_start_compress(&output, TRUE);

    // The band's rows belong to the decoder's memory, which goes with it on any way out.
    const JSAMPARRAY rows = (*codecs.input.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&codecs.input), JPOOL_IMAGE,
                                                              codecs.input.output_width * 3, kBandRows);
    while (codecs.input.output_scanline < codecs.input.output_height) {
        const JDIMENSION read = jpeg_read_scanlines(&codecs.input, rows, kBandRows);
        if (read == 0 || jpeg_write_scanlines(&output, rows, read) != read)
            return false;
    }
    jpeg_finish_compress(&output);
    jpeg_finish_decompress(&codecs.input);
    // A warned decode (a damaged or cut file) is left to the whole-picture way, which
    // reports it as it always has.
    return codecs.errors.manager.num_warnings == 0;
}

} // namespace

bool RecodeJpegFile(const QString& source, const QString& target, std::int32_t quality, std::int32_t dotsPerInch)
{
    if (dotsPerInch < 1)
        return false;
    QFile file(source);
    // Another kind of file is not read through for nothing: a JPEG file starts with its
    // start-of-image marker.
    if (!file.open(QIODevice::ReadOnly) || file.peek(2) != QByteArray("\xFF\xD8", 2))
        return false;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError || bytes.isEmpty())
        return false;
    // Compressed again at a like quality, the picture takes about as many bytes as it came in.
    QByteArray encoded(std::max(bytes.size(), 1 << 16), Qt::Uninitialized);
    {
        Codecs codecs;
        if (!RecodeBytes(codecs, bytes, detail::JpegQuality(quality), DensityOf(dotsPerInch), encoded))
            return false;
    }
    const HRESULT hr = detail::SaveBytesToFile(target, encoded);
    if (FAILED(hr)) {
        qCDebug(lcImaging) << "banded JPEG recoding could not write" << target << Qt::hex << hr;
        return false;
    }
    return true;
}

} // namespace qyvImage
