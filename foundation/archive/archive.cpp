/*
 * Stores counts, strings and byte arrays on top of the archive's basic reads, writes and seeks. A
 * string is a count followed by narrow bytes, or a marker, a second count and UTF-16 units; the
 * readers accept both forms and convert to the type the caller asked for. Short QString texts are
 * read in one step, other strings through ReadGrowing, and data that ends early raises EndOfFile.
 */
#include "foundation/archive/archive.h"

#include "codepage/codepage.h"
#include "foundation/archive/archivebytesleft_p.h"

#include <algorithm>
#include <array>
#include <limits>

namespace {

// Escapes of the count encoding: a byte of 0xFF says that a 16-bit value follows, in which 0xFFFE
// marks UTF-16 text and 0xFFFF says that a 32-bit count follows.
constexpr std::uint8_t kLongCount = 0xFF;
constexpr std::uint16_t kWideMarker = 0xFFFE;
constexpr std::uint16_t kHugeCount = 0xFFFF;
constexpr char16_t kByteOrderMark = 0xFEFF;
constexpr char16_t kSwappedByteOrderMark = 0xFFFE;

// Reads a stored run of elements a bounded chunk at a time, so that a corrupt count runs
// into the end of the data (EndOfFile) before it has claimed the memory it names.
template <typename Container>
void ReadGrowing(Archive& archive, Container& out, std::size_t elements, bool placed)
{
    using Element = typename Container::value_type;
    // A chunk is one mebibyte, so 524288 elements for char16_t; its byte count therefore fits the
    // 32 bits Read takes, however large the whole run is.
    constexpr std::size_t kChunkElements = (std::size_t{1} << 20) / sizeof(Element);
    out.clear();
    std::size_t done = 0;
    while (done < elements) {
        const std::size_t chunk = std::min(elements - done, kChunkElements);
        out.resize(static_cast<decltype(out.size())>(done + chunk));
        const auto bytes = static_cast<std::uint32_t>(chunk * sizeof(Element));
        if (archive.Read(out.data() + done, bytes) != bytes) {
            // The flag only chooses whether the exception carries a source position.
            if (placed)
                throw Archive::EndOfFile(__FILE__, __LINE__);
            throw Archive::EndOfFile();
        }
        done += chunk;
    }
}

bool IsAscii(const char16_t* units, std::size_t length)
{
    return std::all_of(units, units + length, [](char16_t unit) { return unit < 0x80; });
}

QString FromUtf16(const std::u16string& units)
{
    return QString::fromUtf16(units.data(), static_cast<int>(units.size()));
}

} // namespace

std::uint32_t archivedetail::BytesLeft(Archive& archive)
{
    // Measures by seeking to the end and then restores the position: at 100 of 250 bytes, 150 are
    // left and the way back is -150 from the end. When more than 2147483647 are left, the position
    // itself must be below that limit, because the end fits in 32 bits, so the seek from the
    // beginning can hold it.
    const std::uint32_t here = archive.Seek(0, Archive::Current);
    const std::uint32_t end = archive.Seek(0, Archive::End);
    const std::uint32_t left = end > here ? end - here : 0;
    // Seeks take a signed offset: whichever of the two distances fits it.
    constexpr auto kLongestStep = static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max());
    if (left <= kLongestStep)
        archive.Seek(-static_cast<std::int32_t>(left), Archive::End);
    else
        archive.Seek(static_cast<std::int32_t>(here), Archive::Begin);
    return left;
}

void Archive::Truncate()
{
    SetSize(Seek(0, Current));
}

void Archive::Clear()
{
    // The position goes back first, so that it does not lie beyond the new end when the size
    // becomes 0.
    Seek(0, Begin);
    SetSize(0);
}

void Archive::ReadExact(void* destination, std::uint32_t count)
{
    if (Read(destination, count) != count)
        throw EndOfFile();
}

std::uint16_t Archive::ReadWord()
{
    std::uint16_t word = 0;
    Read16(word);
    return word;
}

void Archive::WriteWord(std::uint16_t word)
{
    Write16(word);
}

// Gives -1 for the wide-text marker. A 32-bit count with its top bit set comes back negative, and
// ReadStringHeader casts it to unsigned again.
std::int32_t Archive::ReadCount()
{
    std::uint8_t byte = 0;
    Read8(byte);
    if (byte < kLongCount)
        return byte;
    std::uint16_t word = 0;
    Read16(word);
    if (word == kWideMarker)
        return -1;
    if (word != kHugeCount)
        return word;
    std::uint32_t count = 0;
    Read32(count);
    return static_cast<std::int32_t>(count);
}

void Archive::WriteCount(std::uint32_t count)
{
    // The limits keep the escapes unambiguous: 254 takes one byte, 255 takes three, and 65534
    // already needs the seven-byte form because its 16-bit value would read as the wide-text
    // marker.
    if (count < kLongCount) {
        Write8(static_cast<std::uint8_t>(count));
    } else if (count < kWideMarker) {
        Write8(kLongCount);
        Write16(static_cast<std::uint16_t>(count));
    } else {
        Write8(kLongCount);
        Write16(kHugeCount);
        Write32(count);
    }
}

bool Archive::ReadStringHeader(std::uint32_t& count)
{
    std::int32_t stored = ReadCount();
    const bool wide = stored == -1;
    // After the marker comes the real length, in the same count encoding.
    if (wide)
        stored = ReadCount();
    // The count is the stored u32 whatever its top bit says, and a second marker stands for
    // the largest count: a damaged record then runs into the end of the data (EndOfFile)
    // like any other string that is longer than what is left.
    count = static_cast<std::uint32_t>(stored);
    return wide;
}

