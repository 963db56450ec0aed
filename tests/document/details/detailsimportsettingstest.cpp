/*
 * Checks how the import settings, one global object, are loaded from and saved to the profile.
 * Some tests write raw profile values and load them, others change the object, save it and look at
 * the raw values or load them again. Because the object outlives a test, the fixture resets it
 * before and after each one.
 */
#include "document/details/detailsimportsettings.h"
#include "platform/registry/temporarysettings.h"
#include "registry/profile.h"

#include <gtest/gtest.h>

namespace {

const QString kSection = QStringLiteral("Details Import");
// The field map has a section of its own below the main one, holding a count and numbered entries
// that start at 1.
const QString kMap = QStringLiteral("Details Import\\FieldMapItem\\Names");

class DetailsImportSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Checked first, since without a valid folder the profile calls of the tests would have no
        // proper place to work in.
        ASSERT_TRUE(folder.isValid());
        TheDetailsImportSettings() = DetailsImportSettings();
    }
    void TearDown() override { TheDetailsImportSettings() = DetailsImportSettings(); }

    // As a member it exists before SetUp runs and until after TearDown.
    TemporarySettingsFolder folder;
};

TEST_F(DetailsImportSettingsTest, AFreshProfileGivesTheDefaults)
{
    // Differs from the expected 1, so the value checked below must have come from loading and not
    // from the reset object.
    TheDetailsImportSettings().FileType = 0;
    LoadDetailsImportSettings();
    const DetailsImportSettings& settings = TheDetailsImportSettings();
    EXPECT_EQ(settings.FileType, 1);
    EXPECT_EQ(settings.FieldDelimiter, QChar(u','));
    EXPECT_FALSE(settings.SkipFirstLine);
    EXPECT_EQ(settings.Different, 2);
    EXPECT_EQ(settings.MatchBy, 0);
    EXPECT_EQ(settings.FormGroup, 0);
    EXPECT_TRUE(settings.ItemUniqueField.isEmpty());
    EXPECT_TRUE(settings.FieldMapItem.empty());
    EXPECT_FALSE(settings.FieldFolder.IsSet());
}

// One raw profile value, the settings member it is loaded into, given as a member pointer, and the
// number expected there.
struct RangeCase {
    const char* name;
    const char* value;
    int stored;
    std::int32_t DetailsImportSettings::*member;
    std::int32_t loaded;
};

class OutOfRange : public DetailsImportSettingsTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(OutOfRange, ReadsAsZero)
{
    WriteProfileInt(kSection, QLatin1String(GetParam().value), GetParam().stored);
    LoadDetailsImportSettings();
    EXPECT_EQ(TheDetailsImportSettings().*GetParam().member, GetParam().loaded);
}

