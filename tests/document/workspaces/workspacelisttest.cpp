// The workspace list in the profile: what loading and saving leave there, the stored form of
// a workspace's detail fields, and values that are damaged or cannot be built.
#include "document/workspaces/workspace.h"
#include "document/workspaces/workspaceprofile.h"

#include "foundation/archive/archive.h"
#include "foundation/archive/archivememory.h"
#include "platform/registry/temporarysettings.h"
#include "registry/profile.h"
#include "support/categorylog.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

const QString kSection = QStringLiteral("Workspaces");

// Sections are numbered from 1 while the list counts from 0, so GetAt(0) is stored under
// Workspace1.
QString SectionOf(int number)
{
    return QStringLiteral("Workspaces\\Workspace%1").arg(number);
}

// Flags keeps the value of a new Workspace, which the round trip below expects back as
// kAllDefaults.
Workspace Named(const QString& code)
{
    Workspace workspace;
    workspace.Code = code;
    workspace.Description = QStringLiteral("Workspace ") + code;
    return workspace;
}

DetailFields OneField(const QString& name)
{
    DetailFields fields;
    DetailFieldDef definition;
    definition.Name = name;
    fields.Add(definition);
    return fields;
}

// The names of a list, which a stored list keeps (its definitions come back in the job's
// scope).
QStringList Names(const DetailFields& fields)
{
    QStringList names;
    for (int index = 0; index < fields.GetCount(); ++index)
        names.append(fields.GetAt(index).Name);
    return names;
}

DetailTagCodes Codes(const QString& text)
{
    DetailTagCodes codes;
    // One entry with a text is enough to make these codes differ from a default set, and that
    // decides the stored version for image and family tags.
    codes.Entries[1].Text = text;
    return codes;
}

QByteArray StoredFields(const DetailFieldSet& set)
{
    ArchiveMemory archive;
    WriteWorkspaceDetailFields(archive, set);
    // Copies the bytes, because the archive and its buffer are gone when the function returns.
    return QByteArray(reinterpret_cast<const char*>(archive.GetBuffer()), static_cast<int>(archive.GetLength()));
}

DetailFieldSet ReadBack(const QByteArray& bytes)
{
    DetailFieldSet set;
    ArchiveMemory archive(bytes.constData(), static_cast<std::uint32_t>(bytes.size()));
    ReadWorkspaceDetailFields(archive, set);
    return set;
}

class WorkspaceList : public ::testing::Test {
protected:
    // Declared before the list, so it is set up first and destroyed last.
    TemporarySettingsFolder folder;
    CWorkspaceList list;
};

TEST_F(WorkspaceList, NoCountOrCountZeroGivesAnEmptyList)
{
    // Load replaces what the list holds, so this entry must go even when nothing is stored.
    list.Add(Named(QStringLiteral("old")));
    EXPECT_EQ(list.Load(), 0);
    EXPECT_EQ(list.GetCount(), 0);
    WriteProfileInt(kSection, QStringLiteral("Count"), 0);
    // Count alone decides how many sections are read: with 0 this one is passed over although it
    // has a code.
    WriteProfileString(SectionOf(1), QStringLiteral("Code"), QStringLiteral("stray"));
    EXPECT_EQ(list.Load(), 0);
    EXPECT_EQ(list.GetCount(), 0);
}

