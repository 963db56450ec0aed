// The SQL back end's height indicators: four rows of JobSettings, one per member that is set.

#include "document/sqlbackend/thedocumentsql.h"

#include "document/sql/sqltransaction.h"
#include "document/subjects/subjectevents.h"
#include "document/thedocument.h"

#include <array>

namespace {

// Keeps the two indicator codes and their heights as text rows of JobSettings, with a missing row
// standing for a member that is not set. Reading fills a cached copy that serves until
// HeightsStale is raised. Writing stores or deletes the four rows in one transaction, raises that
// flag whether it succeeds or throws, and on success fires the change event. The order of these
// keys must match the order of the values in SetHeightSettings, since both are walked with one
// index.
constexpr std::array<const char*, 4> kHeightKeys = {"IndicatorCode1", "IndicatorHeight1", "IndicatorCode2",
                                                    "IndicatorHeight2"};

// Only the first UTF-16 unit counts: a stored "AB" gives A. Empty text gives 0, the value CodeText
// turns back into empty text.
char16_t FirstCharacter(const QString& text)
{
    return text.isEmpty() ? char16_t(0) : text.at(0).unicode();
}

QString CodeText(char16_t code)
{
    return code == 0 ? QString() : QString(QChar(code));
}

} // namespace

HeightSettings CTheDocumentSQL::GetHeightSettings()
{
    SqlEntityCache& entities = Entities();
    if (entities.HeightsStale) {
        // Four scalar subqueries always give one row, with a null where a setting is missing. The
        // columns keep their places that way, whichever rows exist. Each subquery has a JobID
        // parameter of its own, so the same id is bound four times.
        const auto statement = m_connection.Prepare(
            "SELECT (SELECT TextValue FROM JobSettings WHERE JobID=? AND KeyName='IndicatorCode1'),"
            "(SELECT TextValue FROM JobSettings WHERE JobID=? AND KeyName='IndicatorHeight1'),"
            "(SELECT TextValue FROM JobSettings WHERE JobID=? AND KeyName='IndicatorCode2'),"
            "(SELECT TextValue FROM JobSettings WHERE JobID=? AND KeyName='IndicatorHeight2')",
            4);
        for (int i = 0; i < 4; ++i)
            statement->BindValue(i, sql::Value::FromInt32(m_jobId));
        const auto rows = statement->Execute();
        std::array<QString, 4> texts;
        if (rows->Next()) {
            for (int i = 0; i < 4; ++i) {
                sql::Value value;
                rows->GetColumn(i, &value);
                texts[i] = value.IsNull() ? QString() : value.ToQString();
            }
        }
        entities.Heights = HeightSettings{FirstCharacter(texts[0]), texts[1], FirstCharacter(texts[2]), texts[3]};
        // Cleared only after the read has succeeded, so a query that throws leaves the flag up and
        // the next call asks again.
        entities.HeightsStale = false;
    }
    return entities.Heights;
}

void CTheDocumentSQL::SetHeightSettings(const HeightSettings& settings)
{
    const std::array<QString, 4> values = {CodeText(settings.Code1), settings.Height1, CodeText(settings.Code2),
                                           settings.Height2};
    try {
        sql::Transaction transaction(*m_connection.Server());
        for (std::size_t i = 0; i < values.size(); ++i) {
            // An unset member has its row deleted instead of an empty text stored. A code of 0
            // becomes empty text here, its row goes, and the next read gives 0 again.
            if (values[i].isEmpty()) {
                const auto remove = m_connection.Prepare("DELETE FROM JobSettings WHERE JobID=? AND KeyName=?", 2);
                remove->BindValue(0, sql::Value::FromInt32(m_jobId));
                remove->BindValue(1, sql::Value::FromStringA(kHeightKeys[i]));
                remove->Execute();
            } else {
                const auto write = m_connection.Prepare(
                    "INSERT INTO JobSettings (JobID,KeyName,TextValue) VALUES (?,?,?) "
                    "ON DUPLICATE KEY UPDATE TextValue=VALUES(TextValue)",
                    3);
                write->BindValue(0, sql::Value::FromInt32(m_jobId));
                write->BindValue(1, sql::Value::FromStringA(kHeightKeys[i]));
                write->BindValue(2, sql::Value::FromString(values[i]));
                write->Execute();
            }
        }
        transaction.Commit();
    } catch (...) {
        // Whatever the database holds now is read again at the next question.
        Entities().HeightsStale = true;
        throw;
    }
    // The new settings are not copied into the cache; the next question reads them back. The flag
    // must be up before the event, or a handler that asks at once would get the former heights.
    Entities().HeightsStale = true;
    HeightSettingsChangeEvent changed;
    FireEvent(changed);
}
