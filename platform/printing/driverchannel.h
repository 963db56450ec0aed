#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace printing {

// The private escape through which the program talks to its own printer driver.
constexpr std::int32_t kOwnDriverEscape = 0x7F00;

// The tag that heads every escape record sent to the program's own driver.
using DriverTag = std::array<std::uint8_t, 16>;
const DriverTag& OwnDriverTag();

// The way to a printer's driver for escapes. No queue of the system answers the program's
// escape, so the printers have none that succeeds; a driver that does plugs in here.
class DriverChannel {
public:
    virtual ~DriverChannel() = default;
    // Sends input as escape number escape and fills output with up to outputSize bytes of the
    // answer: above 0 when the driver took the escape, 0 when it does not know it, below 0
    // on failure.
    virtual int Escape(std::int32_t escape, const QByteArray& input, int outputSize, QByteArray* output) = 0;
};

// Whether the channel leads to the program's own driver: it answers the handshake (command 0
// and the tag) with the tag's bytes in reverse order.
bool IsOwnPrinterDriver(DriverChannel& channel);

// Opens the way to the driver of the queue named; none where the driver takes no escapes, as
// with every queue of the system until a driver that does installs its opener here.
using DriverChannelOpener = std::function<std::unique_ptr<DriverChannel>(const QString& printerName)>;
// Returns the opener replaced; an empty one leaves every queue without a channel.
DriverChannelOpener SetDriverChannelOpener(DriverChannelOpener opener);
std::unique_ptr<DriverChannel> OpenDriverChannel(const QString& printerName);

} // namespace printing
