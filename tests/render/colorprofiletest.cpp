/*
 * Checks how a profile's four descriptive texts are read and how a profile object finds, names,
 * copies and releases its file. The text tests build a profile in memory, hand it through a reader
 * to ReadIccProfile, and look at what the iccReadDesc visitor collected. The file tests need the
 * standard profile installed into fresh data folders before they open it by name. The copy tests
 * redirect TMPDIR first, so that the temporary files can be counted.
 */
#include "render/colorprofile.h"
#include "render/iccdescriptions.h"
#include "testprofiles.h"

#include "foundation/errors/myexception.h"
#include "foundation/graphics/standardcolorprofile.h"
#include "support/temporarydatafolders.h"
#include "win/win32error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <lcms2.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// An sRGB profile with the text tags asked for; the others are taken out.
QByteArray MakeProfile(bool maker, bool model, bool rights)
{
    return rendertest::SrgbProfileBytes([&](cmsHPROFILE profile) {
        rendertest::PutText(profile, cmsSigProfileDescriptionTag, "Studio proof");
        rendertest::PutText(profile, cmsSigDeviceMfgDescTag, maker ? "Maker" : nullptr);
        rendertest::PutText(profile, cmsSigDeviceModelDescTag, model ? "Model" : nullptr);
        rendertest::PutText(profile, cmsSigCopyrightTag, rights ? "Rights" : nullptr);
        // A text tag after the four, which a walk that stops in time never reaches.
        rendertest::PutText(profile, cmsSigCharTargetTag, "Target");
    });
}

// Hands the profile to the walk from memory.
class MemoryReader : public qyv::iccReader {
public:
    // Keeps a reference to the bytes, so the array must outlive the reader; a temporary must not
    // be passed.
    explicit MemoryReader(const QByteArray& bytes)
        : m_bytes(bytes)
    {
    }
    // Answers a null buffer with IccNeedBuffer, since this reader copies into the caller's memory
    // and never hands out its own.
    int Read(std::uint32_t offset, void** data, std::uint32_t size) override
    {
        if (!*data)
            return qyv::IccNeedBuffer;
        // The sum is taken in 64 bits because a 32-bit one could wrap: offset 0xFFFFFFF0 plus size
        // 0x20 would become 0x10 and pass the check.
        if (std::uint64_t(offset) + size > std::uint64_t(m_bytes.size()))
            return qyv::IccReadError;
        std::memcpy(*data, m_bytes.constData() + offset, size);
        return qyv::IccOk;
    }

private:
    const QByteArray& m_bytes;
};

struct TextsCase {
    const char* name;
    bool maker, model, rights;
    int walkResult; // 1: stopped once all four were read
};

// Notes each tag the walk asks about.
class CountingTexts : public iccReadDesc {
public:
    int Tag(std::uint32_t signature, const std::uint8_t* data, std::uint32_t size) override
    {
        // A call without data is the walk asking whether the tag is wanted; only those are noted,
        // and every call still goes on to the base class, which decides.
        if (!data)
            asked.insert(signature);
        return iccReadDesc::Tag(signature, data, size);
    }
    std::set<std::uint32_t> asked;
};

class ProfileTexts : public ::testing::TestWithParam<TextsCase> {};

// The texts come in a fixed order: description, maker, model, rights. With one of them missing,
// the walk cannot finish early, runs through the remaining tags and returns 0 instead of 1.
TEST_P(ProfileTexts, MissingTagsAreEmptyAndTheWalkStopsOnceAllFourAreRead)
{
    const TextsCase& c = GetParam();
    const QByteArray bytes = MakeProfile(c.maker, c.model, c.rights);
    MemoryReader reader(bytes);
    CountingTexts texts;
    EXPECT_EQ(ReadIccProfile(reader, qyv::IccHostByteOrder, texts), c.walkResult);
    EXPECT_EQ(texts.Texts()[0], "Studio proof");
    EXPECT_EQ(texts.Texts()[1], c.maker ? "Maker" : "");
    EXPECT_EQ(texts.Texts()[2], c.model ? "Model" : "");
    EXPECT_EQ(texts.Texts()[3], c.rights ? "Rights" : "");

    // Seeing the extra tag asked about proves that the walk went on; not seeing it proves that the
    // early stop really skipped the rest.
    EXPECT_EQ(texts.asked.contains(cmsSigCharTargetTag), c.walkResult != 1);
}

