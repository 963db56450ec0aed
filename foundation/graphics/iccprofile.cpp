/*
 * Reads an ICC profile through a caller's reader, hands its header and tags to a handler, and
 * decodes text found in tags. ReadIccProfile takes the header, the tag count and the tag table in
 * that order, then WalkTags offers each entry to the handler and reads only those it wants. An
 * answer from the handler that means neither go on nor skip ends the reading and becomes the
 * result. The text functions work on bytes already in memory and can be called on their own.
 */
#include "foundation/graphics/iccprofile.h"

#include <QtEndian>

#include <cstring>

namespace {

using namespace qyv;

constexpr std::uint32_t kHeaderSize = 128;
constexpr std::uint32_t kTagCountOffset = 128;
constexpr std::uint32_t kTagTableOffset = 132;
constexpr std::uint32_t kTagEntrySize = 12;
// Limits the table to 5000 * 12 = 60000 bytes, so the size computed from the count cannot
// overflow.
constexpr std::uint32_t kMaxTagCount = 5000;
// Limits the buffer made for one tag; it is checked only for tags the handler wants, so a larger
// one may still be skipped.
constexpr std::uint32_t kMaxTagSize = 0x7FFFF;
constexpr std::uint32_t kMinTagSize = 8;

// Packs four letters as the file stores them: "desc" gives 0x64657363, the number Big32 reads from
// those bytes. Being constexpr, it can serve as a case label.
constexpr std::uint32_t Signature(const char (&name)[5])
{
    return static_cast<std::uint32_t>(static_cast<std::uint8_t>(name[0])) << 24
        | static_cast<std::uint32_t>(static_cast<std::uint8_t>(name[1])) << 16
        | static_cast<std::uint32_t>(static_cast<std::uint8_t>(name[2])) << 8
        | static_cast<std::uint32_t>(static_cast<std::uint8_t>(name[3]));
}

std::uint32_t Big32(const std::uint8_t* p) { return qFromBigEndian<quint32>(p); }
std::uint16_t Big16(const std::uint8_t* p) { return qFromBigEndian<quint16>(p); }

// Converts in place, so it must run once per field: on a little-endian machine a second run would
// swap the bytes back.
template <typename T> void ToHostOrder(std::uint8_t* header, std::uint32_t offset)
{
    qToUnaligned(qFromBigEndian<T>(header + offset), header + offset);
}

// ICC.1 section 7.2: the numbers of the header; bytes 84 to 127 (profile id and reserved)
// are bytes.
void HeaderToHostOrder(std::uint8_t* header)
{
    for (std::uint32_t offset : {0, 4, 8, 12, 16, 20, 36, 40, 44, 48, 52, 64, 68, 72, 76, 80})
        ToHostOrder<quint32>(header, offset);
    for (std::uint32_t offset = 24; offset <= 34; offset += 2)
        ToHostOrder<quint16>(header, offset);
    ToHostOrder<quint64>(header, 56);
}

// size bytes at the offset: the reader's own memory or, when it asks for one, the buffer.
int ReadBlock(iccReader& reader, std::uint32_t offset, std::uint32_t size, std::vector<std::uint8_t>& buffer,
              const std::uint8_t*& bytes)
{
    // The null pointer invites the reader to offer its own memory. When the buffer is used
    // instead, the bytes last only until that buffer is filled again.
    void* data = nullptr;
    int result = reader.Read(offset, &data, size);
    if (result == IccNeedBuffer) {
        buffer.resize(size);
        data = buffer.data();
        result = reader.Read(offset, &data, size);
    }
    if (result != IccOk)
        return result;
    if (!data)
        return IccReadError;
    bytes = static_cast<const std::uint8_t*>(data);
    return IccOk;
}

int WalkTags(iccReader& reader, bool hostOrder, std::uint32_t profileSize, const std::uint8_t* table,
             std::uint32_t count, iccReadFn& handler)
{
    std::vector<std::uint8_t> buffer;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint8_t* entry = table + i * kTagEntrySize;
        const std::uint32_t offset = Big32(entry + 4);
        const std::uint32_t size = Big32(entry + 8);
        // Subtracting avoids the overflow that offset + size could have. In a profile of 1000
        // bytes, a tag at 900 may have 100 bytes but not 101.
        if (offset >= profileSize || size > profileSize - offset || offset % 4 != 0 || size < kMinTagSize)
            return IccBadData;
        std::uint32_t signature = 0;
        // Without host order the handler gets the file's four bytes as they lie in memory, so on a
        // little-endian machine "desc" arrives as 0x63736564.
        if (hostOrder)
            signature = Big32(entry);
        else
            std::memcpy(&signature, entry, sizeof signature);

        // The first call, with null bytes, only asks whether the tag is wanted; the second
        // delivers its content. A skipped tag is never read.
        const int wanted = handler.Tag(signature, nullptr, size);
        if (wanted == IccSkipTag)
            continue;
        if (wanted != IccOk)
            return wanted;
        if (size > kMaxTagSize)
            return IccBadData;

        const std::uint8_t* bytes = nullptr;
        if (const int result = ReadBlock(reader, offset, size, buffer, bytes); result != IccOk)
            return result;
        const int answer = handler.Tag(signature, bytes, size);
        if (answer != IccOk && answer != IccSkipTag)
            return answer;
    }
    return IccOk;
}