void Archive::ReadString(std::string& text)
{
    std::uint32_t count = 0;
    if (ReadStringHeader(count)) {
        std::u16string units;
        ReadGrowing(*this, units, std::size_t{count}, true);
        text = codepage::ToAnsi(FromUtf16(units));
    } else {
        ReadGrowing(*this, text, std::size_t{count}, true);
    }
}

void Archive::ReadString(std::u16string& text)
{
    std::uint32_t count = 0;
    if (ReadStringHeader(count)) {
        ReadGrowing(*this, text, std::size_t{count}, true);
    } else {
        std::string bytes;
        ReadGrowing(*this, bytes, std::size_t{count}, true);
        text = codepage::FromAnsi(bytes).toStdU16String();
    }
}

void Archive::ReadString(QString& text)
{
    std::uint32_t count = 0;
    const bool wide = ReadStringHeader(count);
    // A direct reader that declines returns false before it has read anything, so the general path
    // below starts at the first byte of the text. Empty strings take that path too.
    if (wide ? ReadUtf16Direct(text, count) : ReadNarrowDirect(text, count))
        return;
    if (wide) {
        std::u16string units;
        ReadGrowing(*this, units, std::size_t{count}, false);
        text = FromUtf16(units);
    } else {
        std::string bytes;
        ReadGrowing(*this, bytes, std::size_t{count}, false);
        text = codepage::FromAnsi(bytes);
    }
}

bool Archive::ReadUtf16Direct(QString& text, std::uint32_t count)
{
    // The upper limit bounds what a damaged count can allocate before the read fails; zero is
    // refused because the mark check below looks at the first unit.
    if (count == 0 || count > kDirectUnits)
        return false;
    QString units(static_cast<int>(count), Qt::Uninitialized);
    const std::uint32_t bytes = count * sizeof(char16_t);
    if (Read(units.data(), bytes) != bytes)
        throw EndOfFile();
    // A leading byte-order mark in either order is Qt's to interpret, as it always has been.
    const char16_t first = units.at(0).unicode();
    if (first == kByteOrderMark || first == kSwappedByteOrderMark)
        text = QString::fromUtf16(reinterpret_cast<const char16_t*>(units.constData()), units.size());
    else
        text = std::move(units);
    return true;
}

bool Archive::ReadNarrowDirect(QString& text, std::uint32_t count)
{
    // Left uninitialised, as only the first count bytes are used, and those have been filled by
    // the time of the conversion.
    std::array<char, kDirectBytes> bytes;
    if (count == 0 || count > bytes.size())
        return false;
    if (Read(bytes.data(), count) != count)
        throw EndOfFile();
    text = codepage::FromAnsi(bytes.data(), count);
    return true;
}

void Archive::WriteString(const std::string& text)
{
    // The bytes go out unconverted; a 16-bit reader later takes them through codepage::FromAnsi.
    WriteCount(static_cast<std::uint32_t>(text.size()));
    Write(text.data(), static_cast<std::uint32_t>(text.size()));
}

void Archive::WriteString(const std::u16string& text)
{
    if (IsAscii(text.data(), text.size()))
        WriteNarrowed(text.data(), text.size());
    else
        WriteUtf16(text.data(), text.size());
}

void Archive::WriteString(const QString& text)
{
    const auto* units = reinterpret_cast<const char16_t*>(text.utf16());
    const auto length = static_cast<std::size_t>(text.size());
    // "abc" becomes a count byte and three bytes, 4 in all; with one unit of 0x80 or above, three
    // units take 10: three for the marker, one for the count and six for the text.
    if (IsAscii(units, length))
        WriteNarrowed(units, length);
    else
        WriteUtf16(units, length);
}

void Archive::WriteUtf16(const char16_t* units, std::size_t length)
{
    Write8(kLongCount);
    Write16(kWideMarker);
    // The length counts 16-bit units, not bytes, which is what the readers multiply by the unit
    // size.
    WriteCount(static_cast<std::uint32_t>(length));
    Write(units, static_cast<std::uint32_t>(length * sizeof(char16_t)));
}

// Callers must have checked that the text is ASCII, since the cast keeps just the low byte of a
// unit. The text passes through a fixed buffer, so 600 units are written as 256, 256 and 88.
void Archive::WriteNarrowed(const char16_t* units, std::size_t length)
{
    WriteCount(static_cast<std::uint32_t>(length));
    std::array<char, 256> chunk;
    while (length > 0) {
        const std::size_t n = std::min(length, chunk.size());
        std::transform(units, units + n, chunk.begin(), [](char16_t unit) { return static_cast<char>(unit); });
        Write(chunk.data(), static_cast<std::uint32_t>(n));
        units += n;
        length -= n;
    }
}

void Archive::ReadByteArray(QByteArray& bytes)
{
    // Byte arrays carry a plain 32-bit length, not the count encoding of strings, so the two
    // formats cannot be read for one another.
    std::uint32_t length = 0;
    Read32(length);
    ReadByteRun(bytes, length);
}

// Reads a run whose length the caller already knows. The check on what is left seeks to the end
// and back, so the archive has to support seeking.
void Archive::ReadByteRun(QByteArray& bytes, std::uint32_t length)
{
    // A damaged length names more than the stream holds: it is found before anything is
    // allocated for it.
    if (length > static_cast<std::uint32_t>(std::numeric_limits<int>::max()) || length > archivedetail::BytesLeft(*this))
        throw EndOfFile(__FILE__, __LINE__);
    ReadGrowing(*this, bytes, length, false);
}

void Archive::WriteByteArray(const QByteArray& bytes)
{
    Write32(static_cast<std::uint32_t>(bytes.size()));
    Write(bytes.constData(), static_cast<std::uint32_t>(bytes.size()));
}
