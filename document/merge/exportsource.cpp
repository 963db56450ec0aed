/*
 * Decides whether the open job can be exported to a job file, and reads the one setting the new
 * file takes over. The back end must be the SQL one; its tables are then counted for data that a
 * job file cannot hold. The job's graphic field values are checked through the document instead.
 * Findings gather in one list, and a list that is not empty ends in an exception naming them all.
 */
#include "document/merge/exportsource.h"

#include "document/detailfieldset.h"
#include "document/details/detailsvalues.h"
#include "document/sqlbackend/thedocumentsql.h"
#include "document/thedocument.h"
#include "foundation/errors/myexception.h"
#include "win/hresult.h"

#include <string>

namespace {

// One check: a counting statement whose single parameter is the job id, and the words that name
// the finding in the message.
struct JobRows {
    const char* statement;
    const char* what;
};

// Each with the job's id as its one parameter.
constexpr JobRows kAlwaysCopied[] = {
    {"SELECT COUNT(*) FROM Folders WHERE JobID=?", "folders"},
    {"SELECT COUNT(*) FROM Subjects WHERE JobID=?", "subjects"},
    {"SELECT COUNT(*) FROM Families WHERE JobID=?", "families"},
    {"SELECT COUNT(*) FROM Graphics WHERE JobID=?", "graphics"},
    {"SELECT COUNT(*) FROM JobTags WHERE JobID=?", "job tags"},
};
constexpr JobRows kImages = {"SELECT COUNT(*) FROM Images WHERE JobID=?", "images"};
// Pre-orders belong to folders, subjects or families, which stop the export by themselves.
constexpr JobRows kOrders = {"SELECT COUNT(*) FROM Orders WHERE JobID=?", "orders"};
// The offer is a column of the job's own row, so the row is counted just when that column is
// filled.
constexpr JobRows kOffer = {"SELECT COUNT(*) FROM Jobs WHERE JobID=? AND OfferID IS NOT NULL", "an offer"};

// Runs one check for the job; the parameter index is zero-based, and any count above 0 means the
// data is there.
bool HasRows(SqlConnection& connection, const JobRows& rows, std::int32_t jobId)
{
    const auto statement = connection.Prepare(rows.statement, 1);
    statement->BindValue(0, sql::Value::FromInt32(jobId));
    return statement->Execute()->ScalarValue(false).ToInt() > 0;
}

// Looks for a value in a graphic field at job level. A graphic field that is defined but holds
// VT_EMPTY does not stop the export, and a value whose field is not defined is not looked at.
bool HasGraphicJobValue(CTheDocument& document)
{
    const DetailFields& fields = document.GetDetailFieldSet().JobFields;
    const DetailValues values = document.GetJobDetails();
    for (int i = 0; i < fields.GetCount(); ++i) {
        const DetailFieldDef& field = fields.GetAt(i);
        if (field.Type == DetailFieldGraphic && values.GetValue(field.Id).vt() != VT_EMPTY)
            return true;
    }
    return false;
}

ExportSource CheckSqlSource(CTheDocumentSQL& backEnd, QStringList& notCarried, bool includeImages,
                            bool includeOrders, bool includeOffer)
{
    // The id is looked up again from the key, and 0 means no such job. Without this test the
    // counts would run for id 0 and could come out as zero, making the job look free of obstacles.
    const std::int32_t jobId = backEnd.FindJobByKey(backEnd.GetJobKey()).second;
    if (jobId == 0)
        throw CMyException(E_FAIL, "The open job is no longer in the job database.");
    SqlConnection& connection = backEnd.Connection();
    for (const JobRows& rows : kAlwaysCopied)
        if (HasRows(connection, rows, jobId))
            notCarried.append(QString::fromLatin1(rows.what));
    // Data the user left out of the export is not a loss, so its query is skipped and it cannot
    // block the export.
    if (includeImages && HasRows(connection, kImages, jobId))
        notCarried.append(QString::fromLatin1(kImages.what));
    if (includeOrders && HasRows(connection, kOrders, jobId))
        notCarried.append(QString::fromLatin1(kOrders.what));
    if (includeOffer && HasRows(connection, kOffer, jobId))
        notCarried.append(QString::fromLatin1(kOffer.what));

    // Read even when obstacles were found; CheckExportSource then throws and the value is dropped.
    const auto statement = connection.Prepare("SELECT IsPrimaryImageFirst FROM Jobs WHERE JobID=?", 1);
    statement->BindValue(0, sql::Value::FromInt32(jobId));
    ExportSource source;
    source.PrimaryIsFirst = statement->Execute()->ScalarValue(false).ToInt() != 0;
    return source;
}

} // namespace

// The names are joined with commas: "folders" and "an offer" give "The job holds folders, an
// offer, which a job file cannot hold yet."
QString NotCarriedText(const QStringList& what)
{
    return QStringLiteral("The job holds %1, which a job file cannot hold yet. The job was not exported, and "
                          "no backup of it was made.")
        .arg(what.join(QStringLiteral(", ")));
}

ExportSource CheckExportSource(CTheDocument& document, CTheDocumentImpl& backEnd, bool includeImages,
                               bool includeOrders, bool includeOffer)
{
    // The cast is the test for the kind of back end; one that is not SQL yields null and is
    // refused before any query runs.
    auto* sqlBackEnd = dynamic_cast<CTheDocumentSQL*>(&backEnd);
    if (!sqlBackEnd)
        throw CMyException(E_NOTIMPL, QStringLiteral("A job file cannot be exported into another job file yet. The "
                                                     "job was not exported, and no backup of it was made."));
    QStringList notCarried;
    const ExportSource source = CheckSqlSource(*sqlBackEnd, notCarried, includeImages, includeOrders, includeOffer);
    if (HasGraphicJobValue(document))
        notCarried.append(QStringLiteral("a job field with a graphic"));
    // Thrown after both checks, so the user learns of all obstacles at once and not one per
    // attempt.
    if (!notCarried.isEmpty())
        throw CMyException(E_NOTIMPL, NotCarriedText(notCarried));
    return source;
}
