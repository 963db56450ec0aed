#include "printing/devmode.h"

#include "printing/printinglog.h"

#include <QDataStream>
#include <QIODevice>

namespace printing {
namespace {

constexpr std::uint16_t kVersion = 1;

} // namespace

QByteArray WriteDevMode(const DevMode& devMode)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << kVersion << devMode.fields << devMode.orientation << devMode.paperSize << devMode.paperLength
        << devMode.paperWidth << devMode.copies << devMode.printQuality;
    out << std::uint16_t(devMode.formName.size());
    for (const QChar unit : devMode.formName)
        out << std::uint16_t(unit.unicode());
    out << std::uint32_t(devMode.driverExtra.size());
    out.writeRawData(devMode.driverExtra.constData(), devMode.driverExtra.size());
    return bytes;
}

std::optional<DevMode> ReadDevMode(const QByteArray& bytes)
{
    QDataStream in(bytes);
    in.setByteOrder(QDataStream::LittleEndian);
    std::uint16_t version = 0;
    in >> version;
    if (in.status() != QDataStream::Ok || version != kVersion) {
        qCWarning(lcPrinting, "Printer settings of another form (%d bytes) are not used", int(bytes.size()));
        return std::nullopt;
    }
    DevMode devMode;
    in >> devMode.fields >> devMode.orientation >> devMode.paperSize >> devMode.paperLength >> devMode.paperWidth
        >> devMode.copies >> devMode.printQuality;
    std::uint16_t nameLength = 0;
    in >> nameLength;
    for (std::uint16_t n = 0; n < nameLength && in.status() == QDataStream::Ok; ++n) {
        std::uint16_t unit = 0;
        in >> unit;
        devMode.formName.append(QChar(unit));
    }
    std::uint32_t extraLength = 0;
    in >> extraLength;
    // The length is checked against what is left before anything is allocated for it.
    const qint64 left = bytes.size() - in.device()->pos();
    if (in.status() != QDataStream::Ok || extraLength != left) {
        qCWarning(lcPrinting, "Damaged printer settings (%d bytes) are not used", int(bytes.size()));
        return std::nullopt;
    }
    devMode.driverExtra = bytes.right(int(extraLength));
    return devMode;
}

} // namespace printing
