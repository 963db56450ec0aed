/*
 * Holds the single opener that makes channels to printer drivers and tells the program's own
 * driver by a handshake. OpenDriverChannel goes through whatever SetDriverChannelOpener last
 * installed and gives null while there is none.
 */
#include "printing/driverchannel.h"

#include <algorithm>
#include <utility>

namespace printing {
namespace {

DriverChannelOpener& InstalledOpener()
{
    static DriverChannelOpener opener;
    return opener;
}

} // namespace

const DriverTag& OwnDriverTag()
{
    static constexpr DriverTag tag = {0x42, 0x72, 0x65, 0x76, 0x61, 0x6E, 0x74, 0x6F,
                                      0x9E, 0x3C, 0x51, 0xD7, 0x08, 0xA4, 0x6B, 0xF2};
    return tag;
}

bool IsOwnPrinterDriver(DriverChannel& channel)
{
    const DriverTag& tag = OwnDriverTag();
    // Command 0, little-endian, then the tag.
    QByteArray handshake(4, '\0');
    handshake.append(reinterpret_cast<const char*>(tag.data()), int(tag.size()));
    QByteArray answer;
    // A driver can take the escape and still answer too briefly, so the length must match exactly
    // before the comparison below reads that many bytes.
    if (channel.Escape(kOwnDriverEscape, handshake, int(tag.size()), &answer) < 1 || answer.size() != int(tag.size()))
        return false;
    return std::equal(tag.rbegin(), tag.rend(), reinterpret_cast<const std::uint8_t*>(answer.constData()));
}

DriverChannelOpener SetDriverChannelOpener(DriverChannelOpener opener)
{
    // The former opener is handed back so that a caller can reinstall it later.
    return std::exchange(InstalledOpener(), std::move(opener));
}

std::unique_ptr<DriverChannel> OpenDriverChannel(const QString& printerName)
{
    const DriverChannelOpener& opener = InstalledOpener();
    return opener ? opener(printerName) : nullptr;
}

} // namespace printing
