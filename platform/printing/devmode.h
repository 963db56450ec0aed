#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace printing {

// Which fields of a printer-settings block are set.
constexpr std::uint32_t DM_ORIENTATION = 0x00000001;
constexpr std::uint32_t DM_PAPERSIZE = 0x00000002;
constexpr std::uint32_t DM_PAPERLENGTH = 0x00000004;
constexpr std::uint32_t DM_PAPERWIDTH = 0x00000008;
constexpr std::uint32_t DM_COPIES = 0x00000100;
constexpr std::uint32_t DM_PRINTQUALITY = 0x00000400;
constexpr std::uint32_t DM_FORMNAME = 0x00010000;

constexpr std::int16_t DMORIENT_PORTRAIT = 1;
constexpr std::int16_t DMORIENT_LANDSCAPE = 2;

// A paper that has no standard number of its own is numbered from here on.
constexpr std::int16_t kFirstOwnPaperSize = 256;

// The settings of one printer queue as the program stores them: the fields the program reads
// and sets, and the queue's own options as the driver's extra bytes. The stored block is a
// format of this program's own, so that a block from another system is recognised and
// refused rather than read as settings.
struct DevMode {
    std::uint32_t fields = 0;
    std::int16_t orientation = DMORIENT_PORTRAIT;
    // A standard paper number, or one from kFirstOwnPaperSize up.
    std::int16_t paperSize = 0;
    // The paper's extent in 0.1 mm.
    std::int16_t paperLength = 0;
    std::int16_t paperWidth = 0;
    std::int16_t copies = 1;
    std::int16_t printQuality = 0;
    QString formName;
    // The queue's options, "name=value" lines in UTF-8.
    QByteArray driverExtra;

    friend bool operator==(const DevMode&, const DevMode&) = default;
};

// The stored block, little-endian: u16 version 1, u32 fields, six i16 (orientation, paper
// size, length, width, copies, quality), u16 count and that many UTF-16 units of the form
// name, u32 count and that many driver-extra bytes, and nothing after.
QByteArray WriteDevMode(const DevMode& devMode);
// The settings of a stored block; none, with a log line, for a damaged block or one of
// another form.
std::optional<DevMode> ReadDevMode(const QByteArray& bytes);

} // namespace printing
