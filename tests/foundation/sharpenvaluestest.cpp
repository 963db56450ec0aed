/*
 * Tests the sharpening values in their two stored forms, a binary record in an archive and a
 * section of the profile. The two forms treat a kernel size differently: the record is taken as it
 * stands, while the profile falls back to the default. Malformed records must raise the archive's
 * own exceptions.
 */
#include "foundation/graphics/sharpenvalues.h"

#include "archivebytes.h"
#include "foundation/archive/archivememory.h"
#include "platform/registry/temporarysettings.h"
#include "registry/profile.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using testbytes::Blob;
using testbytes::Bytes;
using testbytes::Contents;

const QString kSection = QStringLiteral("Export\\Sharpen");

TEST(SharpenValues, DefaultsAreOffKernelThreeStrengthFifty)
{
    const SharpenValues values;
    EXPECT_FALSE(values.on);
    EXPECT_EQ(values.kernel, 3);
    EXPECT_EQ(values.strength, 50);
}

TEST(SharpenValues, IsWrittenAsItsRecordAndReadBack)
{
    SharpenValues values;
    values.on = true;
    values.kernel = 5;
    values.strength = 300;
    ArchiveMemory archive;
    values.Write(archive);
    // A marker, two schema bytes, the switch in one byte, then kernel and strength as 16-bit
    // numbers, low byte first: 300 is 0x012C and is stored as 2C 01.
    EXPECT_EQ(Contents(archive), (Bytes{'*', 0x00, 0x01, 1, 5, 0, 0x2C, 0x01}));

    Blob stored(Contents(archive));
    SharpenValues read;
    read.Read(stored.archive);
    EXPECT_TRUE(read.on);
    EXPECT_EQ(read.kernel, 5);
    EXPECT_EQ(read.strength, 300);
}

TEST(SharpenValues, AStoredKernelIsTakenAsItStands)
{
    // The first schema byte is 5 here, not the 0 that Write puts there, and the record is still
    // accepted; a different second byte is refused, as the table of bad records shows.
    Blob stored(Bytes{'*', 0x05, 0x01, 0, 9, 0, 50, 0});
    SharpenValues read;
    read.Read(stored.archive);
    EXPECT_EQ(read.kernel, 9);
}

struct BadRecord {
    const char* name;
    Bytes bytes;
    // EXPECT_THROW needs the exception type at compile time, so each record carries a function
    // that names it.
    std::function<void(SharpenValues&, Archive&)> expectFailure;
};

void PrintTo(const BadRecord& record, std::ostream* os) { *os << record.name; }

class SharpenBadRecord : public ::testing::TestWithParam<BadRecord> {};

TEST_P(SharpenBadRecord, IsRefused)
{
    Blob stored(GetParam().bytes);
    SharpenValues read;
    GetParam().expectFailure(read, stored.archive);
}

void ExpectBadSchema(SharpenValues& values, Archive& archive)
{
    EXPECT_THROW(values.Read(archive), Archive::BadSchema);
}

void ExpectEndOfFile(SharpenValues& values, Archive& archive)
{
    EXPECT_THROW(values.Read(archive), Archive::EndOfFile);
}

// The last record has seven of the eight bytes, so reading fails in the middle of the strength.
INSTANTIATE_TEST_SUITE_P(Records, SharpenBadRecord,
                         ::testing::Values(BadRecord{"AnotherMarker", {'+', 0x00, 0x01, 0, 3, 0, 50, 0}, ExpectBadSchema},
                                           BadRecord{"AnotherVersion", {'*', 0x00, 0x02, 0, 3, 0, 50, 0}, ExpectBadSchema},
                                           BadRecord{"OnlyTheMarker", {'*'}, ExpectEndOfFile},
                                           BadRecord{"CutInTheSchema", {'*', 0x00}, ExpectEndOfFile},
                                           BadRecord{"CutInTheStrength", {'*', 0x00, 0x01, 0, 3, 0, 50}, ExpectEndOfFile}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SharpenValues, RoundTripsThroughTheProfile)
{
    TemporarySettingsFolder settings;
    SharpenValues values;
    values.on = true;
    values.kernel = 7;
    values.strength = 120;
    values.Save(kSection);
    EXPECT_EQ(GetProfileInt(kSection, QStringLiteral("On"), -1), 1);

    SharpenValues loaded;
    loaded.Load(kSection);
    EXPECT_TRUE(loaded.on);
    EXPECT_EQ(loaded.kernel, 7);
    EXPECT_EQ(loaded.strength, 120);
}

TEST(SharpenValues, LoadsDefaultsAndRefusesAnotherKernelSize)
{
    TemporarySettingsFolder settings;
    SharpenValues missing;
    // Set away from the defaults, so Load must write the defaults for missing entries and not just
    // leave the members alone.
    missing.on = true;
    missing.kernel = 5;
    missing.Load(kSection);
    EXPECT_FALSE(missing.on);
    EXPECT_EQ(missing.kernel, 3);
    EXPECT_EQ(missing.strength, 50);

    // A kernel of 9 is refused and becomes 3, although the same 9 in a record is kept. A switch
    // stored as 2 counts as on.
    WriteProfileInt(kSection, QStringLiteral("Kernel"), 9);
    WriteProfileInt(kSection, QStringLiteral("On"), 2);
    SharpenValues loaded;
    loaded.Load(kSection);
    EXPECT_EQ(loaded.kernel, 3);
    EXPECT_TRUE(loaded.on);
}

// The settings groups keep their values in the subsection "Sharpen" of their section.
TEST(SharpenValuesSubsection, IsTheSectionsSharpenSubsection)
{
    TemporarySettingsFolder settings;
    SharpenValues saved;
    saved.kernel = 5;
    SaveSharpenValues("Disk Import", saved);
    EXPECT_EQ(GetProfileInt("Disk Import\\Sharpen", "Kernel", 0), 5);

    // Changes one entry behind the helpers' back: the 80 proves that loading reads this
    // subsection, and the 5 that saving wrote there.
    WriteProfileInt("Disk Import\\Sharpen", "Strength", 80);
    SharpenValues loaded;
    LoadSharpenValues("Disk Import", loaded);
    EXPECT_EQ(loaded.kernel, 5);
    EXPECT_EQ(loaded.strength, 80);
}

} // namespace