int ReadDescription(const std::uint8_t* tag, std::uint32_t size, IccText& text)
{
    // ICC.1:2001-04 section 6.5.17, textDescriptionType. Positions are 64-bit so that no
    // count can wrap them.
    if (size < 23)
        return IccBadData;
    // The count n includes the closing zero. The fixed fields take 23 bytes: 12 before the text,
    // then language (4), Unicode count (4), script code (2) and script count (1). For "sRGB" n is
    // 5, so the language lies at 17, the Unicode count at 21 and, with no Unicode text, the script
    // code at 25; at least 28 bytes are needed.
    const std::uint64_t n = Big32(tag + 8);
    if (n + 23 > size)
        return IccBadData;
    if (n > 0 && tag[12 + n - 1] != 0)
        return IccBadData;
    // Points into the tag and copies nothing, so the tag's bytes must outlive the text. A failure
    // further down leaves this part filled in, so the result must be checked.
    text.ascii = reinterpret_cast<const char*>(tag + 12);
    text.asciiLength = n > 0 ? static_cast<std::uint32_t>(n - 1) : 0;

    const std::uint32_t language = Big32(tag + 12 + n);
    const std::uint64_t m = Big32(tag + 16 + n);
    if (m & 0x80000000u)
        return IccBadData;
    if (n + 2 * m + 23 > size)
        return IccBadData;
    if (m > 0) {
        const std::uint8_t* last = tag + 20 + n + 2 * (m - 1);
        if (last[0] != 0 || last[1] != 0)
            return IccBadData;
        // The length counts 16-bit units without the closing zero, and the units stay in the
        // file's big-endian order.
        text.unicode.push_back({language, 0, static_cast<std::uint32_t>(m - 1), tag + 20 + n});
    }

    const std::uint64_t script = 20 + n + 2 * m;
    text.scriptCode = Big16(tag + script);
    const std::uint64_t k = tag[script + 2];
    if (script + 3 + k > size)
        return IccBadData;
    if (k > 0) {
        text.script = reinterpret_cast<const char*>(tag + script + 3);
        // Here the closing zero is optional: "ab" gives length 2 with or without it.
        text.scriptLength = static_cast<std::uint32_t>(text.script[k - 1] == '\0' ? k - 1 : k);
    }
    return IccOk;
}

} // namespace

int ReadIccProfile(iccReader& reader, unsigned flags, iccReadFn& handler)
{
    std::uint8_t header[kHeaderSize];
    void* headerData = header;
    const int headerRead = reader.Read(0, &headerData, kHeaderSize);
    // A source that cannot supply even the header is reported as not being a profile, not as a
    // read failure.
    if (headerRead == IccReadError)
        return IccNotAProfile;
    if (headerRead != IccOk)
        return headerRead;
    // This check and the profile size below read the file's byte order, so both must come before
    // the header is converted.
    if (std::memcmp(header + 36, "acsp", 4) != 0)
        return IccNotAProfile;
    const std::uint32_t profileSize = Big32(header);
    const bool hostOrder = (flags & IccHostByteOrder) != 0;
    if (hostOrder)
        HeaderToHostOrder(header);
    if (const int answer = handler.Header(header); answer != IccOk)
        return answer;

    std::uint8_t countBytes[4];
    void* countData = countBytes;
    if (const int result = reader.Read(kTagCountOffset, &countData, sizeof countBytes); result != IccOk)
        return result;
    const std::uint32_t count = Big32(countBytes);
    if (count > kMaxTagCount)
        return IccBadData;
    if (count == 0)
        return IccOk;

    // Separate from the tag buffer in WalkTags, since the table must stay intact while tags are
    // read.
    std::vector<std::uint8_t> tableBuffer;
    const std::uint8_t* table = nullptr;
    if (const int result = ReadBlock(reader, kTagTableOffset, count * kTagEntrySize, tableBuffer, table);
        result != IccOk)
        return result;
    return WalkTags(reader, hostOrder, profileSize, table, count, handler);
}

int ReadIccTextTag(const std::uint8_t* tag, std::uint32_t size, IccText& text)
{
    text = IccText();
    if (size < 8)
        return IccBadData;
    switch (Big32(tag)) {
    case Signature("text"): {
        text.ascii = reinterpret_cast<const char*>(tag + 8);
        // The first 8 bytes are not text. A tag of 13 bytes holding "sRGB" and a zero gives 13 - 8
        // = 5, then 4; a tag of 8 bytes gives an empty text.
        text.asciiLength = size - 8;
        if (text.asciiLength > 0 && text.ascii[text.asciiLength - 1] == '\0')
            --text.asciiLength;
        return IccOk;
    }
    case Signature("desc"):
        return ReadDescription(tag, size, text);
    default:
        // "mluc", the multi-localised type of version 4, is not read either.
        return IccUnsupported;
    }
}

// The count is in 16-bit units, not bytes. Units without a byte-order mark are taken as
// big-endian, the order of ICC data, and a leading mark is left out of the result.
QString DecodeUtf16Text(const void* units, std::uint32_t count)
{
    if (count == 0)
        return QString();
    const auto* bytes = static_cast<const std::uint8_t*>(units);
    // Read as unaligned because the text may start at an odd address, as after a 5-byte ASCII text
    // in a description tag.
    const auto first = qFromUnaligned<quint16>(bytes);
    QString text;
    if (first == 0xFEFF) {
        text.reserve(static_cast<int>(count - 1));
        for (std::uint32_t i = 1; i < count; ++i)
            text.append(QChar(qFromUnaligned<quint16>(bytes + 2 * i)));
        return text;
    }
    // A big-endian byte-order mark reads as 0xFFFE in host order.
    const std::uint32_t start = first == 0xFFFE ? 1 : 0;
    text.reserve(static_cast<int>(count - start));
    for (std::uint32_t i = start; i < count; ++i)
        text.append(QChar(qFromBigEndian<quint16>(bytes + 2 * i)));
    return text;
}
