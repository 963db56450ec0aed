// Job notes in SQL, kept in one column of the job's row in Jobs.

#include "document/sqlbackend/thedocumentsql.h"

QString CTheDocumentSQL::GetJobNotes()
{
    const auto statement = m_connection.Prepare("SELECT Notes FROM Jobs WHERE JobID=?", 1);
    statement->BindValue(0, sql::Value::FromInt32(m_jobId));
    return statement->Execute()->ScalarValue(false).ToString();
}

void CTheDocumentSQL::SetJobNotes(const QString& notes)
{
    const auto statement = m_connection.Prepare("UPDATE Jobs SET Notes=? WHERE JobID=?", 2);
    statement->BindValue(0, sql::Value::FromString(notes), !notes.isEmpty());
    statement->BindValue(1, sql::Value::FromInt32(m_jobId));
    statement->Execute();
}
