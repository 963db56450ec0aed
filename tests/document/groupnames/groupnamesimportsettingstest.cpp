#include "document/groupnames/groupnamesimportsettings.h"

#include "platform/registry/temporarysettings.h"
#include "registry/profile.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

const QString kSection = QStringLiteral("GroupNames Import");

// Clears the record before and after, so no case sees another's values.
class GroupNamesImportSettingsTest : public ::testing::Test {
protected:
    GroupNamesImportSettingsTest() { TheGroupNamesImportSettings() = GroupNamesImportSettings(); }
    ~GroupNamesImportSettingsTest() override { TheGroupNamesImportSettings() = GroupNamesImportSettings(); }
    TemporarySettingsFolder folder;
};

TEST_F(GroupNamesImportSettingsTest, AFreshProfileGivesTheDefaults)
{
    ASSERT_TRUE(folder.isValid());
    GroupNamesImportSettings& s = TheGroupNamesImportSettings();
    s.FileType = 0;
    s.FormGroup = 1;
    s.FieldItem = {1, 2, 3};
    LoadGroupNamesImportSettings();
    EXPECT_EQ(s.FileType, 1);
    EXPECT_FALSE(s.FieldDelimitedTab);
    EXPECT_EQ(s.FieldDelimiter, QChar(u','));
    EXPECT_FALSE(s.SkipFirstLine);
    EXPECT_EQ(s.FormGroup, 2);
    EXPECT_FALSE(s.HaveNamed);
    EXPECT_FALSE(s.HaveRowNames);
    EXPECT_EQ(s.FieldItem, ImportFieldPos());
    EXPECT_TRUE(s.Path.isEmpty());
    EXPECT_TRUE(s.UniqueField.isEmpty());
}

struct StoredRange {
    const char* name;
    const char* key;
    int stored;
    int loaded;
    std::int32_t GroupNamesImportSettings::*member;
};

void PrintTo(const StoredRange& c, std::ostream* os)
{
    *os << c.name;
}

class StoredRangeTest : public GroupNamesImportSettingsTest, public ::testing::WithParamInterface<StoredRange> {};

TEST_P(StoredRangeTest, ReadsIntoItsRange)
{
    ASSERT_TRUE(folder.isValid());
    WriteProfileInt(kSection, QLatin1String(GetParam().key), GetParam().stored);
    LoadGroupNamesImportSettings();
    EXPECT_EQ(TheGroupNamesImportSettings().*GetParam().member, GetParam().loaded);
}

INSTANTIATE_TEST_SUITE_P(Values, StoredRangeTest,
    ::testing::Values(StoredRange{"FileTypeFixed", "FileType", 0, 0, &GroupNamesImportSettings::FileType},
                      StoredRange{"FileTypeFive", "FileType", 5, 0, &GroupNamesImportSettings::FileType},
                      StoredRange{"FileTypeNegative", "FileType", -1, 0, &GroupNamesImportSettings::FileType},
                      StoredRange{"FormGroupOne", "FormGroup", 1, 1, &GroupNamesImportSettings::FormGroup},
                      StoredRange{"FormGroupNone", "FormGroup", 0, 0, &GroupNamesImportSettings::FormGroup},
                      StoredRange{"FormGroupThree", "FormGroup", 3, 0, &GroupNamesImportSettings::FormGroup}),
    [](const ::testing::TestParamInfo<StoredRange>& info) { return std::string(info.param.name); });

TEST_F(GroupNamesImportSettingsTest, EveryValueSavedIsReadBackAndEveryColumnPartIsWritten)
{
    ASSERT_TRUE(folder.isValid());
    GroupNamesImportSettings saved;
    saved.Path = QStringLiteral("/classes/");
    saved.FileType = 0;
    saved.FieldDelimitedTab = true;
    saved.FieldDelimiter = QChar();
    saved.SkipFirstLine = true;
    saved.FormGroup = 1;
    saved.HaveNamed = true;
    saved.HaveRowNames = true;
    saved.FieldItem = {1, 4, 0};
    saved.FieldRowAndPosition = {5, 9, 2};
    saved.FieldRow = {0, 0, 3};
    saved.FieldRowPosition = {0, 0, 4};
    saved.FieldNamed = {10, 20, 5};
    saved.FieldRowName = {21, 30, 6};
    saved.UniqueField = QStringLiteral("Student ID");
    TheGroupNamesImportSettings() = saved;
    SaveGroupNamesImportSettings();
    EXPECT_EQ(GetProfileInt(kSection, QStringLiteral("FieldItem_No"), -1), 0);
    EXPECT_EQ(GetProfileInt(kSection, QStringLiteral("FieldDelimiter"), -1), 0);
    EXPECT_EQ(GetProfileInt(kSection, QStringLiteral("FieldRowName_To"), -1), 30);

    TheGroupNamesImportSettings() = GroupNamesImportSettings();
    LoadGroupNamesImportSettings();
    const GroupNamesImportSettings& loaded = TheGroupNamesImportSettings();
    EXPECT_EQ(loaded.Path, saved.Path);
    EXPECT_EQ(loaded.FileType, 0);
    EXPECT_TRUE(loaded.FieldDelimitedTab);
    EXPECT_TRUE(loaded.FieldDelimiter.isNull());
    EXPECT_TRUE(loaded.SkipFirstLine);
    EXPECT_EQ(loaded.FormGroup, 1);
    EXPECT_TRUE(loaded.HaveNamed);
    EXPECT_TRUE(loaded.HaveRowNames);
    EXPECT_EQ(loaded.FieldItem, saved.FieldItem);
    EXPECT_EQ(loaded.FieldRowAndPosition, saved.FieldRowAndPosition);
    EXPECT_EQ(loaded.FieldRow, saved.FieldRow);
    EXPECT_EQ(loaded.FieldRowPosition, saved.FieldRowPosition);
    EXPECT_EQ(loaded.FieldNamed, saved.FieldNamed);
    EXPECT_EQ(loaded.FieldRowName, saved.FieldRowName);
    EXPECT_EQ(loaded.UniqueField, saved.UniqueField);
}

} // namespace
