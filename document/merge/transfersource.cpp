/*
 * Answers what a transfer has to know about its source before it writes: whether there is an
 * offer, and what cannot be carried. The offer question goes by the type of the back end, to a
 * database query for an SQL job and to a stream of the root storage for a job file.
 * UncarriedContent gathers the obstacles as texts, which RefuseUncarriedContent and
 * CheckExportSource turn into exceptions. The code only reads, so a refusal leaves the source as
 * it was.
 */
#include "document/merge/transfersource.h"

#include "document/detailfieldset.h"
#include "document/details/detailsvalues.h"
#include "document/jobfile/jobfilestorage.h"
#include "document/jobfile/thedocumentqzh.h"
#include "document/orders/offer.h"
#include "document/sqlbackend/thedocumentsql.h"
#include "document/thedocument.h"
#include "foundation/archive/archivestreamcontent.h"
#include "foundation/errors/myexception.h"
#include "win/hresult.h"

#include <string>
#include <vector>

namespace {

struct JobRows {
    const char* statement;
    const char* what;
};

// Each with the job's id as its one parameter. The job's graphics are not asked for: they are
// the pictures of its graphic fields, and each value naming one is carried with a copy.
constexpr JobRows kOffer = {"SELECT COUNT(*) FROM Jobs WHERE JobID=? AND OfferID IS NOT NULL", "an offer"};

// The statement has to be a count with one parameter, since the first value is compared with 0.
// COUNT(*) gives a row even when nothing matches, so there is always a number to read.
bool HasRows(SqlConnection& connection, const JobRows& rows, std::int32_t jobId)
{
    const auto statement = connection.Prepare(rows.statement, 1);
    statement->BindValue(0, sql::Value::FromInt32(jobId));
    return statement->Execute()->ScalarValue(false).ToInt() > 0;
}

// Looks the id up by the job's key on each call, so a job removed from the database since it was
// opened raises an exception instead of being queried as id 0.
std::int32_t OpenJobId(CTheDocumentSQL& backEnd)
{
    const std::int32_t jobId = backEnd.FindJobByKey(backEnd.GetJobKey()).second;
    if (jobId == 0)
        throw CMyException(E_FAIL, "The open job is no longer in the job database.");
    return jobId;
}

// A record the job file keeps in a stream of its root, read with the reader; empty when the
// file has no such stream.
template <typename Record, typename Reader>
Record ReadRootRecord(CTheDocumentQZH& backEnd, const QString& name, Reader reader)
{
    // Value-initialised, so that a missing stream gives a default record and not random values;
    // JobFileHasOffer reads its Present flag either way.
    Record record{};
    if (!jobfile::StreamExists(backEnd.GetRootStorage(), name))
        return record;
    ArchiveStreamContent archive(backEnd.OpenStream(backEnd.GetRootStorage(), name, false).Get());
    reader(archive, record);
    return record;
}

bool JobFileHasOffer(CTheDocumentQZH& backEnd)
{
    return ReadRootRecord<OfferRecord>(backEnd, QStringLiteral("@Offer"), ReadOffer).Present;
}

bool HasGraphicJobValue(CTheDocument& document)
{
    const DetailFields& fields = document.GetDetailFieldSet().JobFields;
    const DetailValues values = document.GetJobDetails();
    for (int i = 0; i < fields.GetCount(); ++i) {
        const DetailFieldDef& field = fields.GetAt(i);
        // The type alone decides: whatever is not VT_EMPTY counts as a graphic, without a look at
        // its content. One such field is enough.
        if (field.Type == DetailFieldGraphic && values.GetValue(field.Id).vt() != VT_EMPTY)
            return true;
    }
    return false;
}

// With one entry the text begins "The job holds a job field with a graphic, which a job file
// cannot hold yet."; several are joined with commas.
QString ExportNotCarriedText(const QStringList& what)
{
    return QStringLiteral("The job holds %1, which a job file cannot hold yet. The job was not exported, and "
                          "no backup of it was made.")
        .arg(what.join(QStringLiteral(", ")));
}

} // namespace

QStringList UncarriedContent(CTheDocument& source, const TransferChoices& choices)
{
    QStringList uncarried;
    // The choice is tested first, so the job's values are not read for a target that keeps
    // graphics.
    if (!choices.TargetKeepsGraphics && HasGraphicJobValue(source))
        uncarried.append(QStringLiteral("a job field with a graphic"));
    return uncarried;
}

// Has to run before the first write, because its text tells the user that nothing was transferred.
void RefuseUncarriedContent(CTheDocument& source, const TransferChoices& choices)
{
    const QStringList uncarried = UncarriedContent(source, choices);
    if (!uncarried.isEmpty())
        throw CMyException(E_NOTIMPL, QStringLiteral("The source job holds %1, which cannot be carried into "
                                                     "another job yet. Nothing was transferred.")
                                          .arg(uncarried.join(QStringLiteral(", "))));
}

// An SQL job that has left the database raises an exception through OpenJobId. A job file without
// a root storage, and a back end of any other type, answer false.
bool SourceHasOffer(CTheDocumentImpl& backEnd)
{
    if (auto* sqlBackEnd = dynamic_cast<CTheDocumentSQL*>(&backEnd))
        return HasRows(sqlBackEnd->Connection(), kOffer, OpenJobId(*sqlBackEnd));
    auto* jobFile = dynamic_cast<CTheDocumentQZH*>(&backEnd);
    return jobFile && jobFile->GetRootStorage() && JobFileHasOffer(*jobFile);
}

// Must be called before the backup is made, as both refusals say that there is none. The back
// end's type is checked first, since the query at the end needs the SQL connection.
ExportSource CheckExportSource(CTheDocument& document, CTheDocumentImpl& backEnd)
{
    auto* sqlBackEnd = dynamic_cast<CTheDocumentSQL*>(&backEnd);
    if (!sqlBackEnd)
        throw CMyException(E_NOTIMPL, QStringLiteral("A job file cannot be exported into another job file yet. The "
                                                     "job was not exported, and no backup of it was made."));
    // The false stands for TargetKeepsGraphics: the target is a job file, so one graphic job value
    // is enough to refuse the export.
    const QStringList uncarried = UncarriedContent(document, TransferChoices{false});
    if (!uncarried.isEmpty())
        throw CMyException(E_NOTIMPL, ExportNotCarriedText(uncarried));

    const auto statement =
        sqlBackEnd->Connection().Prepare("SELECT IsPrimaryImageFirst FROM Jobs WHERE JobID=?", 1);
    statement->BindValue(0, sql::Value::FromInt32(OpenJobId(*sqlBackEnd)));
    ExportSource source;
    source.PrimaryIsFirst = statement->Execute()->ScalarValue(false).ToInt() != 0;
    return source;
}
