/*
 * Builds the binary records for the program's own driver and sends them through a DriverChannel. A
 * record starts with a 20-byte head of command and tag, then come the command's own fields.
 * Queries ask for an answer, while the setters report only whether the record was taken. The
 * channel is used as given: IsOwnPrinterDriver is what tells whether it leads to that driver.
 */
#include "printing/driverescapes.h"

#include "codepage/codepage.h"
#include "printing/driverchannel.h"
#include "printing/printinglog.h"

#include <QByteArray>
#include <QtEndian>

#include <cmath>

namespace printing {
namespace {

constexpr std::uint32_t kQueryCutCapabilities = 64;
constexpr std::uint32_t kSetCutPositions = 65;
constexpr std::uint32_t kQueryBackprint = 48;
constexpr std::uint32_t kSetBackprint = 49;
// The record version of the cut commands.
constexpr std::uint32_t kCutRecordVersion = 1;
constexpr int kCutCapabilitiesAnswer = 16;
constexpr int kBackprintAnswer = 4;

// The byte order is fixed whatever the host's: 65 goes out as 41 00 00 00 in hex.
void AppendU32(QByteArray& record, std::uint32_t value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    record.append(bytes, 4);
}

QByteArray Record(std::uint32_t command)
{
    QByteArray record;
    AppendU32(record, command);
    const DriverTag& tag = OwnDriverTag();
    record.append(reinterpret_cast<const char*>(tag.data()), int(tag.size()));
    return record;
}

// A result of 0, an escape the driver does not know, gives false without a log line; only a
// negative one is logged.
bool Send(DriverChannel& channel, const QByteArray& record, const char* what)
{
    QByteArray none;
    const int result = channel.Escape(kOwnDriverEscape, record, 0, &none);
    if (result < 0)
        qCWarning(lcPrinting, "The printer driver failed to take the %s", what);
    return result > 0;
}

} // namespace

std::optional<CutCapabilities> QueryCutCapabilities(DriverChannel& channel)
{
    QByteArray record = Record(kQueryCutCapabilities);
    AppendU32(record, kCutRecordVersion);
    QByteArray answer;
    if (channel.Escape(kOwnDriverEscape, record, kCutCapabilitiesAnswer, &answer) < 1
        || answer.size() != kCutCapabilitiesAnswer)
        return std::nullopt;
    // The limits are the third and fourth words of the answer; the first two are not read.
    const auto* bytes = reinterpret_cast<const uchar*>(answer.constData());
    return CutCapabilities{qFromLittleEndian<std::uint32_t>(bytes + 8), qFromLittleEndian<std::uint32_t>(bytes + 12)};
}

bool SendCutPositions(DriverChannel& channel, std::int32_t kind, const std::vector<std::uint32_t>& positions)
{
    QByteArray record = Record(kSetCutPositions);
    AppendU32(record, kCutRecordVersion);
    const auto count = std::uint32_t(positions.size());
    // The counts tell the direction: three positions of kind 2 give 0 and 3, then the positions
    // and the closing word, 48 bytes with the head.
    AppendU32(record, kind == 1 ? count : 0);
    AppendU32(record, kind == 2 ? count : 0);
    for (const std::uint32_t position : positions)
        AppendU32(record, position);
    // The driver reads a closing word that carries nothing.
    AppendU32(record, 0);
    return Send(channel, record, "cut positions");
}

bool QueryBackprintSupport(DriverChannel& channel)
{
    QByteArray answer;
    // The return value alone decides; the answer's bytes are not looked at.
    return channel.Escape(kOwnDriverEscape, Record(kQueryBackprint), kBackprintAnswer, &answer) > 0;
}

bool SendBackprintText(DriverChannel& channel, const QString& text)
{
    QByteArray record = Record(kSetBackprint);
    const std::string ansi = codepage::ToAnsi(text);
    record.append(ansi.data(), int(ansi.size()));
    // The record has no length field for the text, so a zero byte ends it.
    record.append('\0');
    return Send(channel, record, "backprint text");
}

std::uint32_t CutPositionMicrometres(double inches)
{
    // Adding a half before the fraction is cut off rounds to the nearest: 0.3333 inches is
    // 8465.82, becomes 8466.32 and gives 8466. Negative positions become 0, as converting them to
    // an unsigned number would be undefined.
    const double micrometres = inches * 25400.0 + 0.5;
    return micrometres <= 0.0 ? 0u : std::uint32_t(micrometres);
}

} // namespace printing