INSTANTIATE_TEST_SUITE_P(Tags, ProfileTexts,
    ::testing::Values(TextsCase{"AllFour", true, true, true, 1}, TextsCase{"NoMaker", false, true, true, 0},
        TextsCase{"NoModel", true, false, true, 0}, TextsCase{"NoRights", true, true, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The first list filters by device class, the second by data space, and an empty list lets
// everything through. A refusal returns 1 just as a completed read does, so the result alone
// cannot tell them apart and the texts have to be checked.
TEST(ProfileTexts, FiltersRefuseAnotherDeviceClassOrDataSpace)
{
    const QByteArray bytes = MakeProfile(true, true, true);
    MemoryReader reader(bytes);
    iccReadDesc printers({0x70727472}, {});
    EXPECT_EQ(ReadIccProfile(reader, qyv::IccHostByteOrder, printers), 1);
    EXPECT_TRUE(printers.Texts()[0].isEmpty());
    iccReadDesc rgb({}, {0x52474220});
    EXPECT_EQ(ReadIccProfile(reader, qyv::IccHostByteOrder, rgb), 1);
    EXPECT_EQ(rgb.Texts()[0], "Studio proof");
}

// A "desc" tag (the version 2 description type) whose ASCII part is empty and whose
// Unicode part holds the text, in big-endian UTF-16 with its terminator.
QByteArray UnicodeOnlyDescription(const QString& text)
{
    // The length is given because the literal holds zero bytes; without it the array would end
    // after "desc".
    QByteArray tag("desc\0\0\0\0", 8);
    const auto put32 = [&tag](std::uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8)
            tag.append(char((value >> shift) & 0xFF));
    };
    put32(0); // no ASCII characters
    put32(0); // language code
    // The count is in UTF-16 units and includes the terminator: the 14 characters of the text used
    // below are written as 15, which take 30 bytes.
    put32(static_cast<std::uint32_t>(text.size() + 1));
    for (const QChar c : text + QChar(0)) {
        tag.append(char(c.unicode() >> 8));
        tag.append(char(c.unicode() & 0xFF));
    }
    // Two bytes of script code and one of length, then a field that always takes 67 bytes, even
    // when unused.
    tag.append(QByteArray(3 + 67, '\0')); // an empty script part
    return tag;
}

TEST(ProfileTexts, ADescriptionWithOnlyItsUnicodePartShows)
{
    // The Cyrillic letters have a non-zero high byte, so a reader that swapped or dropped bytes
    // would not get this text back.
    const QString text = QStringLiteral("Proof \u0424\u043E\u0442\u043E \u00C9t\u00E9");
    const QByteArray tag = UnicodeOnlyDescription(text);
    const QByteArray bytes = rendertest::SrgbProfileBytes([&](cmsHPROFILE profile) {
        // The engine's own description goes first: it frees a replaced tag as one of its own.
        rendertest::PutText(profile, cmsSigProfileDescriptionTag, nullptr);
        cmsWriteRawTag(profile, cmsSigProfileDescriptionTag, tag.constData(), static_cast<cmsUInt32Number>(tag.size()));
    });
    MemoryReader reader(bytes);
    iccReadDesc texts;
    EXPECT_GE(ReadIccProfile(reader, qyv::IccHostByteOrder, texts), 0);
    EXPECT_EQ(texts.Texts()[0], text);
}

// Each test gets its own folders, made before its body runs, so nothing installed by one test is
// found by another.
class ColorProfileFiles : public ::testing::Test {
protected:
    TemporaryDataFolders folders;
};

TEST_F(ColorProfileFiles, TheStandardProfileKeepsItsNameByNameOrFullPath)
{
    ASSERT_TRUE(InstallStandardColorProfile());
    const QString name = QString::fromLatin1(kStandardColorProfileName);
    ColorProfile byName(name);
    EXPECT_EQ(byName.GetName(), name);
    EXPECT_TRUE(QFileInfo(byName.GetPath()).isFile());
    EXPECT_EQ(byName.GetDescriptions()[0], "sRGB IEC61966-2.1");
    // Opening by full path must lead back to the short name, because the file lies in the colour
    // folder.
    ColorProfile byPath(byName.GetPath());
    EXPECT_EQ(byPath.GetName(), name);
    EXPECT_EQ(byPath.GetPath(), byName.GetPath());

    // Malformed names are refused by the constructor itself, before any file is looked for.
    for (const char* invalid : {"C:x", "\\x", ":x", "\\\\\\x"}) {
        try {
            ColorProfile profile{QString::fromLatin1(invalid)};
            ADD_FAILURE() << invalid;
        } catch (const CMyException& e) {
            EXPECT_EQ(e.GetHResult(), HRESULT_FROM_WIN32(ERROR_INVALID_NAME)) << invalid;
        }
    }
    // A well-formed name of a file that does not exist is accepted here; the error comes only when
    // the content is needed.
    ColorProfile missing(QStringLiteral("missing.icc"));
    EXPECT_THROW(missing.GetDescriptions(), CMyException);
}

// Hands a profile over, or fails after half of it.
class BytesReader : public ColorProfile::ProfileReader {
public:
    BytesReader(const QByteArray& bytes, bool fail)
        : m_bytes(bytes)
        , m_fail(fail)
    {
    }
    // Writes in two pieces, so the receiver must append. The half is rounded down and the second
    // piece takes the remainder: 5 bytes go as 2 and 3. Failing between the pieces leaves the
    // receiver with a partly written copy.
    void stream(ColorProfile::ProfileStream& sink) override
    {
        const auto half = static_cast<std::uint32_t>(m_bytes.size() / 2);
        sink.write(m_bytes.constData(), half);
        if (m_fail)
            throw CMyException(E_FAIL, "the job's profile cannot be read");
        sink.write(m_bytes.constData() + half, static_cast<std::uint32_t>(m_bytes.size()) - half);
    }

private:
    // Held by value, since the tests pass in temporaries.
    QByteArray m_bytes;
    bool m_fail;
};

TEST(ColorProfileCopies, LiveAsLongAsTheirProfileAndAFailedCopyLeavesNone)
{
    QTemporaryDir temporary;
    const QByteArray previous = qgetenv("TMPDIR");
    // Must come before any profile is made from a reader, as the copies are looked for in this
    // folder only. The folder itself was created under the earlier setting.
    qputenv("TMPDIR", QFile::encodeName(temporary.path()));
    const auto copies = [&] {
        return QDir(temporary.path()).entryList({QStringLiteral("ICM*")}, QDir::Files);
    };
    {
        BytesReader reader(MakeProfile(true, true, true), false);
        ColorProfile profile(reader);
        ASSERT_EQ(copies().size(), 1);
        // A copy lies outside the colour folder and has no short name, so its name is the full
        // path.
        EXPECT_EQ(profile.GetName(), profile.GetPath());
        // The mask covers all rights of group and others; none may be set, which leaves the copy
        // to its owner.
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup
            | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        EXPECT_EQ(QFileInfo(profile.GetPath()).permissions() & others, QFileDevice::Permissions());
        EXPECT_EQ(profile.GetDescriptions()[3], "Rights");
    }
    EXPECT_TRUE(copies().isEmpty());
    BytesReader failing(MakeProfile(true, true, true), true);
    // An object whose constructor throws never has its own destructor run, so the half-written
    // file has to be removed on the way out of the constructor.
    EXPECT_THROW(ColorProfile{failing}, CMyException);
    EXPECT_TRUE(copies().isEmpty());
    qputenv("TMPDIR", previous);
}

} // namespace
