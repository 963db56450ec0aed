#include "document/sqlbackend/sqlbackendregistration.h"

#include "document/defaultdetailfields.h"
#include "document/sql/mysqllibrary.h"
#include "document/sqlbackend/thedocumentsql.h"

#include <typeinfo>

namespace {

// The set common to all SQL jobs, which a new job starts from: read on the shared connection
// by a back end of its own, since no job need be open yet. It is read once per run.
const DetailFieldSet& SqlCommonDetailFieldSet()
{
    static const DetailFieldSet& common = CTheDocumentSQL(GetSqlServer(), nullptr).GetCommonDetailFieldSet();
    return common;
}

} // namespace

BackEndRegistration RegisterSqlBackEnd()
{
    SetCommonDetailFieldSetSource(&SqlCommonDetailFieldSet);
    return BackEndRegistration(kSqlBackEnd, typeid(CTheDocumentSQL),
        [](CTheDocument& document) { return std::make_shared<CTheDocumentSQL>(GetSqlServer(), &document); });
}
