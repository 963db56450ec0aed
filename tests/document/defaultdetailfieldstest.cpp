/*
 * Checks which detail fields a new job starts with. AddStandardDetailsFields fills a set from the
 * stored settings and falls back to the standard subject fields when no usable subject list is
 * stored, while GetDefaultDetailFieldSet picks a set by the kind of back end. The fixture points
 * the settings at a temporary directory through an environment variable, which has to be set
 * before a test touches the profile.
 */
#include "document/backendkinds.h"
#include "document/defaultdetailfields.h"
#include "document/detailfieldset.h"
#include "document/details/detailsregistry.h"
#include "registry/profile.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <vector>

namespace {

// Each test reads and writes settings of its own.
class DefaultDetailFields : public ::testing::Test {
protected:
    DefaultDetailFields()
    {
        EXPECT_TRUE(folder.isValid());
        qputenv("BREVANTO_SETTINGS_DIR", folder.filePath(QStringLiteral("settings")).toUtf8());
    }
    // The body runs before the members are destroyed, so the variable is gone before the directory
    // it names.
    ~DefaultDetailFields() override { qunsetenv("BREVANTO_SETTINGS_DIR"); }

    static QString Section() { return QString::fromLatin1(kDefaultDetailsSection); }

    QTemporaryDir folder;
};

// Keeps the order of the fields, so comparing the result checks their sequence too.
std::vector<QString> Names(const DetailFields& fields)
{
    std::vector<QString> names;
    for (int i = 0; i < fields.GetCount(); ++i)
        names.push_back(fields.GetAt(i).Name);
    return names;
}

TEST_F(DefaultDetailFields, WithoutSettingsTheSubjectsGetTheStandardFields)
{
    DetailFieldSet fieldSet;
    AddStandardDetailsFields(fieldSet);

    EXPECT_EQ(Names(fieldSet.ItemFields), (std::vector<QString>{"Lastname", "Firstname", "ID", "Birthdate", "Email",
                                                                "Height", "Sort"}));
    // Found by its special role, not by its name.
    const DetailFieldDef& birthdate = fieldSet.ItemFields.GetBySpecial(DetailSpecialBirthdate);
    EXPECT_EQ(birthdate.Type, DetailFieldDate);
    EXPECT_EQ(birthdate.Scope, DetailScopeJob);
    EXPECT_EQ(birthdate.Id.size(), 22);
    EXPECT_EQ(fieldSet.JobFields.GetCount(), 0);
}

TEST_F(DefaultDetailFields, ASavedSetIsReadBackWholeWithItsFamilyMembers)
{
    DetailFieldSet saved;
    DetailFieldDef room;
    room.Id = QStringLiteral("r1");
    room.Name = QStringLiteral("Room");
    saved.FolderFields.Add(room);
    // The family field copies the id r1 and differs by name alone, so lists mixed up on the way
    // through the settings would show.
    DetailFieldDef family = room;
    family.Name = QStringLiteral("Household");
    saved.FamilyFields.Add(family);
    saved.FamilyTagCodes.Entries[kTagCodeName] = TagCode{false, QStringLiteral("@<Household>")};
    saved.ImageTagCodes.Entries[kTagCodeSorting] = TagCode{false, QStringLiteral("@<Pose>")};
    ASSERT_TRUE(SaveDefaultDetailFieldSet(saved));

    DetailFieldSet read;
    AddStandardDetailsFields(read);
    // A stored empty subject list stays empty: the standard fields are only for no list at all.
    EXPECT_EQ(read.ItemFields.GetCount(), 0);
    EXPECT_EQ(Names(read.FolderFields), std::vector<QString>{"Room"});
    EXPECT_EQ(Names(read.FamilyFields), std::vector<QString>{"Household"});
    EXPECT_EQ(read.FamilyTagCodes, saved.FamilyTagCodes);
    EXPECT_EQ(read.ImageTagCodes, saved.ImageTagCodes);
}

struct StoredValue {
    const char* name;
    QByteArray bytes;
};

// Runs with stored bytes that can't be read as a field list.
class UnusableSubjectList : public DefaultDetailFields, public ::testing::WithParamInterface<StoredValue> {};

TEST_P(UnusableSubjectList, IsNotReadAndGivesTheStandardFields)
{
    ASSERT_TRUE(WriteProfileBinary(Section(), QStringLiteral("Items"), GetParam().bytes));
    DetailFields fields;
    // The reader reports failure, which is what makes the call below fall back to the seven
    // standard fields.
    EXPECT_FALSE(ReadDetailFieldsFromRegistry(Section(), QStringLiteral("Items"), fields));

    DetailFieldSet fieldSet;
    AddStandardDetailsFields(fieldSet);
    EXPECT_EQ(fieldSet.ItemFields.GetCount(), 7);
}

// A value of no bytes differs from a saved list of no fields: the first gives the standard fields,
// the second stays empty. The length 1 is passed so that the array holds exactly that byte.
INSTANTIATE_TEST_SUITE_P(Values, UnusableSubjectList,
                         ::testing::Values(StoredValue{"Empty", QByteArray()},
                                           StoredValue{"Truncated", QByteArray("\x01", 1)}),
                         [](const auto& info) { return std::string(info.param.name); });

const DetailFieldSet& CommonSet()
{
    // Static, so that each call returns the same object and the test can compare addresses.
    static const DetailFieldSet common;
    return common;
}

TEST_F(DefaultDetailFields, SqlJobsTakeTheInstalledCommonSetAndOthersTheJobFileSet)
{
    // The source is global to the program, so the earlier one is kept and put back at the end for
    // the tests that follow.
    const CommonDetailFieldSetSource before = SetCommonDetailFieldSetSource(&CommonSet);
    EXPECT_EQ(&GetDefaultDetailFieldSet(kSqlBackEnd), &CommonSet());
    // Asked again, the function must still return the installed object itself and not a copy.
    EXPECT_EQ(&GetDefaultDetailFieldSet(kSqlBackEnd), &CommonSet());
    EXPECT_EQ(&GetDefaultDetailFieldSet(kJobFileBackEnd), &GetJobFileDefaultDetailFieldSet());
    SetCommonDetailFieldSetSource(before);
}

} // namespace
