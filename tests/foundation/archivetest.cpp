/*
 * Pins the byte format that ArchiveMemory uses for counts, strings, fixed-width fields and byte
 * arrays, and the texts and types of the archive exceptions. The encoding tests write into an
 * archive and compare Contents with literal bytes. Reading starts either from that archive after a
 * Seek back to Begin or from a testbytes::Blob filled with stored bytes, which also allows records
 * that are cut short or damaged. Strings build on counts: a count comes first, and a special
 * marker in its place switches the characters to UTF-16. Input that ends too early is expected to
 * raise Archive::EndOfFile, however large the stored count is.
 */
#include "foundation/archive/archive.h"

#include "archivebytes.h"
#include "win/win32error.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <ostream>

#include <string>

namespace {

using testbytes::Bytes;
using testbytes::Contents;

std::string Name(const char* name) { return name; }

// --- counts ---

struct CountCase {
    const char* name;
    std::uint32_t count;
    Bytes bytes;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so a failing case shows its name instead
// of a raw dump of the struct's bytes.
void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

class CountEncoding : public ::testing::TestWithParam<CountCase> {};

TEST_P(CountEncoding, IsWrittenAndReadBack)
{
    ArchiveMemory archive;
    archive.WriteCount(GetParam().count);
    EXPECT_EQ(Contents(archive), GetParam().bytes);

    // The reader gets the expected bytes and not the archive just written. Matching mistakes in
    // writing and reading therefore can't cancel each other out.
    testbytes::Blob readerBlob(GetParam().bytes);
    ArchiveMemory& reader = readerBlob.archive;
    // ReadCount can give -1 for the UTF-16 marker, so its result is cast before it is compared
    // with an unsigned count.
    EXPECT_EQ(static_cast<std::uint32_t>(reader.ReadCount()), GetParam().count);
}

// The cases sit on the borders between three forms. Up to 254 a count is one byte; from 255 it is
// 0xFF and a 16-bit word, low byte first, so 255 becomes FF FF 00. 0xFFFE already needs the 32-bit
// form after FF FF FF, because in the 16-bit form it would be FF FE FF, the UTF-16 marker. 0xFFFF
// would likewise be FF FF FF, the prefix of the 32-bit form.
INSTANTIATE_TEST_SUITE_P(
    Counts, CountEncoding,
    ::testing::Values(CountCase{"Zero", 0, {0x00}},
                      CountCase{"C254", 254, {0xFE}},
                      CountCase{"C255", 255, {0xFF, 0xFF, 0x00}},
                      CountCase{"C0xFFFD", 0xFFFD, {0xFF, 0xFD, 0xFF}},
                      CountCase{"C0xFFFE", 0xFFFE, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
                      CountCase{"C0xFFFF", 0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
                      CountCase{"Large", 0x12345678, {0xFF, 0xFF, 0xFF, 0x78, 0x56, 0x34, 0x12}}),
    [](const auto& info) { return Name(info.param.name); });

TEST(ArchiveCount, TheUtf16MarkerReadsAsMinusOneAndShortCountsFail)
{
    // These bytes are the 0xFF escape followed by the word 0xFFFE. The result -1 lets a string
    // reader tell the marker from a real length.
    testbytes::Blob markerBlob({0xFF, 0xFE, 0xFF});
    ArchiveMemory& marker = markerBlob.archive;
    EXPECT_EQ(marker.ReadCount(), -1);

    // Each input breaks off at a different point: right after the escape byte, halfway through the
    // 16-bit word, and after three of the four bytes of the 32-bit form.
    for (const Bytes& shortCount : {Bytes{0xFF}, Bytes{0xFF, 0x01}, Bytes{0xFF, 0xFF, 0xFF, 0x01, 0x02, 0x03}}) {
        testbytes::Blob readerBlob(shortCount);
        ArchiveMemory& reader = readerBlob.archive;
        EXPECT_THROW(reader.ReadCount(), Archive::EndOfFile) << shortCount.size() << " bytes";
    }
}

// --- strings ---

struct WideCase {
    const char* name;
    std::u16string text;
    // The whole stored record: the marker if there is one, the count, then the characters.
    Bytes bytes;
};

void PrintTo(const WideCase& c, std::ostream* os) { *os << c.name; }

class WideStringEncoding : public ::testing::TestWithParam<WideCase> {};

// One expected record serves both text types in both directions, so a text written from one type
// can be read into the other.
TEST_P(WideStringEncoding, IsTheSameForWideAndQtTextsAndReadsBack)
{
    const WideCase& c = GetParam();
    ArchiveMemory wide;
    wide.WriteString(c.text);
    EXPECT_EQ(Contents(wide), c.bytes);

    const QString qtText = QString::fromStdU16String(c.text);
    ArchiveMemory qt;
    qt.WriteString(qtText);
    EXPECT_EQ(Contents(qt), c.bytes);

    testbytes::Blob readerBlob(c.bytes);
    ArchiveMemory& reader = readerBlob.archive;
    // The old content must be replaced. With an empty target, a read that appended or that skipped
    // an empty text would go unnoticed.
    std::u16string wideBack = u"stale";
    reader.ReadString(wideBack);
    EXPECT_EQ(wideBack, c.text);
    reader.Seek(0, Archive::Begin);
    QString qtBack = QStringLiteral("stale");
    reader.ReadString(qtBack);
    EXPECT_EQ(qtBack, qtText);
}

// A text with units up to 0x7F takes one byte per character after a plain count. One unit beyond
// that moves the whole text to UTF-16: "a€" becomes the marker FF FE FF, the count 2, then 61 00
// AC 20. The count is in 16-bit units, not bytes.
INSTANTIATE_TEST_SUITE_P(
    Strings, WideStringEncoding,
    ::testing::Values(
        WideCase{"Empty", u"", {0x00}},
        WideCase{"Ascii", u"abc", {0x03, 0x61, 0x62, 0x63}},
        WideCase{"EAcute", u"\u00E9", {0xFF, 0xFE, 0xFF, 0x01, 0xE9, 0x00}},
        WideCase{"OneWideUnitMakesAllWide", u"a\u20AC", {0xFF, 0xFE, 0xFF, 0x02, 0x61, 0x00, 0xAC, 0x20}},
        WideCase{"DelIsStillAscii", u"\u007F", {0x01, 0x7F}}),
    [](const auto& info) { return Name(info.param.name); });

TEST(ArchiveString, LongAsciiTextTakesALongCount)
{
    // 300 is 0x012C and too large for a one-byte count, so the count is FF 2C 01. These 3 bytes
    // and 300 characters make 303.
    const std::u16string text(300, u'x');
    ArchiveMemory archive;
    archive.WriteString(text);
    const Bytes bytes = Contents(archive);
    // An ASSERT, because the next check takes an iterator four bytes in, which would run past the
    // end of a shorter result.
    ASSERT_EQ(bytes.size(), 303u);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 4), (Bytes{0xFF, 0x2C, 0x01, 'x'}));

    archive.Seek(0, Archive::Begin);
    std::u16string back;
    archive.ReadString(back);
    EXPECT_EQ(back, text);
}

TEST(ArchiveString, EightBitTextsAlwaysTakeTheEightBitForm)
{
    ArchiveMemory archive;
    // Written as a 16-bit text, é would force the UTF-16 form. From a std::string the byte 0xE9 is
    // stored as it is, after a plain count and without the marker.
    archive.WriteString(std::string("\xE9t\xE9"));
    EXPECT_EQ(Contents(archive), (Bytes{0x03, 0xE9, 0x74, 0xE9}));
}

TEST(ArchiveString, FormsAreConvertedThroughTheCodePage)
{
    // An 8-bit "€" (0x80) read as text, and a UTF-16 "€" read as 8-bit text.
    testbytes::Blob narrowBlob({0x02, 0x80, 0xE9});
    ArchiveMemory& narrow = narrowBlob.archive;
    QString text;
    narrow.ReadString(text);
    EXPECT_EQ(text, QStringLiteral("\u20AC\u00E9"));
    // The same bytes are read a second time, now into the other 16-bit text type, and must convert
    // alike.
    narrow.Seek(0, Archive::Begin);
    std::u16string wide;
    narrow.ReadString(wide);
    EXPECT_EQ(wide, u"\u20AC\u00E9");

    // Two units, 0x20AC and 0x0100. The first has the 8-bit code 0x80; the second is expected to
    // come back as a question mark, not as a similar letter.
    testbytes::Blob utf16Blob({0xFF, 0xFE, 0xFF, 0x02, 0xAC, 0x20, 0x00, 0x01});
    ArchiveMemory& utf16 = utf16Blob.archive;
    std::string bytes;
    utf16.ReadString(bytes);
    EXPECT_EQ(bytes, "\x80?");
}

TEST(ArchiveString, AnEmptyUtf16FormReadsAsEmpty)
{
    // The trailing 0x2A belongs to no string. It is there so that a read running past the empty
    // text would have something to consume.
    const Bytes stored{0xFF, 0xFE, 0xFF, 0x00, 0x2A};
    testbytes::Blob readerBlob(stored);
    ArchiveMemory& reader = readerBlob.archive;
    std::string narrow = "stale";
    reader.ReadString(narrow);
    EXPECT_EQ(narrow, "");
    // Seeking by 0 from the current place returns the position. Three marker bytes and one count
    // byte make 4, so 0x2A is still unread.
    EXPECT_EQ(reader.Seek(0, Archive::Current), 4u);

    reader.Seek(0, Archive::Begin);
    QString text = QStringLiteral("stale");
    reader.ReadString(text);
    EXPECT_TRUE(text.isEmpty());
}

TEST(ArchiveString, ShortCharactersRaiseEndOfFile)
{
    // The count promises three characters, but two follow.
    const Bytes narrowShort{0x03, 0x61, 0x62};
    // Two units need four bytes, but three follow, so the data ends in the middle of the second
    // unit.
    const Bytes wideShort{0xFF, 0xFE, 0xFF, 0x02, 0x61, 0x00, 0x62};
    for (const Bytes& stored : {narrowShort, wideShort}) {
        testbytes::Blob readerBlob(stored);
        ArchiveMemory& reader = readerBlob.archive;
        std::u16string wide;
        // A try block is used instead of EXPECT_THROW because the message is checked too. Calling
        // rfind with position 0 yields 0 just when the message starts with the given text, so the
        // line number after the bracket stays open.
        try {
            reader.ReadString(wide);
            ADD_FAILURE() << "no exception";
        } catch (const Archive::EndOfFile& e) {
            // 8-bit and wide targets say where.
            EXPECT_EQ(std::string(e.what()).rfind("Archive Exception [End of file]\narchive.cpp(", 0), 0u)
                << e.what();
        }
        // The failed read may have moved the position, so the record has to be rewound before it
        // is tried with the next target.
        reader.Seek(0, Archive::Begin);
        QString text;
        EXPECT_THROW(reader.ReadString(text), Archive::EndOfFile);
    }
}

// Texts of every length read back whole into a Qt text, with the position just past them:
// short ones are read straight into the text, long ones in chunks.
struct QtTextCase {
    const char* name;
    Bytes stored;
    QString text;
};

void PrintTo(const QtTextCase& c, std::ostream* os) { *os << c.name; }

class QtTextReading : public ::testing::TestWithParam<QtTextCase> {};

TEST_P(QtTextReading, GivesTheTextAndStopsAfterIt)
{
    Bytes stored = GetParam().stored;
    // One extra byte follows the record. Reading it back as 0x2A below shows that ReadString took
    // the whole record and nothing after it.
    stored.push_back(0x2A);
    testbytes::Blob readerBlob(stored);
    ArchiveMemory& reader = readerBlob.archive;
    QString text = QStringLiteral("stale");
    reader.ReadString(text);
    EXPECT_EQ(text, GetParam().text);
    std::uint8_t next = 0;
    reader.Read8(next);
    EXPECT_EQ(next, 0x2A);
}

// Builds an 8-bit record by hand, independent of the archive's own writer. The count is one byte
// below 0xFF, otherwise 0xFF and a 16-bit word: 257 gives FF 01 01. Lengths must stay at or below
// 0xFFFD, because the 32-bit form is not built here.
Bytes NarrowStored(std::size_t length)
{
    Bytes stored = length < 0xFF ? Bytes{static_cast<std::uint8_t>(length)}
                                 : Bytes{0xFF, static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8)};
    // Every other byte is 0x80, which turns into U+20AC on reading. Bytes copied across without
    // conversion would therefore show up as wrong characters.
    for (std::size_t i = 0; i < length; ++i)
        stored.push_back(i % 2 == 0 ? 0x80 : 'a');
    return stored;
}

// The text expected from NarrowStored of the same length. The two loops must keep the same
// alternation.
QString NarrowText(std::size_t length)
{
    QString text;
    for (std::size_t i = 0; i < length; ++i)
        text += i % 2 == 0 ? QChar(0x20AC) : QChar(u'a');
    return text;
}

// Builds a UTF-16 record from the units, written repeat times over. The count covers all
// repetitions and picks among the same three forms as a plain count: 70000 is 0x11170, so FF FF FF
// 70 11 01 00 follows the marker.
Bytes WideStored(std::initializer_list<char16_t> units, std::size_t repeat = 1)
{
    const std::size_t count = units.size() * repeat;
    Bytes stored{0xFF, 0xFE, 0xFF};
    if (count < 0xFF) {
        stored.push_back(static_cast<std::uint8_t>(count));
    } else if (count < 0xFFFE) {
        stored.insert(stored.end(), {0xFF, static_cast<std::uint8_t>(count), static_cast<std::uint8_t>(count >> 8)});
    } else {
        stored.insert(stored.end(), {0xFF, 0xFF, 0xFF});
        for (int shift = 0; shift < 32; shift += 8)
            stored.push_back(static_cast<std::uint8_t>(count >> shift));
    }
    for (std::size_t i = 0; i < repeat; ++i) {
        // Low byte first, so 0x20AC is stored as AC 20.
        for (const char16_t unit : units)
            stored.insert(stored.end(), {static_cast<std::uint8_t>(unit), static_cast<std::uint8_t>(unit >> 8)});
    }
    return stored;
}

// The lengths 256 and 257 lie on either side of a border, while 5000 and 70000 are far beyond it.
// A leading 0xFEFF is dropped, so three units give two characters. A leading 0xFFFE is dropped too
// and makes the later units byte-swapped: 0x6100 becomes 0x0061, "a". After the first unit, 0xFEFF
// is ordinary text and stays.
INSTANTIATE_TEST_SUITE_P(
    Texts, QtTextReading,
    ::testing::Values(
        QtTextCase{"EightBitOneByte", NarrowStored(1), NarrowText(1)},
        QtTextCase{"EightBit256Bytes", NarrowStored(256), NarrowText(256)},
        QtTextCase{"EightBit257Bytes", NarrowStored(257), NarrowText(257)},
        QtTextCase{"EightBit5000Bytes", NarrowStored(5000), NarrowText(5000)},
        QtTextCase{"Utf16", WideStored({u'a', 0x20AC}), QStringLiteral("a\u20AC")},
        QtTextCase{"Utf16MarkFirstIsDropped", WideStored({0xFEFF, u'a', u'b'}), QStringLiteral("ab")},
        QtTextCase{"Utf16SwappedMarkFirstSwapsTheRest", WideStored({0xFFFE, 0x6100, 0x6200}), QStringLiteral("ab")},
        QtTextCase{"Utf16MarkLaterIsKept", WideStored({u'a', 0xFEFF}), QStringLiteral("a\uFEFF")},
        QtTextCase{"Utf16LongerThanOneChunk", WideStored({0x20AC}, 70000), QString(70000, QChar(0x20AC))}),
    [](const auto& info) { return Name(info.param.name); });

// Damaged string records whose count names more than the data holds, whatever the count's
// top bit: each must read as a short read into every kind of target.
struct DamagedString {
    const char* name;
    Bytes stored;
};

void PrintTo(const DamagedString& c, std::ostream* os) { *os << c.name; }

class DamagedStrings : public ::testing::TestWithParam<DamagedString> {};

// The three target types are tried on the same blob, with a rewind after each failure so that the
// next read starts at the count again.
TEST_P(DamagedStrings, ReadAsAShortRead)
{
    testbytes::Blob readerBlob(GetParam().stored);
    ArchiveMemory& reader = readerBlob.archive;
    std::string narrow;
    EXPECT_THROW(reader.ReadString(narrow), Archive::EndOfFile);
    reader.Seek(0, Archive::Begin);
    std::u16string wide;
    EXPECT_THROW(reader.ReadString(wide), Archive::EndOfFile);
    reader.Seek(0, Archive::Begin);
    QString text;
    EXPECT_THROW(reader.ReadString(text), Archive::EndOfFile);
}

// In the first case the count after the marker is a second marker, which reads as -1 and must not
// be used as a length. The others have counts of 0x80000000 or 0xFFFFFFFF, which turn negative in
// a signed 32-bit value. A check that merely compares a signed length with the bytes left would
// let them through.
INSTANTIATE_TEST_SUITE_P(
    , DamagedStrings,
    ::testing::Values(
        DamagedString{"SecondUtf16Marker", {0xFF, 0xFE, 0xFF, 0xFF, 0xFE, 0xFF, 0x41, 0x00}},
        DamagedString{"EightBitCountOfTwoToThe31", {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x80, 0x41}},
        DamagedString{"EightBitCountOfAllOnes", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x41}},
        DamagedString{"Utf16CountOfTwoToThe31", {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x80, 0x41, 0x00}}),
    [](const auto& info) { return Name(info.param.name); });

