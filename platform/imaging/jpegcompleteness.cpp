#include "imaging/jpegcompleteness.h"


namespace qyvImage {
namespace {

constexpr unsigned char kMarker = 0xFF;
constexpr unsigned char kStartOfImage = 0xD8;
constexpr unsigned char kEndOfImage = 0xD9;
constexpr unsigned char kStartOfScan = 0xDA;

unsigned char At(const QByteArray& bytes, int at)
{
    return static_cast<unsigned char>(bytes[at]);
}

// Markers that stand alone, without a length: the restart markers and TEM.
bool StandsAlone(unsigned char marker)
{
    return (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01;
}

} // namespace

bool IsJpegCutShort(const QByteArray& bytes)
{
    const int size = bytes.size();
    if (size < 2 || At(bytes, 0) != kMarker || At(bytes, 1) != kStartOfImage)
        return false;
    int at = 2;
    for (;;) {
        if (at >= size)
            return true;
        if (At(bytes, at) != kMarker)
            // Not a segment where one must start: damaged, not short; the decoder says so.
            return false;
        while (at < size && At(bytes, at) == kMarker)
            ++at;
        if (at >= size)
            return true;
        const unsigned char marker = At(bytes, at++);
        if (marker == kEndOfImage)
            return false;
        if (StandsAlone(marker))
            continue;
        if (at + 2 > size)
            return true;
        const int length = (int(At(bytes, at)) << 8) | At(bytes, at + 1);
        if (at + length > size)
            return true;
        at += length;
        if (marker == kStartOfScan)
            return bytes.indexOf(QByteArray("\xFF\xD9", 2), at) < 0;
    }
}

} // namespace qyvImage