// A value outside the range becomes 0, which is not the same as a missing one: a stored FileType
// of 2 loads as 0, while a fresh profile gives 1. Different accepts 3, its upper limit, so that
// case loads unchanged.
INSTANTIATE_TEST_SUITE_P(
    Values, OutOfRange,
    ::testing::Values(RangeCase{"FileTypeTwo", "FileType", 2, &DetailsImportSettings::FileType, 0},
                      RangeCase{"DifferentFour", "Different", 4, &DetailsImportSettings::Different, 0},
                      RangeCase{"DifferentNegative", "Different", -1, &DetailsImportSettings::Different, 0},
                      RangeCase{"DifferentThree", "Different", 3, &DetailsImportSettings::Different, 3},
                      RangeCase{"MatchImageFour", "MatchImage", 4, &DetailsImportSettings::MatchImage, 0},
                      RangeCase{"FormGroupThree", "FormGroup", 3, &DetailsImportSettings::FormGroup, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DetailsImportSettingsTest, AColumnKeepsOnlyItsNonZeroParts)
{
    // The parts are From, To and No. Zero parts are not written, and the reads use -1 as the
    // default to tell a missing value from a stored zero.
    TheDetailsImportSettings().FieldFolder = {5, 0, 0};
    SaveDetailsImportSettings();
    EXPECT_EQ(GetProfileInt(kSection, QStringLiteral("FieldFolder_From"), -1), 5);
    EXPECT_EQ(GetProfileInt(kSection, QStringLiteral("FieldFolder_To"), -1), -1);
    EXPECT_EQ(GetProfileInt(kSection, QStringLiteral("FieldFolder_No"), -1), -1);

    // Saving an unset column must also delete the 5 stored before, or the next load would bring it
    // back.
    TheDetailsImportSettings().FieldFolder = {};
    SaveDetailsImportSettings();
    EXPECT_EQ(GetProfileInt(kSection, QStringLiteral("FieldFolder_From"), -1), -1);
}

TEST_F(DetailsImportSettingsTest, AShrunkenFieldMapLeavesNoStaleEntries)
{
    DetailsImportSettings& settings = TheDetailsImportSettings();
    for (const char* name : {"A", "B", "C", "D", "E"})
        settings.SetFieldMapItem(QLatin1String(name), {1, 2, 3});
    SaveDetailsImportSettings();
    // Setting an empty column removes the entry, and "d" finds "D" because names match in any
    // case. Three of five entries remain, so the save has to delete numbers 4 and 5 as well as
    // lower the count.
    settings.SetFieldMapItem(QStringLiteral("d"), {});
    settings.SetFieldMapItem(QStringLiteral("E"), {});
    SaveDetailsImportSettings();
    EXPECT_EQ(GetProfileInt(kMap, QStringLiteral("Count"), 0), 3);
    EXPECT_EQ(GetProfileString(kMap, QStringLiteral("Key3")), "C");
    for (const char* gone : {"Key4", "Key5"})
        EXPECT_EQ(GetProfileString(kMap, QLatin1String(gone), QStringLiteral("none")), "none") << gone;
    for (const char* gone : {"Field4_From", "Field4_To", "Field4_No", "Field5_No"})
        EXPECT_EQ(GetProfileInt(kMap, QLatin1String(gone), -1), -1) << gone;
}

TEST_F(DetailsImportSettingsTest, SavedAndLoadedTheFieldMapIsFoundInAnyCase)
{
    DetailsImportSettings& settings = TheDetailsImportSettings();
    settings.SetFieldMapItem(QStringLiteral("Surname"), {0, 0, 4});
    settings.ItemUniqueField = QStringLiteral("{key}");
    settings.SkipFirstLine = true;
    settings.FieldDelimiter = u';';
    SaveDetailsImportSettings();
    // Clears the object in memory, so the values checked below can only come from the profile. The
    // reference still names the global object that loading fills.
    settings = DetailsImportSettings();
    LoadDetailsImportSettings();
    EXPECT_EQ(settings.GetFieldMapItem(QStringLiteral("SURNAME")).No, 4);
    EXPECT_EQ(settings.GetFieldMapItem(QStringLiteral("surname")).No, 4);
    EXPECT_FALSE(settings.GetFieldMapItem(QStringLiteral("Grade")).IsSet());
    EXPECT_EQ(settings.ItemUniqueField, "{key}");
    EXPECT_TRUE(settings.SkipFirstLine);
    EXPECT_EQ(settings.FieldDelimiter, QChar(u';'));
}

TEST_F(DetailsImportSettingsTest, TheLineBreakCharacterIsReadAndNeverWritten)
{
    // Just the low 16 bits are used: 0x1007C is cut to 0x7C, the bar. The high bit also helps
    // after the save, since a rewritten value would have lost it.
    WriteProfileInt(kSection, QStringLiteral("FieldLineBreak"), 0x1007C);
    LoadDetailsImportSettings();
    EXPECT_EQ(TheDetailsImportSettings().FieldLineBreak, QChar(u'|'));
    TheDetailsImportSettings().FieldLineBreak = QChar();
    SaveDetailsImportSettings();
    EXPECT_EQ(GetProfileInt(kSection, QStringLiteral("FieldLineBreak"), 0), 0x1007C);
}

} // namespace
