/*
 * Walks an ICC profile through a reader and a handler, and decodes the text tags found in it. The
 * profile is made once with LittleCMS and shared; tests that damage it work on a copy.
 * MemoryReader supplies the bytes and DescriptionReader answers the walk, which shows it the
 * header first, then asks about each tag without data and comes back with the data of the one it
 * accepts. The tags built by hand go straight to ReadIccTextTag, with counts and lengths that a
 * well-formed profile would not have.
 */
#include "foundation/graphics/iccprofile.h"

#include <gtest/gtest.h>

#include <lcms2.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The characters "desc" as one number with the first in the highest byte: 0x64, 0x65, 0x73, 0x63.
// Signatures have this value when the walk runs in host byte order.
constexpr std::uint32_t kDesc = 0x64657363;
const char kDescription[] = "Brevanto proof profile";

// A real profile: LittleCMS's sRGB as an ICC version 2 profile, whose description is then a
// "desc" tag.
Bytes MakeProfile()
{
    const std::unique_ptr<void, decltype(&cmsCloseProfile)> profile(cmsCreate_sRGBProfile(), cmsCloseProfile);
    // Must come before the tag is written, because LittleCMS chooses the tag's type by the profile
    // version. In a version 4 profile the description would be an "mluc" tag, which ReadIccTextTag
    // answers with IccUnsupported.
    cmsSetProfileVersion(profile.get(), 2.1);
    const std::unique_ptr<cmsMLU, decltype(&cmsMLUfree)> text(cmsMLUalloc(nullptr, 1), cmsMLUfree);
    cmsMLUsetASCII(text.get(), "en", "US", kDescription);
    cmsWriteTag(profile.get(), cmsSigProfileDescriptionTag, text.get());
    cmsUInt32Number size = 0;
    // Without a buffer this call only reports the size needed; the second call fills the buffer
    // made from it.
    cmsSaveProfileToMem(profile.get(), nullptr, &size);
    Bytes bytes(size);
    cmsSaveProfileToMem(profile.get(), bytes.data(), &size);
    return bytes;
}

const Bytes& Profile()
{
    // Made on first use and kept to the end of the run, so a MemoryReader may go on referring to
    // it.
    static const Bytes profile = MakeProfile();
    return profile;
}

