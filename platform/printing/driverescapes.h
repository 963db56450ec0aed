#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace printing {

class DriverChannel;

// What the program tells its own printer driver over the channel only that driver answers:
// every record opens with the command and the driver's tag; numbers are little-endian.

// The most cut positions the driver takes in each of the two directions.
struct CutCapabilities {
    std::uint32_t maximumAcross = 0;
    std::uint32_t maximumAlong = 0;
};
// Command 64; none when the driver does not answer.
std::optional<CutCapabilities> QueryCutCapabilities(DriverChannel& channel);

// Command 65: the cut positions of the page to come, in micrometres, running in direction
// kind (1 or 2; any other sends them as neither).
bool SendCutPositions(DriverChannel& channel, std::int32_t kind, const std::vector<std::uint32_t>& positions);

// Command 48: whether the driver prints a text on the back of the paper.
bool QueryBackprintSupport(DriverChannel& channel);
// Command 49: the text for the back of the page to come, in Windows-1252.
bool SendBackprintText(DriverChannel& channel, const QString& text);

// A position in inches as the driver takes it: micrometres, rounded.
std::uint32_t CutPositionMicrometres(double inches);

} // namespace printing