TEST_F(WorkspaceList, SavedListLoadsBackInOrderWithItsValues)
{
    Workspace first = Named(QStringLiteral("spring"));
    first.Flags = Workspace::kJobTemplates;
    // Two paths in one string with a tab between them; the tab has to survive storing.
    first.Templates = QStringLiteral("/designs/a\t/designs/b");
    first.AspectRatios.Presets.push_back(AspectRatio{0, CObjectID(), QStringLiteral("8:10"), 8, 10, 0xFF, true});
    first.DetailFields.JobFields = OneField(QStringLiteral("Season"));
    list.Add(first);
    list.Add(Named(QStringLiteral("fall")));
    // Belongs to the list and not to a workspace. It is set to true because a list loaded without
    // a stored value has false.
    list.Enabled = true;
    list.Save();

    CWorkspaceList loaded;
    EXPECT_EQ(loaded.Load(), 2);
    EXPECT_TRUE(loaded.Enabled);
    ASSERT_EQ(loaded.GetCount(), 2);
    const Workspace& back = loaded.GetAt(0);
    EXPECT_EQ(back.Code, "spring");
    EXPECT_EQ(back.Description, "Workspace spring");
    EXPECT_EQ(back.Flags, Workspace::kJobTemplates);
    EXPECT_EQ(back.Templates, first.Templates);
    EXPECT_EQ(back.AspectRatios, first.AspectRatios);
    ASSERT_EQ(back.DetailFields.JobFields.GetCount(), 1);
    EXPECT_EQ(back.DetailFields.JobFields.GetAt(0).Name, "Season");
    EXPECT_EQ(loaded.GetAt(1).Code, "fall");
    EXPECT_EQ(loaded.GetAt(1).Flags, Workspace::kAllDefaults);
}

TEST_F(WorkspaceList, MissingValuesTakeTheirDefaults)
{
    // With a Count and a Code stored and nothing else, Load has to fill in the rest and still
    // count the workspace as loaded.
    WriteProfileInt(kSection, QStringLiteral("Count"), 1);
    WriteProfileString(SectionOf(1), QStringLiteral("Code"), QStringLiteral("bare"));
    ASSERT_EQ(list.Load(), 1);
    const Workspace& workspace = list.GetAt(0);
    EXPECT_EQ(workspace.Flags, 7);
    EXPECT_TRUE(workspace.Description.isEmpty());
    EXPECT_EQ(workspace.AspectRatios, AspectRatioSet());
    EXPECT_EQ(workspace.DetailFields.JobFields.GetCount(), 0);
    EXPECT_FALSE(list.Enabled);
}

// Three workspaces are saved and then one: section 1 is overwritten, and sections 2 and 3 must be
// deleted or stale workspaces would stay in the profile. Saving an empty list removes section 1 as
// well and writes a count of 0.
TEST_F(WorkspaceList, SavingFewerDeletesTheSectionsLeftOver)
{
    for (const char* code : {"a", "b", "c"})
        list.Add(Named(QString::fromLatin1(code)));
    list.Save();
    ASSERT_EQ(GetProfileString(SectionOf(3), QStringLiteral("Code")), "c");

    list.Clear();
    list.Add(Named(QStringLiteral("z")));
    list.Save();
    // The fallback of -1 tells a missing Count from a stored one, which matters most for the 0
    // further down.
    EXPECT_EQ(GetProfileInt(kSection, QStringLiteral("Count"), -1), 1);
    EXPECT_EQ(GetProfileString(SectionOf(1), QStringLiteral("Code")), "z");
    QByteArray bytes;
    for (int number : {2, 3}) {
        // The fallback text comes back when the value is missing. A binary value has no fallback,
        // so there the false result says the same.
        EXPECT_EQ(GetProfileString(SectionOf(number), QStringLiteral("Code"), QStringLiteral("gone")), "gone");
        EXPECT_FALSE(GetProfileBinary(SectionOf(number), QStringLiteral("DetailFields"), bytes));
    }

    list.Clear();
    list.Save();
    EXPECT_EQ(GetProfileInt(kSection, QStringLiteral("Count"), -1), 0);
    EXPECT_EQ(GetProfileString(SectionOf(1), QStringLiteral("Code"), QStringLiteral("gone")), "gone");
}