// --- fixed fields, schema words and byte arrays ---

TEST(ArchiveFields, AreLittleEndianAndShortReadsRaiseEndOfFile)
{
    ArchiveMemory archive;
    archive.WriteWord(0x0102);
    archive.Write32(std::int32_t{-2});
    archive.Write64(std::uint64_t{0x0807060504030201});
    archive.Write8(std::uint8_t{0x7F});
    EXPECT_EQ(Contents(archive), (Bytes{0x02, 0x01, 0xFE, 0xFF, 0xFF, 0xFF, 1, 2, 3, 4, 5, 6, 7, 8, 0x7F}));

    archive.Seek(0, Archive::Begin);
    EXPECT_EQ(archive.ReadWord(), 0x0102);
    std::int32_t i32 = 0;
    archive.Read32(i32);
    EXPECT_EQ(i32, -2);
    std::uint64_t u64 = 0;
    archive.Read64(u64);
    EXPECT_EQ(u64, 0x0807060504030201u);
    // Of the 15 bytes, 2 + 4 + 8 = 14 have been read. One is left, so a 16-bit read runs out
    // halfway.
    std::uint16_t word = 0;
    EXPECT_THROW(archive.Read16(word), Archive::EndOfFile);
}

TEST(ArchiveByteArray, IsALengthThenTheBytes)
{
    ArchiveMemory archive;
    archive.WriteByteArray(QByteArray("xyz"));
    archive.WriteByteArray(QByteArray());
    // The length is a fixed 32-bit field, unlike the variable count of strings. An empty array
    // still takes four bytes, which makes 4 + 3 + 4 = 11 in total.
    EXPECT_EQ(Contents(archive), (Bytes{3, 0, 0, 0, 'x', 'y', 'z', 0, 0, 0, 0}));

    archive.Seek(0, Archive::Begin);
    QByteArray back = "stale";
    // QByteArray copies share their data until one is changed. If ReadByteArray filled the buffer
    // without detaching first, this copy would change as well.
    const QByteArray shared = back;
    archive.ReadByteArray(back);
    EXPECT_EQ(back, QByteArray("xyz"));
    EXPECT_EQ(shared, QByteArray("stale"));
    archive.ReadByteArray(back);
    EXPECT_TRUE(back.isEmpty());
}

