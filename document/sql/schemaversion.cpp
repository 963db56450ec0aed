/*
 * Reads two schema levels from the Settings table, weighs them against the level built into the
 * program and turns the outcome into a message for the user. A failed read is logged and reported
 * as SchemaUnreadable, so the comparison runs only after the query has been read to its end.
 */
#include "document/sql/schemaversion.h"

#include "document/sql/sqllog.h"
#include "foundation/errors/capturedexception.h"
#include "foundation/text/leadinginteger.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"

#include <cstdint>

int CheckSchemaVersion(sql::Server& connection)
{
    const auto program = static_cast<std::uint32_t>(LeadingInt32(LoadStringResource(IDS_SCHEMA_VERSION)));
    std::uint32_t version = 0;
    std::uint32_t compatibility = 0;
    try {
        auto result = connection.Query(
            "SELECT 1,IntegerValue FROM Settings WHERE KeyName='SchemaVersion'"
            "UNION SELECT 2,IntegerValue FROM Settings WHERE KeyName='SchemaCompatibility'");
        while (result->Next()) {
            sql::Value which;
            sql::Value level;
            result->GetColumn(0, &which);
            result->GetColumn(1, &level);
            // A UNION promises no row order, so the constant in the first column tells which level
            // a row carries.
            if (which.ToInt() == 1)
                version = static_cast<std::uint32_t>(level.ToInt());
            else if (which.ToInt() == 2)
                compatibility = static_cast<std::uint32_t>(level.ToInt());
        }
    } catch (...) {
        qCWarning(lcSql).noquote() << "The schema version could not be read:" << DescribeCurrentException();
        return SchemaUnreadable;
    }
    // With version 12 and compatibility 10, programs 10 to 12 fit, 13 finds the schema too old and
    // 9 is itself too old. With no rows both levels are 0, so a program level above 0 ends here.
    if (program > version)
        return SchemaOlderThanProgram;
    if (program < compatibility)
        return ProgramOlderThanSchema;
    return SchemaFits;
}

QString SchemaVersionMessage(int result)
{
    switch (result) {
    case SchemaUnreadable: return QStringLiteral("Can't get information from the database.");
    case SchemaOlderThanProgram:
        return QStringLiteral("This application is newer than the database and is not compatible. You need to run a "
                              "more recent version of Vellacord Administrator to update the database.");
    case ProgramOlderThanSchema:
        return QStringLiteral("This application is older than the database and is not compatible. You need to run a "
                              "more recent version.");
    default: return QString();
    }
}