// Add accepts a code that differs from an earlier one by case alone, and Find then returns the
// later entry. The whole code has to match: neither ab nor abcd finds abc.
TEST_F(WorkspaceList, CodesAreFoundIgnoringCaseAndTheLaterOfTwoWins)
{
    list.Add(Named(QStringLiteral("abc")));
    Workspace later = Named(QStringLiteral("ABC"));
    later.Description = QStringLiteral("later");
    list.Add(later);
    EXPECT_TRUE(list.Contains(QStringLiteral("aBc")));
    ASSERT_NE(list.Find(QStringLiteral("abc")), nullptr);
    EXPECT_EQ(list.Find(QStringLiteral("abc"))->Description, "later");
    EXPECT_FALSE(list.Contains(QStringLiteral("ab")));
    EXPECT_EQ(list.Find(QStringLiteral("abcd")), nullptr);

    // Clear drops the workspaces but leaves Enabled as it was, so a caller that wants it off has
    // to reset it.
    list.Enabled = true;
    list.Clear();
    EXPECT_FALSE(list.Contains(QStringLiteral("abc")));
    EXPECT_TRUE(list.Enabled);
}

// --- The stored detail fields ---------------------------------------------------------------

struct VersionCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table must not capture anything. The set is
    // built when the test runs.
    DetailFieldSet (*make)();
    // Expected in the first two bytes, low byte first: 0x0200 is stored as 00 02.
    std::uint16_t version;
};

class WorkspaceDetailFieldsVersions : public ::testing::TestWithParam<VersionCase> {};

// The content of a set decides its version. Item fields and tags leave it at 0x0100, changed image
// tag codes raise it to 0x0200, and family fields or family tag codes to 0x0300. FamilyTagsOnly
// changes the image tags as well: the higher version wins, and both kinds of codes must still come
// back.
TEST_P(WorkspaceDetailFieldsVersions, StartWithTheirVersionAndRoundTrip)
{
    const DetailFieldSet set = GetParam().make();
    const QByteArray bytes = StoredFields(set);
    ASSERT_GE(bytes.size(), 2);
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[0]), GetParam().version & 0xFF);
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[1]), GetParam().version >> 8);

    const DetailFieldSet back = ReadBack(bytes);
    EXPECT_EQ(Names(back.JobFields), Names(set.JobFields));
    EXPECT_EQ(Names(back.FolderFields), Names(set.FolderFields));
    EXPECT_EQ(Names(back.ItemFields), Names(set.ItemFields));
    EXPECT_EQ(Names(back.ImageFields), Names(set.ImageFields));
    EXPECT_EQ(Names(back.FamilyFields), Names(set.FamilyFields));
    EXPECT_EQ(back.FolderTagCodes, set.FolderTagCodes);
    EXPECT_EQ(back.ItemTagCodes, set.ItemTagCodes);
    EXPECT_EQ(back.ImageTagCodes, set.ImageTagCodes);
    EXPECT_EQ(back.FamilyTagCodes, set.FamilyTagCodes);
}

INSTANTIATE_TEST_SUITE_P(
    Sets, WorkspaceDetailFieldsVersions,
    ::testing::Values(
        VersionCase{"DefaultImageTags",
                    [] {
                        DetailFieldSet set;
                        set.ItemFields = OneField(QStringLiteral("Grade"));
                        set.ItemTagCodes = Codes(QStringLiteral("[Last]"));
                        return set;
                    },
                    0x0100},
        VersionCase{"ChangedImageTags",
                    [] {
                        DetailFieldSet set;
                        set.ImageTagCodes = Codes(QStringLiteral("[Pose]"));
                        return set;
                    },
                    0x0200},
        VersionCase{"FamilyFields",
                    [] {
                        DetailFieldSet set;
                        set.FamilyFields = OneField(QStringLiteral("Household"));
                        return set;
                    },
                    0x0300},
        VersionCase{"FamilyTagsOnly",
                    [] {
                        DetailFieldSet set;
                        set.FamilyTagCodes = Codes(QStringLiteral("[Household]"));
                        set.ImageTagCodes = Codes(QStringLiteral("[Pose]"));
                        return set;
                    },
                    0x0300}),
    [](const ::testing::TestParamInfo<VersionCase>& info) { return std::string(info.param.name); });