void PutBig32(Bytes& bytes, std::size_t at, std::uint32_t value)
{
    // Writes the highest byte first, as ICC data is stored: 5001 is 0x1389 and becomes 00 00 13
    // 89. The four bytes must already exist, since nothing here grows the vector.
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

std::uint32_t Big32(const std::uint8_t* p)
{
    // Each byte is widened to unsigned before its shift; as a plain int, a first byte of 0x80 or
    // more would be shifted into the sign bit.
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// A profile held in memory, handed out without copying or, as a file would be, only into
// the walker's buffers.
class MemoryReader : public qyv::iccReader {
public:
    MemoryReader(const Bytes& bytes, bool zeroCopy)
        : m_bytes(bytes)
        , m_zeroCopy(zeroCopy)
    {
    }

    int Read(std::uint32_t offset, void** data, std::uint32_t size) override
    {
        // The sum is made in 64 bits, because in 32 bits a large offset plus a size could wrap to
        // a small number and pass the check.
        if (std::uint64_t(offset) + size > m_bytes.size())
            return qyv::IccReadError;
        // A null pointer asks for the data in place. A reader that cannot do that answers
        // IccNeedBuffer, and the walker has to ask again with a buffer of its own, which the copy
        // below then fills.
        if (!*data) {
            if (!m_zeroCopy)
                return qyv::IccNeedBuffer;
            *data = const_cast<std::uint8_t*>(m_bytes.data() + offset);
            return qyv::IccOk;
        }
        std::memcpy(*data, m_bytes.data() + offset, size);
        return qyv::IccOk;
    }

private:
    // A reference, not a copy: the bytes must outlive the reader.
    const Bytes& m_bytes;
    bool m_zeroCopy;
};

// Takes the description and notes what the walk showed it.
class DescriptionReader : public qyv::iccReadFn {
public:
    int Header(const std::uint8_t* header) override
    {
        ++headers;
        std::memcpy(headerBytes, header, sizeof headerBytes);
        return headerAnswer;
    }

    // Called without data, this notes the signature and accepts only the description; called with
    // data, it decodes the tag. The texts are copied into strings because the IccText is gone when
    // the call returns.
    int Tag(std::uint32_t signature, const std::uint8_t* data, std::uint32_t size) override
    {
        if (!data) {
            asked.push_back(signature);
            return signature == descSignature ? qyv::IccOk : qyv::IccSkipTag;
        }
        IccText text;
        textResult = ReadIccTextTag(data, size, text);
        ascii.assign(text.ascii, text.asciiLength);
        if (!text.unicode.empty())
            unicode = DecodeUtf16Text(text.unicode.front().text, text.unicode.front().length);
        return qyv::IccOk;
    }

    // Has to be in the byte order in which the walk hands out signatures, so a walk in stored
    // order needs another value here.
    std::uint32_t descSignature = kDesc;
    // A test sets this to another value to end the walk before the first tag.
    int headerAnswer = qyv::IccOk;
    int headers = 0;
    std::uint8_t headerBytes[128] = {};
    std::vector<std::uint32_t> asked;
    int textResult = 1;
    std::string ascii;
    QString unicode;
};

// The parameter is the reader's zeroCopy: true hands out pointers into the profile, false makes
// the walker bring buffers.
class IccWalk : public ::testing::TestWithParam<bool> {};

TEST_P(IccWalk, VisitsEveryTagAndReadsTheDescription)
{
    const Bytes& profile = Profile();
    MemoryReader reader(profile, GetParam());
    DescriptionReader handler;

    ASSERT_EQ(ReadIccProfile(reader, qyv::IccHostByteOrder, handler), qyv::IccOk);
    EXPECT_EQ(handler.headers, 1);
    // The tag count is the 32-bit number right after the 128 header bytes, so this proves that the
    // handler was asked about each tag once, wanted or not.
    EXPECT_EQ(handler.asked.size(), Big32(profile.data() + 128));
    EXPECT_EQ(handler.textResult, qyv::IccOk);
    EXPECT_EQ(handler.ascii, kDescription);
    EXPECT_EQ(handler.unicode, QString::fromLatin1(kDescription));
}

INSTANTIATE_TEST_SUITE_P(Readers, IccWalk, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "ZeroCopy" : "IntoBuffers"; });

TEST(IccProfile, HostOrderTurnsTheHeaderNumbersAndTheSignatures)
{
    const Bytes& profile = Profile();
    MemoryReader reader(profile, true);
    DescriptionReader host;
    ASSERT_EQ(ReadIccProfile(reader, qyv::IccHostByteOrder, host), qyv::IccOk);
    std::uint32_t size = 0;
    std::uint32_t magic = 0;
    // Copied straight into native integers, so they match only if the walker has turned the
    // big-endian bytes of the profile into host order.
    std::memcpy(&size, host.headerBytes, 4);
    std::memcpy(&magic, host.headerBytes + 36, 4);
    EXPECT_EQ(size, profile.size());
    EXPECT_EQ(magic, 0x61637370u); // "acsp"
    // Bytes 84 onwards (the profile id) stay as stored.
    EXPECT_EQ(0, std::memcmp(host.headerBytes + 84, profile.data() + 84, 44));

    DescriptionReader stored;
    // In stored order a signature is the four characters as they lie in memory, so the wanted
    // value is built by copying them. On a little-endian machine that gives 0x63736564, which is
    // not kDesc.
    std::memcpy(&stored.descSignature, "desc", 4);
    ASSERT_EQ(ReadIccProfile(reader, 0, stored), qyv::IccOk);
    EXPECT_EQ(0, std::memcmp(stored.headerBytes, profile.data(), 128));
    EXPECT_EQ(stored.ascii, kDescription);
}

// One way to damage a good profile and what the walk must answer. The headers field tells how far
// it gets: 0 if the refusal comes before the handler sees the header, 1 if the tag table is at
// fault.
struct Damage {
    const char* name;
    std::function<void(Bytes&)> damage;
    int result;
    int headers;
};

void PrintTo(const Damage& damage, std::ostream* os) { *os << damage.name; }

// The first tag's entry of the table.
constexpr std::size_t kFirstTag = 132;

// A table entry has the signature at +0, the offset at +4 and the size at +8, four bytes each.
// TagBeyondTheProfile makes the tag end one byte too late: at offset 400 of 3000 bytes the size
// becomes 2601. A count of 5001 is refused as bad data, while 4000 gets further and fails as a
// read error, because a table of 4000 * 12 = 48000 bytes reaches past the profile.
const Damage kDamages[] = {
    {"ShorterThanAHeader", [](Bytes& b) { b.resize(100); }, qyv::IccNotAProfile, 0},
    {"NoSignature", [](Bytes& b) { b[36] = 'b'; }, qyv::IccNotAProfile, 0},
    {"TooManyTags", [](Bytes& b) { PutBig32(b, 128, 5001); }, qyv::IccBadData, 1},
    {"TagOffOfAWordBoundary", [](Bytes& b) { PutBig32(b, kFirstTag + 4, Big32(&b[kFirstTag + 4]) + 2); },
     qyv::IccBadData, 1},
    {"TagBeyondTheProfile",
     [](Bytes& b) { PutBig32(b, kFirstTag + 8, static_cast<std::uint32_t>(b.size()) - Big32(&b[kFirstTag + 4]) + 1); },
     qyv::IccBadData, 1},
    {"TagOffsetAtTheEnd", [](Bytes& b) { PutBig32(b, kFirstTag + 4, static_cast<std::uint32_t>(b.size())); },
     qyv::IccBadData, 1},
    {"TagShorterThanItsType", [](Bytes& b) { PutBig32(b, kFirstTag + 8, 4); }, qyv::IccBadData, 1},
    {"TableBeyondTheData", [](Bytes& b) { PutBig32(b, 128, 4000); }, qyv::IccReadError, 1},
};

class IccDamage : public ::testing::TestWithParam<Damage> {};

TEST_P(IccDamage, IsRefused)
{
    // A copy, because the damage would otherwise stay in the profile that the other tests share.
    Bytes profile = Profile();
    GetParam().damage(profile);
    MemoryReader reader(profile, false);
    DescriptionReader handler;

    EXPECT_EQ(ReadIccProfile(reader, qyv::IccHostByteOrder, handler), GetParam().result);
    EXPECT_EQ(handler.headers, GetParam().headers);
}

INSTANTIATE_TEST_SUITE_P(Profiles, IccDamage, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IccProfile, AHandlerEndsTheWalkWithItsAnswer)
{
    MemoryReader reader(Profile(), true);
    DescriptionReader handler;
    // A value of the handler's own, which must come back from the walk unchanged. As it is given
    // for the header, no tag may be asked about afterwards.
    handler.headerAnswer = 7;
    EXPECT_EQ(ReadIccProfile(reader, 0, handler), 7);
    EXPECT_TRUE(handler.asked.empty());
}

// Text tags built by hand: a type, four reserved bytes, then the type's fields.
Bytes Tag(const char* type, const Bytes& fields)
{
    // Takes exactly four characters, leaving out the literal's terminator.
    Bytes tag(type, type + 4);
    tag.insert(tag.end(), 4, 0);
    tag.insert(tag.end(), fields.begin(), fields.end());
    return tag;
}

// Lays out a "desc" tag: the ASCII count and text, the language, the unicode count and text, then
// the script part. The counts are passed apart from the bytes so that a case can make them
// disagree, such as a count of 200 over two bytes. The unicode count is in 16-bit units with the
// terminator: "Ab" is six bytes and a count of 3.
Bytes Description(const Bytes& ascii, std::uint32_t asciiCount, std::uint32_t unicodeCount, const Bytes& unicode,
                  const Bytes& script)
{
    Bytes fields(4);
    PutBig32(fields, 0, asciiCount);
    fields.insert(fields.end(), ascii.begin(), ascii.end());
    const std::size_t at = fields.size();
    // Makes room first, as PutBig32 only overwrites bytes that are there.
    fields.resize(at + 8);
    PutBig32(fields, at, 0x656E5553); // "enUS"
    PutBig32(fields, at + 4, unicodeCount);
    fields.insert(fields.end(), unicode.begin(), unicode.end());
    fields.insert(fields.end(), script.begin(), script.end());
    return Tag("desc", fields);
}

struct TextCase {
    const char* name;
    Bytes tag;
    int result;
    std::string ascii;
    int unicodeEntries;
    QString unicode;
    std::string script;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

// A missing terminator is accepted in a "text" tag but is bad data in a "desc" tag. The script
// part is two bytes of code, a length byte and the text, so {0, 0, 5, 'S'} promises five bytes and
// has one. Two counts aim at 32-bit arithmetic: 0xFFFFFFF0 added to an offset wraps to a small
// number, and 0x80000001 units doubled to bytes wrap to 2, just what the tag holds.
const TextCase kTextCases[] = {
    {"PlainText", Tag("text", {'s', 'R', 'G', 'B', 0}), qyv::IccOk, "sRGB", 0, {}, ""},
    {"PlainTextWithoutTerminator", Tag("text", {'s', 'R'}), qyv::IccOk, "sR", 0, {}, ""},
    {"Description", Description({'A', 'b', 0}, 3, 3, {0, 'A', 0, 'b', 0, 0}, {0, 0, 2, 'S', 0}), qyv::IccOk, "Ab", 1,
     QStringLiteral("Ab"), "S"},
    {"DescriptionWithoutAscii", Description({}, 0, 2, {0, 'A', 0, 0}, {0, 0, 0}), qyv::IccOk, "", 1,
     QStringLiteral("A"), ""},
    {"DescriptionWithoutUnicode", Description({'A', 0}, 2, 0, {}, {0, 0, 0}), qyv::IccOk, "A", 0, {}, ""},
    {"AsciiNotTerminated", Description({'A', 'b'}, 2, 0, {}, {0, 0, 0}), qyv::IccBadData, "", 0, {}, ""},
    {"AsciiCountBeyondTheTag", Description({'A', 0}, 200, 0, {}, {0, 0, 0}), qyv::IccBadData, "", 0, {}, ""},
    {"AsciiCountThatWraps", Description({'A', 0}, 0xFFFFFFF0, 0, {}, {0, 0, 0}), qyv::IccBadData, "", 0, {}, ""},
    {"UnicodeCountWithTopBit", Description({}, 0, 0x80000001, {0, 0}, {0, 0, 0}), qyv::IccBadData, "", 0, {}, ""},
    {"UnicodeNotTerminated", Description({}, 0, 1, {0, 'A'}, {0, 0, 0}), qyv::IccBadData, "", 0, {}, ""},
    {"ScriptBeyondTheTag", Description({}, 0, 0, {}, {0, 0, 5, 'S'}), qyv::IccBadData, "", 0, {}, ""},
    {"DescriptionTooShort", Tag("desc", {0, 0, 0, 0, 0, 0, 0, 0}), qyv::IccBadData, "", 0, {}, ""},
    {"ShorterThanAType", Bytes{'t', 'e', 'x', 't'}, qyv::IccBadData, "", 0, {}, ""},
    {"MultiLocalised", Tag("mluc", {0, 0, 0, 0, 0, 0, 0, 12}), qyv::IccUnsupported, "", 0, {}, ""},
    {"OtherType", Tag("XYZ ", {0, 0, 0, 0}), qyv::IccUnsupported, "", 0, {}, ""},
};

class IccTextTag : public ::testing::TestWithParam<TextCase> {};

TEST_P(IccTextTag, Decodes)
{
    const TextCase& c = GetParam();
    // The record comes back emptied whatever it held.
    const Bytes earlier = Tag("text", {'o', 'l', 'd'});
    IccText text;
    ASSERT_EQ(ReadIccTextTag(earlier.data(), static_cast<std::uint32_t>(earlier.size()), text), qyv::IccOk);

    ASSERT_EQ(ReadIccTextTag(c.tag.data(), static_cast<std::uint32_t>(c.tag.size()), text), c.result);
    if (c.result != qyv::IccOk) {
        // An unsupported type must still have emptied the record of "old"; after bad data nothing
        // is expected of its contents.
        if (c.result == qyv::IccUnsupported) {
            EXPECT_EQ(text.asciiLength, 0u);
        }
        return;
    }
    EXPECT_EQ(std::string(text.ascii, text.asciiLength), c.ascii);
    ASSERT_EQ(text.unicode.size(), static_cast<std::size_t>(c.unicodeEntries));
    if (c.unicodeEntries > 0) {
        // The value that Description stored, back as a number in host order.
        EXPECT_EQ(text.unicode[0].language, 0x656E5553u);
        EXPECT_EQ(text.unicode[0].reserved, 0);
        EXPECT_EQ(DecodeUtf16Text(text.unicode[0].text, text.unicode[0].length), c.unicode);
    }
    EXPECT_EQ(std::string(text.script ? text.script : "", text.scriptLength), c.script);
}

INSTANTIATE_TEST_SUITE_P(Tags, IccTextTag, ::testing::ValuesIn(kTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct Utf16Case {
    const char* name;
    Bytes units;
    QString text;
};

void PrintTo(const Utf16Case& c, std::ostream* os) { *os << c.name; }

class Utf16Text : public ::testing::TestWithParam<Utf16Case> {};

TEST_P(Utf16Text, Decodes)
{
    const Utf16Case& c = GetParam();
    // The length is a number of 16-bit units, hence half the number of bytes.
    EXPECT_EQ(DecodeUtf16Text(c.units.data(), static_cast<std::uint32_t>(c.units.size() / 2)), c.text);
}

// Without a mark the units are read high byte first. A leading FF FE or FE FF sets the order
// instead and does not appear in the text.
INSTANTIATE_TEST_SUITE_P(Units, Utf16Text,
                         ::testing::Values(Utf16Case{"BigEndian", {0x00, 0x41}, QStringLiteral("A")},
                                           Utf16Case{"LittleEndianWithMark", {0xFF, 0xFE, 0x41, 0x00}, QStringLiteral("A")},
                                           Utf16Case{"BigEndianWithMark", {0xFE, 0xFF, 0x00, 0x41, 0x00, 0xE9},
                                                     QString::fromUtf8("Aé")},
                                           Utf16Case{"Nothing", {}, QString()}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