TEST(ArchiveByteArray, ALengthBeyondTheDataRaisesEndOfFile)
{
    // A damaged length of nearly 2 GB: the read fails on the data, not on memory.
    testbytes::Blob readerBlob({0xFF, 0xFF, 0xFF, 0x7F, 'a', 'b'});
    ArchiveMemory& reader = readerBlob.archive;
    QByteArray bytes;
    EXPECT_THROW(reader.ReadByteArray(bytes), Archive::EndOfFile);
}

// --- the exceptions ---

struct MessageCase {
    const char* name;
    HRESULT hr;
    // Only the beginning of the message is compared; what follows it is left open.
    const char* start;
};

void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.name; }

class ArchiveExceptionMessage : public ::testing::TestWithParam<MessageCase> {};

TEST_P(ArchiveExceptionMessage, NamesTheCodesTextAndThePlace)
{
    // A full path goes in, but the message is expected to carry just the file name and the line,
    // as in archive.cpp(120).
    const Archive::Exception e(GetParam().hr, "C:\\src\\foundation\\archive.cpp", 120);
    EXPECT_EQ(std::string(e.what()).rfind(GetParam().start, 0), 0u) << e.what();
    EXPECT_EQ(e.GetHResult(), GetParam().hr);
    // The error code of the ios_base::failure base stays the general stream error. The HRESULT is
    // available through GetHResult instead.
    EXPECT_EQ(e.code(), std::io_errc::stream);
}