// Takes the family fields through the profile, while the cases above go through an archive in
// memory.
TEST(WorkspaceDetailFields, FamilyFieldsSurviveASaveAndALoad)
{
    TemporarySettingsFolder folder;
    CWorkspaceList list;
    Workspace workspace = Named(QStringLiteral("fam"));
    workspace.DetailFields.FamilyFields = OneField(QStringLiteral("Household"));
    workspace.DetailFields.FamilyTagCodes = Codes(QStringLiteral("[Household]"));
    list.Add(workspace);
    list.Save();
    CWorkspaceList loaded;
    loaded.Load();
    ASSERT_EQ(loaded.GetCount(), 1);
    EXPECT_EQ(Names(loaded.GetAt(0).DetailFields.FamilyFields), QStringList{QStringLiteral("Household")});
    EXPECT_EQ(loaded.GetAt(0).DetailFields.FamilyTagCodes, workspace.DetailFields.FamilyTagCodes);
}

struct DamageCase {
    const char* name;
    QByteArray bytes;
};

class DamagedWorkspaceValues : public ::testing::TestWithParam<DamageCase> {};

// A damaged value costs that value and not the workspace: Load still returns 1 and keeps the code,
// while the fields and ratios are those of a new workspace. The same bytes are stored under two
// names, so two messages are logged.
TEST_P(DamagedWorkspaceValues, AreLoggedAndLeaveTheWorkspaceWithWhatWasRead)
{
    TemporarySettingsFolder folder;
    WriteProfileInt(kSection, QStringLiteral("Count"), 1);
    WriteProfileString(SectionOf(1), QStringLiteral("Code"), QStringLiteral("hurt"));
    WriteProfileBinary(SectionOf(1), QStringLiteral("DetailFields"), GetParam().bytes);
    WriteProfileBinary(SectionOf(1), QStringLiteral("AspectRatios"), GetParam().bytes);
    // Made before Load runs, so that it is there when the messages come.
    CategoryLog log("brevanto.workspaces");
    CWorkspaceList list;
    ASSERT_EQ(list.Load(), 1);
    EXPECT_EQ(list.GetAt(0).Code, "hurt");
    EXPECT_EQ(list.GetAt(0).DetailFields.JobFields.GetCount(), 0);
    EXPECT_EQ(list.GetAt(0).AspectRatios, AspectRatioSet());
    EXPECT_EQ(log.Kept().size(), 2);
}

// The lengths are given because a plain C string would end at the first zero byte. Read low byte
// first, 00 04 is version 0x0400, above the 0x0300 that the cases before reach, and a single byte
// is too short to hold a version.
INSTANTIATE_TEST_SUITE_P(Values, DamagedWorkspaceValues,
                         ::testing::Values(DamageCase{"VersionFour", QByteArray("\x00\x04\x00\x01", 4)},
                                           DamageCase{"VersionZero", QByteArray("\x00\x00", 2)},
                                           DamageCase{"Short", QByteArray("\x00", 1)}),
                         [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

// The writer throws after its first word, yet the stored bytes are still 00 01 02, so a value is
// stored only once its writer has finished. The exception does not leave WriteProfileArchive; it
// ends as one logged message.
TEST(WorkspaceProfileValues, AWriteThatStopsKeepsTheOldValue)
{
    TemporarySettingsFolder folder;
    const QByteArray old("\x00\x01\x02", 3);
    WriteProfileBinary(kSection, QStringLiteral("Blob"), old);
    CategoryLog log("brevanto.workspaces");
    WriteProfileArchive(kSection, QStringLiteral("Blob"), [](Archive& archive) {
        archive.WriteWord(0x0100);
        throw std::runtime_error("stopped half way");
    });
    QByteArray stored;
    ASSERT_TRUE(GetProfileBinary(kSection, QStringLiteral("Blob"), stored));
    EXPECT_EQ(stored, old);
    EXPECT_EQ(log.Kept().size(), 1);

    // A writer that finishes replaces the whole value: the word 0x0203 becomes the bytes 03 02,
    // and the third old byte is gone.
    WriteProfileArchive(kSection, QStringLiteral("Blob"), [](Archive& archive) { archive.WriteWord(0x0203); });
    ASSERT_TRUE(GetProfileBinary(kSection, QStringLiteral("Blob"), stored));
    EXPECT_EQ(stored, QByteArray("\x03\x02", 2));
}

} // namespace
