/*
 * Reads and writes the stream that identifies a template file. The fixed fields come first, then
 * up to four optional texts whose presence follows from the version alone; kOptionalTexts drives
 * the version choice, the reading and the writing. ReadDesignHeader and WriteDesignHeader must go
 * through the fields in the same order, since the stream carries no field names.
 */
#include "document/templates/designheader.h"

#include "document/templates/designstore.h"
#include "foundation/archive/archivestream.h"
#include "foundation/errors/myexception.h"
#include "storage/comptr.h"
#include "storage/interfaces.h"
#include "storage/storagetypes.h"

#include <array>
#include <cstring>

namespace {

constexpr std::array<char, 5> kMagic{'@', 'v', 'q', 't', '@'};
constexpr std::uint16_t kVersionBase = 0x0100;
constexpr std::uint16_t kVersionPriceCode = 0x0110;
constexpr std::uint16_t kVersionSizeCode = 0x0120;
constexpr std::uint16_t kVersionItemTags = 0x0130;
constexpr std::uint16_t kVersionDefaultItem = 0x0140;
// The optional texts in file order, each with the first version that holds it.
struct OptionalText {
    std::uint16_t version;
    QString DesignHeader::*text;
};
// Rows must stay in rising version order: DesignHeaderVersionFor keeps the last match, and the
// texts are stored in this order.
const std::array<OptionalText, 4> kOptionalTexts{{
    {kVersionPriceCode, &DesignHeader::priceCode},
    {kVersionSizeCode, &DesignHeader::sizeCode},
    {kVersionItemTags, &DesignHeader::itemTags},
    {kVersionDefaultItem, &DesignHeader::defaultItem},
}};

// Magic, version and the first byte of the kind: anything shorter holds no header.
constexpr std::uint64_t kShortestHeader = 7;

// The line is that of the failed test, so the exception points there and not here. The empty
// header returned otherwise has kind -1, which OpenDesignTemplate checks.
DesignHeader NotATemplate(bool strict, int line)
{
    if (strict)
        throw CMyException(E_FILE_INVALID, "E_FILE_INVALID", "designfile", line);
    return {};
}

// The id in the byte order GUIDs are stored in: three little-endian fields, then eight bytes.
void ReadGuid(Archive& archive, QUuid& id)
{
    std::uint32_t data1 = 0;
    std::uint16_t data2 = 0;
    std::uint16_t data3 = 0;
    std::array<std::uint8_t, 8> data4{};
    // Read field by field, 4 + 2 + 2 + 8 = 16 bytes, so the stored form does not depend on how
    // QUuid lies in memory.
    archive.Read32(data1);
    archive.Read16(data2);
    archive.Read16(data3);
    for (std::uint8_t& byte : data4)
        archive.Read8(byte);
    id = QUuid(data1, data2, data3, data4[0], data4[1], data4[2], data4[3], data4[4], data4[5], data4[6], data4[7]);
}

void WriteGuid(Archive& archive, const QUuid& id)
{
    archive.Write32(std::uint32_t(id.data1));
    archive.Write16(std::uint16_t(id.data2));
    archive.Write16(std::uint16_t(id.data3));
    for (const unsigned char byte : id.data4)
        archive.Write8(std::uint8_t(byte));
}

} // namespace

// With only itemTags filled the result is 0x0130; with sizeCode filled as well it is still 0x0130,
// because the later row overwrites the earlier one.
std::uint16_t DesignHeaderVersionFor(const DesignHeader& header)
{
    std::uint16_t version = kVersionBase;
    for (const OptionalText& optional : kOptionalTexts) {
        if (!(header.*optional.text).isEmpty())
            version = optional.version;
    }
    return version;
}

DesignHeader ReadDesignHeader(IStorage* storage, bool strict)
{
    if (!storage)
        throw CMyException(E_POINTER, "E_POINTER", "designfile", __LINE__);
    ComPtr<IStream> stream;
    HRESULT hr = storage->OpenStream(u"@Header", STGM_READ | STGM_SHARE_EXCLUSIVE, stream.ReleaseAndGetAddressOf());
    if (hr == STG_E_FILEALREADYEXISTS || hr == STG_E_INVALIDHEADER)
        return NotATemplate(strict, __LINE__);
    if (FAILED(hr))
        throw CMyException(hr, "hr", "designfile", __LINE__, QStringList{QStringLiteral("@Header")});
    STATSTG stat{};
    hr = stream->Stat(&stat, STATFLAG_NONAME);
    if (FAILED(hr))
        throw CMyException(hr, "hr", "designfile", __LINE__);
    if (stat.cbSize.QuadPart < kShortestHeader)
        return NotATemplate(strict, __LINE__);

    ArchiveStream archive(stream.Get());
    std::array<char, 5> magic{};
    archive.Read(magic.data(), std::uint32_t(magic.size()));
    DesignHeader header;
    if (magic == kMagic)
        archive.Read16(header.version);
    // A wrong magic leaves the version at 0, so this one test refuses both a foreign stream and
    // another major: 0x0140 >> 8 is 1 and passes, 0x0200 >> 8 is 2 and does not.
    if ((header.version >> 8) != 1)
        return NotATemplate(strict, __LINE__);
    archive.Read32(header.kind);
    archive.Read32(header.flags);
    ReadGuid(archive, header.templateId);
    archive.Read32(header.saveCount);
    archive.ReadString(header.description);
    archive.ReadString(header.key);
    for (const OptionalText& optional : kOptionalTexts) {
        if (header.version >= optional.version)
            archive.ReadString(header.*optional.text);
    }
    return header;
}

void WriteDesignHeader(IStorage* storage, const DesignHeader& header)
{
    const ComPtr<IStream> stream = OpenDesignStreamForWriting(storage, u"@Header", false);
    // Worked out from the texts, not taken from header.version: a header read as 0x0140 whose
    // defaultItem is now empty goes out in a lower version.
    const std::uint16_t version = DesignHeaderVersionFor(header);
    ArchiveStream archive(stream.Get());
    archive.Write(kMagic.data(), std::uint32_t(kMagic.size()));
    archive.Write16(version);
    archive.Write32(header.kind);
    archive.Write32(header.flags);
    WriteGuid(archive, header.templateId);
    archive.Write32(header.saveCount);
    archive.WriteString(header.description);
    archive.WriteString(header.key);
    // Every text up to the version's last one is written, empty ones too.
    for (const OptionalText& optional : kOptionalTexts) {
        // Version 0x0130 writes three texts, with priceCode and sizeCode as empty strings if need
        // be, since the reader expects them at that version.
        if (version >= optional.version)
            archive.WriteString(header.*optional.text);
    }
}