// The text in brackets comes from the system where it knows the code. The last two cases have no
// such text and fall back to "Unknown error", still followed by the place.
INSTANTIATE_TEST_SUITE_P(
    Codes, ArchiveExceptionMessage,
    ::testing::Values(
        MessageCase{"SystemText", E_INVALIDARG, "Archive Exception [The parameter is incorrect.]\narchive.cpp(120)"},
        MessageCase{"InsufficientBuffer", HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER),
                    "Archive Exception [The data area passed to a system call is too small.]\narchive.cpp(120)"},
        MessageCase{"ProgramCodeIsUnknown", E_FILE_INVALID, "Archive Exception [Unknown error]\narchive.cpp(120)"},
        MessageCase{"NoSystemTextIsUnknown", HRESULT_FROM_WIN32(9999),
                    "Archive Exception [Unknown error]\narchive.cpp(120)"}),
    [](const auto& info) { return Name(info.param.name); });

TEST(ArchiveExceptions, MessageFormsAndKinds)
{
    // A message given as plain text is used as it is, without the bracketed form or a place.
    EXPECT_EQ(std::string(Archive::Exception("Plain text").what()).rfind("Plain text", 0), 0u);
    // Forward slashes separate folders here, and the path is still cut down to the file name.
    EXPECT_EQ(std::string(Archive::BadSchema("/src/objectid.cpp", 9).what()).rfind(
                  "Archive Exception [Bad schema]\nobjectid.cpp(9)", 0),
              0u);
    // Without a file and line, the message is the bare text.
    EXPECT_EQ(std::string(Archive::EndOfFile().what()).rfind("End of file", 0), 0u);

    const Archive::BadSchema badSchema("x.cpp", 1);
    // Binding this reference compiles only because BadSchema derives from ios_base::failure. The
    // cast below shows that a handler for stream failures can still get back to
    // Archive::Exception.
    const std::ios_base::failure& asStreamFailure = badSchema;
    EXPECT_NE(dynamic_cast<const Archive::Exception*>(&asStreamFailure), nullptr);
}

} // namespace
