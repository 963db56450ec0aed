// The schema-version check on real Settings tables of the job database.

#include "document/sql/casename.h"
#include "document/sql/schemaversion.h"
#include "document/sql/testdatabase.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Runs CheckSchemaVersion against real Settings tables and compares its verdict with the expected
// one. The parameterized suite empties the table, writes the version and compatibility rows a case
// asks for as offsets from the level in the program's string resource, then checks the verdict.
// Because of the offsets the cases stay valid when that level changes. The other fixture tests
// take the database as the fixture delivers it, then without its table, then without its
// connection, and the last test compares message texts without a database.
std::int64_t ProgramLevel()
{
    return LoadStringResource(IDS_SCHEMA_VERSION).toLongLong();
}

struct LevelCase {
    const char* name;
    // If the program's level were 100, the offsets 5 and -3 would store 105 and 97: a newer
    // database that still admits programs from 97 on, hence SchemaFits.
    std::optional<std::int64_t> version;       // relative to the program's level; none: no row
    std::optional<std::int64_t> compatibility; // the same
    int expected;
};

class SchemaLevels : public sqltest::JobDatabaseTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(SchemaLevels, DecideWhetherTheProgramMayUseTheDatabase)
{
    const LevelCase& c = GetParam();
    // The fixture's database already has rows that pass the check, so they must go before a case
    // writes its own.
    Run("DELETE FROM Settings");
    auto insert = Connection().Prepare("INSERT INTO Settings (KeyName,IntegerValue) VALUES (?,?)", 2);
    const auto store = [&](const char* key, std::optional<std::int64_t> offset) {
        // A missing offset leaves the row out altogether, which is a different case from a row
        // holding zero.
        if (!offset)
            return;
        insert->BindValue(0, sql::Value::FromStringA(key));
        insert->BindValue(1, sql::Value::FromInt64(ProgramLevel() + *offset));
        insert->Execute();
    };
    store("SchemaVersion", c.version);
    store("SchemaCompatibility", c.compatibility);
    // An unrelated key with a huge number shows that the rows are found by key; it is also the
    // constant 1 in the count below.
    Run("INSERT INTO Settings (KeyName,IntegerValue) VALUES ('Other',99999999)");

    EXPECT_EQ(CheckSchemaVersion(Connection()), c.expected);
    // The unchanged count shows that the check neither adds missing rows nor removes any.
    EXPECT_EQ(Connection().Query("SELECT COUNT(*) FROM Settings")->ScalarValue(true).ToInt(),
              1 + (c.version ? 1 : 0) + (c.compatibility ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(
    Settings, SchemaLevels,
    ::testing::Values(LevelCase{"NoRows", std::nullopt, std::nullopt, SchemaOlderThanProgram},
                      LevelCase{"BothAtTheProgramsLevel", 0, 0, SchemaFits},
                      LevelCase{"NewerDatabaseThatAcceptsTheProgram", 5, 0, SchemaFits},
                      LevelCase{"NewerDatabaseAcceptingOlderPrograms", 5, -3, SchemaFits},
                      LevelCase{"CompatibilityAboveTheProgram", 0, 1, ProgramOlderThanSchema},
                      LevelCase{"CompatibilityAboveWithNewerVersion", 9, 1, ProgramOlderThanSchema},
                      LevelCase{"OlderDatabaseWinsOverCompatibility", -1, 1, SchemaOlderThanProgram},
                      LevelCase{"OnlyCompatibility", std::nullopt, 0, SchemaOlderThanProgram}),
    [](const auto& info) { return std::string(info.param.name); });

using SchemaCheck = sqltest::JobDatabaseTest;

TEST_F(SchemaCheck, TheSchemaScriptIsAtTheProgramsLevel)
{
    EXPECT_EQ(CheckSchemaVersion(Connection()), SchemaFits);
    EXPECT_TRUE(SchemaVersionMessage(SchemaFits).isEmpty());
}

TEST_F(SchemaCheck, ADatabaseWithoutSettingsIsUnreadable)
{
    // A missing table is told apart from an empty one, which the NoRows case expects to be
    // SchemaOlderThanProgram.
    Run("DROP TABLE Settings");
    EXPECT_EQ(CheckSchemaVersion(Connection()), SchemaUnreadable);
    EXPECT_EQ(SchemaVersionMessage(SchemaUnreadable), QStringLiteral("Can't get information from the database."));
}

TEST_F(SchemaCheck, ALostConnectionIsUnreadable)
{
    Connection().Close();
    EXPECT_EQ(CheckSchemaVersion(Connection()), SchemaUnreadable);
}

TEST(SchemaVersionMessages, NameWhatMustBeUpdated)
{
    EXPECT_TRUE(SchemaVersionMessage(SchemaOlderThanProgram).startsWith("This application is newer than the database"));
    EXPECT_TRUE(SchemaVersionMessage(SchemaOlderThanProgram).endsWith("Vellacord Administrator to update the database."));
    EXPECT_EQ(SchemaVersionMessage(ProgramOlderThanSchema),
              QStringLiteral("This application is older than the database and is not compatible. You need to run a "
                             "more recent version."));
}

} // namespace
